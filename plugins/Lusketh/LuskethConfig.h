// Lusketh's settings record (settings number 20400), stored as raw bytes in native byte order. An item
// is a control of the main window (dialog 20400), a sub-item one of the automatic-placement dialog
// (20401). Lengths are EVPU unless stated.
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

struct LuskethConfig {
    // Alignment modes (alignment).
    static constexpr twobyte kNearest = 0;
    static constexpr twobyte kFarthest = 1;
    static constexpr twobyte kAverage = 2;
    static constexpr twobyte kFixedDistance = 3;
    // Vertical placement modes (placement).
    static constexpr twobyte kAutomatic = 0;
    static constexpr twobyte kAligned = 1;
    // Bracket-end modes (bracketMode).
    static constexpr twobyte kSetEnds = 1;
    static constexpr twobyte kAddToEnds = 2;
    static constexpr twobyte kEndsToZero = 3;
    static constexpr twobyte kFullValue = 4;
    // Sides of automatic placement (side); other values mean the note side.
    static constexpr twobyte kNearerSide = 1;
    static constexpr twobyte kAbove = 2;
    static constexpr twobyte kBelow = 3;
    static constexpr twobyte kStemSide = 4;
    // The largest slope angle, in degrees, a bracket can be limited to.
    static constexpr twobyte kMaxAngle = 89;

    twobyte size;               // always written as sizeof(LuskethConfig)
    twobyte editAbove;          // item 4: tuplets above the notes
    twobyte editBelow;          // item 5: tuplets below the notes
    twobyte setHooks;           // item 8
    twobyte hookLength;         // item 9
    twobyte setLeftEnd;         // item 12
    twobyte leftEnd;            // item 13
    twobyte setRightEnd;        // item 14
    twobyte rightEnd;           // item 15
    twobyte setPlacement;       // item 24: vertical placement
    twobyte alignment;          // items 27 to 30 (0 to 3)
    twobyte fixedDistance;      // item 31: from the staff
    twobyte belowSeparately;    // item 32: tuplets below aligned apart from those above
    twobyte addOffset;          // item 33
    twobyte extraOffset;        // item 34
    twobyte stemSideLeft;       // item 18
    twobyte stemSideLeftEnd;    // item 19
    twobyte stemSideRight;      // item 20
    twobyte stemSideRightEnd;   // item 21
    twobyte correctFormat;      // item 22: correct the number's format offset
    twobyte setIgnoreFormat;    // item 35: set the ignore-format-offset flag
    twobyte ignoreFormatRule;   // items 36, 37: 0 the tuplet's own rule, 1 by the beam group
    twobyte longEndOnly;        // item 6: only tuplets ending on a longer note
    twobyte bracketMode;        // item 10 (1 to 4)
    twobyte centreNumber;       // item 16
    twobyte placement;          // items 25, 26: 0 automatic, 1 aligned
    twobyte side;               // sub-item 4
    twobyte stemClearance;      // sub-item 6: from stems and beams
    twobyte noteClearance;      // sub-item 8: from note heads
    twobyte staffClearance;     // sub-item 11
    twobyte adjustSlope;        // sub-item 23
    twobyte fixBeamSideNumber;  // item 38
    twobyte limitSlope;         // sub-item 16
    twobyte maxAngle;           // sub-item 17, degrees
    twobyte limitIfJagged;      // sub-item 18
    twobyte moveByAngle;        // sub-item 19
    twobyte offsetPerDegree;    // sub-item 20
    twobyte moveIfJagged;       // sub-item 21
    twobyte restAtEndOnly;      // item 7: only tuplets with a rest at an end
    twobyte flatWithRest;       // sub-item 22
    twobyte markStemSide;       // item 23: flag 0x8000 on the stem side
    twobyte middleNote;         // sub-item 9: note side from the middle note
    twobyte noteSideMinimum;    // sub-item 13: the number's distance from the staff
    twobyte stemSideMinimum;    // sub-item 15
    twobyte closeAfterApply;    // item 39

    // An angle, kept within what the slope limit can use: from 90 degrees on it has no finite tangent.
    static twobyte AngleValue(long degrees);

    // Fills a record read by ReadConfig from its stored length: a short record is completed with the
    // defaults of the fields it lacks, the angle kept within what the slope limit can use, and a choice
    // outside its values taking its default.
    void Complete(long storedLength);
};

static_assert(sizeof(LuskethConfig) == 90, "stored in the user's preferences");
static_assert(sizeof(LuskethConfig) == FinPIConfigLayouts::kLuskethConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(LuskethConfig, alignment) == 20);
static_assert(offsetof(LuskethConfig, ignoreFormatRule) == 42);
static_assert(offsetof(LuskethConfig, longEndOnly) == 44);
static_assert(offsetof(LuskethConfig, placement) == 50);
static_assert(offsetof(LuskethConfig, side) == 52);
static_assert(offsetof(LuskethConfig, maxAngle) == 66);
static_assert(offsetof(LuskethConfig, moveIfJagged) == 74);
static_assert(offsetof(LuskethConfig, restAtEndOnly) == 76);
static_assert(offsetof(LuskethConfig, flatWithRest) == 78);
static_assert(offsetof(LuskethConfig, markStemSide) == 80);
static_assert(offsetof(LuskethConfig, middleNote) == 82);
static_assert(offsetof(LuskethConfig, stemSideMinimum) == 86);
static_assert(offsetof(LuskethConfig, closeAfterApply) == 88);
