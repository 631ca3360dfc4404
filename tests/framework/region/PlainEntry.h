// A plain entry for frames the region tests build: a note (one note) unless flags say otherwise.
#pragma once

#include "FXSim.h"

namespace region_test {

inline EXENTRY Entry(twobyte duration, FLAG_32 flags = FX_ENTRY_NOTE) {
    EXENTRY entry{};
    entry.duration = duration;
    entry.flags = flags;
    entry.noteCount = (flags & FX_ENTRY_NOTE) ? 1 : 0;
    return entry;
}

}  // namespace region_test
