// Pardune: edits ties chosen by filters.
#pragma once

#include "FinPIModeless.h"
#include "FinPITemplate.h"

class Pardune : public FinPIModeless {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20300;
    static constexpr twobyte kSettingsNumber = 20300;
    static constexpr const eUniChar16* kName = u"Pardune";
    static constexpr const char* kHelpText = "Edit ties according to user-specified options.";

    Pardune(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModeless(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    tbool OnCommandExecute(OpaqueWindowPtr*, long) override { return 0; }
    tbool DoAllDocuments() const override { return 0; }
};
