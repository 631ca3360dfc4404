// Pardune's settings record (settings number 20300), stored as raw bytes in native byte order. An item
// is a control of the main window, a sub-item one of the system-break dialog, a slur item one of the
// slur dialog.
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"
#include "FinPITieOffsetSpec.h"

struct ParduneConfig {
    // Placement types, and so offset sets, the record keeps.
    static constexpr int kPlacementTypes = 6;
    // System-start vertical offsets: over and under ties on even, then on odd staff positions.
    static constexpr int kSystemStartOffsets = 4;
    // Entries of the placement pop-ups.
    static constexpr twobyte kPlacements = 3;
    // Size of the record written by the version before the six offset sets.
    static constexpr long kOlderSize = 102;

    twobyte size;             // always written as sizeof(ParduneConfig)
    twobyte layers[4];        // items 5 to 8: process layers 1 to 4
    twobyte staffPositions;   // item 9: 2 only even staff positions, 3 only odd, other all
    twobyte onlyInStaff;      // item 11: only ties inside the staff
    twobyte changeDirection;  // item 31
    twobyte direction;        // item 32: 1 automatic, 2 over, 3 under
    twobyte changePlacement;  // item 33
    twobyte placement;        // item 34: 1 as the preferences say, 2 stem side on, 3 stem side off
    twobyte directionFilter;  // item 10: 2 only over ties, 3 only under ties, other all
    twobyte whichTies;        // item 14
    twobyte dottedOnly;       // item 12: only dotted notes that start a tie
    twobyte revert;           // item 17: every setting back to the default
    twobyte applyOffsets;     // item 18
    twobyte offsetShown;      // item 19: placement type + 1 shown in boxes 25 to 28
    FinPITieOffsetSpec offsets[kPlacementTypes];  // by placement type
    twobyte systemBreaks;                         // item 40: process tie ends at system breaks
    twobyte startHandle;                          // sub-item 4: tie ends of the first entry of a system
    twobyte startParenthesize;                    // sub-item 5
    twobyte startUnaltered;                       // sub-item 6: also notes whose effective alteration is 0
    twobyte startApplyOffset;                     // sub-item 7: vertical offset by direction and parity
    twobyte startOffsetShown;                     // sub-item 8: 1 to 4, which of startOffsets box 9 shows
    twobyte startSkipInner;                       // sub-item 10: skip inner notes of chords for the offset
    twobyte startChangePlacement;                 // sub-item 11
    twobyte startPlacement;                       // sub-item 12, valued as placement
    twobyte insideClearForced;                    // sub-item 14: clear forced accidentals
    twobyte insideOnlyParenthesized;              // sub-item 15
    twobyte insideRevertPosition;                 // sub-item 16
    twobyte insidePlacementToPrefs;               // sub-item 17
    twobyte startOffsets[kSystemStartOffsets];    // sub-item 9 (EVPU)
    twobyte avoidStaffLines;                      // item 30: 0 do not avoid, 1 avoid, 2 leave unchanged
    twobyte changeContour;                        // item 35
    twobyte contourHeight;                        // item 36 (EVPU)
    twobyte contourInset;                         // item 38: 2048 = 100 %
    twobyte slurTests;                            // slur items 4 to 7, bits 0x1, 0x2, 0x4, 0x8
    twobyte slurNoteRule;      // slur items 9 to 11: 0 any note, 1 outer, 2 outer on the notehead side
    twobyte slurFollowChains;  // slur item 13
    twobyte slurLongStemSide;  // slur item 12
    twobyte slurFilter;        // item 15
    twobyte noteheadFilter;    // item 20: 1 all, 2 below 4096 EDU, 3 4096 to 8191, 4 above 8191
    twobyte fromDefault;       // item 29
    twobyte closeAfterGo;      // item 43
    twobyte allParts;          // item 41
    twobyte allDocuments;      // item 42

    // Fills a record read by ReadConfig from its stored length: an older record is converted, a short
    // one completed with defaults, and the values that index arrays are kept in their ranges, as is the
    // system-break dialog's placement, which no pop-up takes to its nearest entry unless that dialog is
    // shown.
    void Complete(long storedLength);

private:
    void ConvertOlder(long storedLength);
};

static_assert(sizeof(ParduneConfig) == 144, "stored in the user's preferences");
static_assert(sizeof(ParduneConfig) == FinPIConfigLayouts::kParduneConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(ParduneConfig, staffPositions) == 10);
static_assert(offsetof(ParduneConfig, whichTies) == 24);
static_assert(offsetof(ParduneConfig, offsetShown) == 32);
static_assert(offsetof(ParduneConfig, offsets) == 34);
static_assert(offsetof(ParduneConfig, systemBreaks) == 82);
static_assert(offsetof(ParduneConfig, startOffsetShown) == 92);
static_assert(offsetof(ParduneConfig, startOffsets) == 108);
static_assert(offsetof(ParduneConfig, avoidStaffLines) == 116);
static_assert(offsetof(ParduneConfig, slurTests) == 124);
static_assert(offsetof(ParduneConfig, slurFilter) == 132);
static_assert(offsetof(ParduneConfig, allDocuments) == 142);
