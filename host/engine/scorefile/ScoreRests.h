// What the two directions of a score file's rests section share.
#pragma once

#include <cstdint>

namespace fxengine::scorerests {

inline constexpr const char* kSection = "rests";
inline constexpr const char* kMeasures = "measures";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kEndField = "endMeasure";
// A rest may reach the last measure a score can have: its end, the measure after it, is unsigned.
inline constexpr std::int64_t kLastMeasure = 0x7FFF;

}  // namespace fxengine::scorerests
