// Nolvatch: names and edits the scroll view's sets of visible staves.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"

class Nolvatch : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalWithDialog;
    static constexpr twobyte kBaseID = 20700;
    static constexpr twobyte kSettingsNumber = 21600;
    static constexpr const eUniChar16* kName = u"Nolvatch";
    static constexpr const char* kHelpText = "Name and edit scroll view Nolvatch.";
    static constexpr bool kMenuFlag = false;

    Nolvatch(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    twobyte SettingsID() const override { return kSettingsNumber; }
};
