// Mirabec: copies document preferences and settings from one document into others.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Mirabec : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20200;
    static constexpr twobyte kSettingsNumber = 20200;
    static constexpr const eUniChar16* kName = u"Mirabec";
    static constexpr const char* kHelpText = "Copy and paste preferences and settings between files.";

    Mirabec(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
