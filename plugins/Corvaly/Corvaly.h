// Corvaly: resizes pages while keeping the page layout.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Corvaly : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21000;
    static constexpr twobyte kSettingsNumber = 21000;
    static constexpr const eUniChar16* kName = u"Corvaly";
    static constexpr const char* kHelpText = "Resize pages while preserving page layout.";

    Corvaly(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
