// Tags, sizes and field offsets of the records the engine itself reads or builds.
#pragma once

#include <cstddef>

#include "FXTypes.h"

namespace fxengine {

// A measure, {measure, 0}.
namespace measurespec {
inline constexpr EXTAG kTag = 'SOMS';
inline constexpr std::size_t kSize = 26;
inline constexpr std::size_t kBeats = 4;       // u16
inline constexpr std::size_t kBeatLength = 6;  // u16, EDU
}  // namespace measurespec

// A staff, {staff, 0}.
namespace staffspec {
inline constexpr EXTAG kTag = 'SOIS';
inline constexpr std::size_t kSize = 132;
}  // namespace staffspec

// One slot of an instrument list, {list, slot - 1}.
namespace instrumentused {
inline constexpr EXTAG kTag = 'SOIu';
inline constexpr std::size_t kSize = 24;
inline constexpr std::size_t kStaff = 0;  // i16
// Values every new row holds.
inline constexpr std::size_t kWord12 = 12;  // u16, 1
inline constexpr std::size_t kWord14 = 14;  // u16, 0
inline constexpr std::size_t kWord18 = 18;  // u16, 32767
inline constexpr std::size_t kLong20 = 20;  // i32, 0x7FFFFFFF
}  // namespace instrumentused

// A linked part, {part, 0}; the score has none.
namespace partdefinition {
inline constexpr EXTAG kTag = 'otpD';
}  // namespace partdefinition

}  // namespace fxengine
