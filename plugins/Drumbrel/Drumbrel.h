// Drumbrel: makes one multimeasure rest that spans exactly the selection.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"

class Drumbrel : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalSelectionRequired;
    static constexpr twobyte kBaseID = 21700;
    static constexpr twobyte kSettingsNumber = 21700;
    static constexpr const eUniChar16* kName = u"Drumbrel";
    static constexpr const char* kHelpText =
        "Makes a multimeasure rest with options beyond those that Finale offers.";

    Drumbrel(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
