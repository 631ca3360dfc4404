// Tosquel: beams notes across barlines, inside a system and at system breaks.
#pragma once

#include "FinPIModelessPlaceholder.h"
#include "FinPITemplate.h"

class Tosquel : public FinPIModelessPlaceholder {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 20900;
    static constexpr twobyte kSettingsNumber = 20900;
    static constexpr const eUniChar16* kName = u"Tosquel";
    static constexpr const char* kHelpText = "Beam notes over barlines in selected region.";

    Tosquel(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPIModelessPlaceholder(window, dialogId, menuIndex, name) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
