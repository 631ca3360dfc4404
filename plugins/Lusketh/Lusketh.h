// Lusketh: edits the positioning of tuplets by options.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Lusketh : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20400;
    static constexpr twobyte kSettingsNumber = 20400;
    static constexpr const eUniChar16* kName = u"Lusketh";
    static constexpr const char* kHelpText = "Edit tuplets according to user-specified options.";

    Lusketh(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
