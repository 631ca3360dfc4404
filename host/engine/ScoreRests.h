// What the two directions of a score file's rests section share.
#pragma once

#include <cstdint>

namespace fxengine::scorerests {

inline constexpr const char* kSection = "rests";
inline constexpr const char* kMeasures = "measures";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kEndField = "endMeasure";
// A rest's end (the measure after its last) is a twobyte: its last measure is at most this.
inline constexpr std::int64_t kLastMeasure = 0x7FFE;

}  // namespace fxengine::scorerests
