// Pardune: edits ties chosen by filters.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Pardune : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20300;
    static constexpr twobyte kSettingsNumber = 20300;
    static constexpr const eUniChar16* kName = u"Pardune";
    static constexpr const char* kHelpText = "Edit ties according to user-specified options.";

    Pardune(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
