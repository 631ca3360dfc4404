// Vesselor: shows full staff names in a system and resets the fonts of staff and group names.
#pragma once

#include "FinPI.h"
#include "FinPITemplate.h"

class Vesselor : public FinPI {
public:
    static constexpr FinPIForm kForm = FinPIForm::ModalSelectionRequired;
    static constexpr twobyte kBaseID = 21400;
    static constexpr const eUniChar16* kName = u"Vesselor";
    static constexpr const char* kShowFullNamesHelp =
        "Force first selected measure to show full staff names.";
    static constexpr const char* kResetFontsHelp =
        "Reset all abbreviated staff names to document's default font settings.";
    static constexpr FinPIFixedMenuItem kFixedMenuItems[] = {
        {21400, kShowFullNamesHelp, 1, 1}, {21403, kResetFontsHelp, 0, 0}, {21404, kResetFontsHelp, 0, 0},
        {21405, kResetFontsHelp, 0, 0},    {21406, kResetFontsHelp, 0, 0},
    };

    Vesselor(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex) : FinPI(window, baseId, menuIndex) {}

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override { return kName; }
    twobyte MaxMenuIndex() const override { return 4; }
};
