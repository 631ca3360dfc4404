// Zelbrin: shows the suite's about-and-options dialog.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"

class Zelbrin : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalWithDialog;
    static constexpr twobyte kBaseID = 29600;
    static constexpr twobyte kSettingsNumber = 29600;
    static constexpr const eUniChar16* kName = u"Zelbrin";
    static constexpr const char* kHelpText =
        "Torvane Plug-Ins Collection: shows the collection's options and about information.";
    static constexpr bool kMenuFlag = true;

    Zelbrin(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
};
