// Vesselor: shows full staff names in a system and resets the fonts of staff and group names.
#pragma once

#include "FinPI.h"
#include "FinPIRegion.h"
#include "FinPITemplate.h"
#include "FinPIVarStringUtf16.h"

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
    // The question asked before the system's first measure is flagged instead of the selected one.
    static constexpr long kFirstMeasureQuestionID = 21402;
    // The undo texts of items 1 to 4, which are also their menu texts.
    static constexpr long kFirstResetStrID = 21403;
    // Document font entries of full and abbreviated staff names and group names.
    static constexpr utwobyte kFullStaffNameFont = 31;
    static constexpr utwobyte kAbrvStaffNameFont = 32;
    static constexpr utwobyte kFullGroupNameFont = 33;
    static constexpr utwobyte kAbrvGroupNameFont = 39;
    // The measure flags that make a system show full staff names (+8 and +10 of the measure record).
    static constexpr utwobyte kShowFullNamesFlag1 = 0x0800;
    static constexpr utwobyte kShowFullNamesFlag2 = 0x8000;

    Vesselor(OpaqueWindowPtr* window, twobyte baseId, twobyte menuIndex);

    twobyte ConfigDataSize() const override { return 0; }
    void* ConfigData() const override { return nullptr; }
    const eUniChar16* PlugInName() const override;
    twobyte MaxMenuIndex() const override { return 4; }
    // One host edit per item, ended when the item did its work and cancelled otherwise.
    twobyte DoPlugIn(EREGION* selection, EREGION* document) override;

    // Flags the first measure of the system that holds the region's first measure (after asking, when
    // that is another measure); false, changing nothing, for the first system.
    tbool SetNames(FinPIRegion& region);
    // Every full (or abbreviated) staff name, staff styles' names included, and every full (or
    // abbreviated) group name of the score's list starts with the document's font for such names.
    tbool ResetNameFont(short full);
    tbool ResetGrpNameFont(short full);

private:
    FinPIVarStringUtf16 m_name;
};
