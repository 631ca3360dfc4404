// Corvaly's settings record (settings number 21000), 66 bytes in native byte order. An item is a control
// of the window (dialog 21000). Lengths are EVPU, creep EFIX (1/64 EVPU).
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

#pragma pack(push, 2)
struct CorvalyConfig {
    // Page ranges (range).
    static constexpr utwobyte kCurrentPage = 0;
    static constexpr utwobyte kAllPages = 1;
    static constexpr utwobyte kAllParts = 2;
    static constexpr utwobyte kAllDocuments = 3;
    static constexpr utwobyte kFromTo = 4;
    // Modes (mode).
    static constexpr utwobyte kShift = 0;
    static constexpr utwobyte kScale = 1;

    utwobyte size;                // always written as 66
    utwobyte useNewSize;          // item 11
    fourbyte newWidth;            // box 6
    fourbyte newHeight;           // box 8
    utwobyte landscape;           // radios 9 and 10
    utwobyte mode;                // radios 12 and 13
    utwobyte sameMargins;         // item 15: the same horizontal margins on every page, not mirrored
    twobyte horizMargin;          // box 17
    utwobyte setTopMargin;        // item 18
    twobyte topMargin;            // box 19, a distance from the top
    utwobyte scaleSystems;        // item 20
    twobyte systemPercent;        // box 21, rounded
    utwobyte scaleReduction;      // item 23
    twobyte reductionPercent;     // box 24, rounded
    utwobyte scaleBottom;         // radios 27 and 28: scale the bottom margin (1) or the top (0)
    utwobyte scaleReductionOnly;  // radios 30 and 31: scale the page reduction (1) or systems and texts (0)
    utwobyte creep;               // item 41: booklet creep
    twobyte firstCreep;           // box 35: creep of the outermost sheet
    twobyte creepPerSheet;        // box 37
    utwobyte noOutermostCreep;    // item 38
    utwobyte range;               // radios 42 to 46
    twobyte fromPage;             // box 47
    twobyte toPage;               // box 49
    utwobyte closeAfterGo;        // item 52
    utwobyte signatureFromTo;     // item 39: the signature is the pages from..to, not the whole document
    utwobyte creepOuterOnly;      // item 40: creep moves the outer margin only
    utwobyte updatePageFormat;    // item 51
    float systemFactor;           // box 21 as typed
    float reductionFactor;        // box 24 as typed

    // The sizes and margins a record made from nothing takes: page 1's, or the standard ones.
    struct PageDefaults {
        fourbyte width;
        fourbyte height;
        twobyte leftMargin;
        twobyte topMargin;
        twobyte lastPage;
    };

    // Completes a record read from its stored length: the defaults when nothing was stored, the
    // percentages from their whole-number fields for a record from before them, a range the window
    // cannot show clamped, and percentages that are no positive number taken from the whole numbers.
    void Complete(long storedLength, const PageDefaults& page);
    // Takes the percentages as typed, and each rounded into its whole-number field.
    void TakePercentages(double systems, double reduction);

private:
    // A percentage that is no positive number scales nothing: it becomes its whole-number field, or
    // full size when that is no positive number either.
    void KeepPositiveFactors();
};
#pragma pack(pop)

static_assert(sizeof(CorvalyConfig) == 66, "stored in the user's preferences");
static_assert(sizeof(CorvalyConfig) == FinPIConfigLayouts::kCorvalyConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(CorvalyConfig, newWidth) == 4);
static_assert(offsetof(CorvalyConfig, newHeight) == 8);
static_assert(offsetof(CorvalyConfig, landscape) == 12);
static_assert(offsetof(CorvalyConfig, horizMargin) == 18);
static_assert(offsetof(CorvalyConfig, systemPercent) == 26);
static_assert(offsetof(CorvalyConfig, reductionPercent) == 30);
static_assert(offsetof(CorvalyConfig, creep) == 36);
static_assert(offsetof(CorvalyConfig, range) == 44);
static_assert(offsetof(CorvalyConfig, toPage) == 48);
static_assert(offsetof(CorvalyConfig, updatePageFormat) == 56);
static_assert(offsetof(CorvalyConfig, systemFactor) == 58);
static_assert(offsetof(CorvalyConfig, reductionFactor) == 62);
