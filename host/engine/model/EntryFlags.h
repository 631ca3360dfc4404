// The entry flags the engine reads to lay entries out in time and on the page.
#pragma once

#include "FXFrames.h"

namespace fxengine {

inline bool IsVoice2(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_VOICE2) != 0;
}
inline bool IsGrace(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_GRACE) != 0;
}
// Only an entry with this flag has tuplet records that count.
inline bool StartsTuplet(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_TUPLET_START) != 0;
}

// The flags an entry's timing depends on, besides its duration and its tuplet records.
inline constexpr FLAG_32 kTimingFlags =
    FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_VOICE2 | FX_ENTRY_GRACE | FX_ENTRY_TUPLET_START;

inline constexpr twobyte kQuarter = 1024;

// A note or chord shorter than a quarter: what beams join.
inline bool IsBeamable(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_NOTE) != 0 && entry.duration < kQuarter;
}

}  // namespace fxengine
