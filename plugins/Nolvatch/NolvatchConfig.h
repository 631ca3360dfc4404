// Nolvatch's settings record (settings number 21600, formerly 20700), in native byte order: a header of
// 1062 bytes followed by count staff records of 12 bytes. The older layout kept a 166-byte header with an
// 8-bit name. Distances are EVPU, negative downward.
#pragma once

#include <cstddef>

#include "FXTypes.h"

#pragma pack(push, 2)
// One staff of the set: its staff number and its distance from the staff above it in the set (the first
// record: from the system's top).
struct NolvatchStaffUsed {
    utwobyte staff;
    twobyte offset;
    char reserved[8];
};

struct NolvatchConfig {
    // Where the staves of the set come from (source).
    static constexpr twobyte kStavesWithNotes = 1;
    static constexpr twobyte kSelectedStaves = 2;
    static constexpr twobyte kStoredList = 3;
    // The zoom choice of a record without one: the middle zoom.
    static constexpr twobyte kMiddleZoom = 18;
    static constexpr twobyte kLastSet = 8;
    static constexpr int kNameUnits = 512;

    utwobyte totalSize;   // 1062 + 12 x count when the buffer was made
    utwobyte headerSize;  // 1062
    ufourbyte version;    // the host version value when the buffer was made
    eUniChar16 name[kNameUnits];
    twobyte setNumber;   // 1 to 8
    utwobyte zoomOn;     // also switch the zoom
    twobyte zoomChoice;  // 1 to 3
    twobyte source;
    char reserved[18];
    twobyte count;        // of staff records
    utwobyte recordSize;  // 12
};

// The older layout.
struct NolvatchConfig_V350 {
    static constexpr int kNameBytes = 128;

    utwobyte totalSize;
    utwobyte headerSize;  // 166
    ufourbyte version;
    char name[kNameBytes];
    twobyte setNumber;
    twobyte zoomOn;
    twobyte zoomChoice;
    twobyte source;
    char reserved[18];
    twobyte count;
    utwobyte recordSize;
};
#pragma pack(pop)

static_assert(sizeof(NolvatchStaffUsed) == 12, "stored in the user's preferences");
static_assert(sizeof(NolvatchConfig) == 1062, "stored in the user's preferences");
static_assert(offsetof(NolvatchConfig, setNumber) == 1032);
static_assert(offsetof(NolvatchConfig, source) == 1038);
static_assert(offsetof(NolvatchConfig, count) == 1058);
static_assert(sizeof(NolvatchConfig_V350) == 166, "stored in the user's preferences");
static_assert(offsetof(NolvatchConfig_V350, setNumber) == 136);
static_assert(offsetof(NolvatchConfig_V350, source) == 142);
static_assert(offsetof(NolvatchConfig_V350, count) == 162);
