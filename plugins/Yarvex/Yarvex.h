// Yarvex: beams the entries of the selection together.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"

class Yarvex : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalSelectionRequired;
    static constexpr twobyte kBaseID = 21100;
    static constexpr twobyte kSettingsNumber = 21100;
    static constexpr const eUniChar16* kName = u"Yarvex";
    static constexpr const char* kHelpText =
        "Beams together entries in the selected region (where possible).";

    Yarvex(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
