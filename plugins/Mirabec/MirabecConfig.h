// Mirabec's settings record (settings number 20200), 42 bytes in native byte order.
#pragma once

#include <cstddef>

#include "FXTypes.h"

#pragma pack(push, 2)
struct MirabecConfig {
    static constexpr utwobyte kRecordSize = 42;
    static constexpr int kMaskWords = 8;
    // Flags bit 0: the group mask has been migrated.
    static constexpr utwobyte kMaskMigrated = 0x0001;

    utwobyte currentGroup;  // index 0..47 into the group table
    utwobyte recordSize;    // always 42
    utwobyte allDocuments;
    utwobyte flags;
    char reserved[18];
    // Bit g (word g / 16, bit g mod 16) shows group g in the pop-up.
    utwobyte groupMask[kMaskWords];
};
#pragma pack(pop)
static_assert(sizeof(MirabecConfig) == MirabecConfig::kRecordSize, "stored record");
static_assert(offsetof(MirabecConfig, groupMask) == 26, "stored record");
