// Tosquel's settings record (settings number 20900), fifteen 16-bit words stored as raw bytes in native
// byte order. An item is a control of the window (dialog 20900). Lengths are EVPU, angles EFIX.
#pragma once

#include <cstddef>

#include "FXTypes.h"
#include "FinPIConfigLayouts.h"

struct TosquelConfig {
    // The two halves of a beam joined over a system break: the end of the upper system and the start of
    // the next one.
    enum enumSYSTEM_ENDPOINT_TYPE { SYSTEM_END = 1, SYSTEM_START = 2 };

    // Modes (mode).
    static constexpr twobyte kJoin = 0;
    static constexpr twobyte kRemoveOnly = 1;
    static constexpr twobyte kRebuild = 2;
    static constexpr twobyte kRebuildKeepingExpressions = 3;

    twobyte size;             // always written as sizeof(TosquelConfig)
    twobyte leftExtension;    // item 16: added to the distance to the left system edge
    twobyte rightExtension;   // item 14: added to the distance to the right system edge
    twobyte mode;             // items 3 to 6
    twobyte everyBarline;     // item 10: treat every barline as a system break
    twobyte clefOffset;       // item 8: added to the document's clef-change offset
    twobyte slantSingletons;  // item 23: slant one-note halves
    twobyte companionOffset;  // item 22: horizontal offset of a slanted half's companion entry
    twobyte slantAngle;       // item 20: beam angle of a slanted one-note half
    twobyte unifyStems;       // item 11: one stem direction for both halves
    twobyte breakAngle;       // item 18: beam angle change at a system break
    twobyte multiBarline;     // item 9: remove every join first, then join barline by barline
    twobyte closeAfterGo;     // item 26
    twobyte allDocuments;     // item 25, only without a selection
    twobyte allParts;         // item 24, only without a selection

    // Fills a record read by ReadConfig from its stored length: a short record is completed with the
    // defaults of the fields it lacks, and a mode outside the four is the join.
    void Complete(long storedLength);
};

static_assert(sizeof(TosquelConfig) == 30, "stored in the user's preferences");
static_assert(sizeof(TosquelConfig) == FinPIConfigLayouts::kTosquelConfig.Size(),
              "a record of the other byte order is converted by its layout");
static_assert(offsetof(TosquelConfig, mode) == 6);
static_assert(offsetof(TosquelConfig, clefOffset) == 10);
static_assert(offsetof(TosquelConfig, slantSingletons) == 12);
static_assert(offsetof(TosquelConfig, slantAngle) == 16);
static_assert(offsetof(TosquelConfig, unifyStems) == 18);
static_assert(offsetof(TosquelConfig, breakAngle) == 20);
static_assert(offsetof(TosquelConfig, multiBarline) == 22);
static_assert(offsetof(TosquelConfig, allParts) == 28);
