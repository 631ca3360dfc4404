// The entry flags the engine reads to lay entries out in time and on the page.
#pragma once

#include "FXFrames.h"

namespace fxengine {

namespace entryflag {
inline constexpr FLAG_32 kNote = 0x40000000;  // clear: a rest
inline constexpr FLAG_32 kLaunchesVoice2 = 0x20000000;
inline constexpr FLAG_32 kVoice2 = 0x10000000;
inline constexpr FLAG_32 kGrace = 0x00800000;
inline constexpr FLAG_32 kHidden = 0x00008000;
inline constexpr FLAG_32 kBeamStarts = 0x00000800;
inline constexpr FLAG_32 kStemFrozen = 0x00000100;
inline constexpr FLAG_32 kStemUp = 0x00000001;  // with kStemFrozen, or for an entry of either voice
}  // namespace entryflag

inline bool IsVoice2(const EXENTRY& entry) {
    return (entry.flags & entryflag::kVoice2) != 0;
}
inline bool IsGrace(const EXENTRY& entry) {
    return (entry.flags & entryflag::kGrace) != 0;
}

}  // namespace fxengine
