// Embrisk: copies page texts between documents and views, or deletes them.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Embrisk : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21500;
    static constexpr twobyte kSettingsNumber = 21500;
    static constexpr const eUniChar16* kName = u"Embrisk";
    static constexpr const char* kHelpText = "Move Page Titles from One Document to Another";

    Embrisk(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
