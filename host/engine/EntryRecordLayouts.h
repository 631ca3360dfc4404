// Tags and field offsets of the records attached to entries that the engine itself reads. Each is keyed
// by {u32 entry number, inci}.
#pragma once

#include <cstddef>

#include "FXTypes.h"

namespace fxengine {

// A tuplet that starts on the entry.
namespace tuplet {
inline constexpr EXTAG kTag = 'E\003TP';
inline constexpr std::size_t kCount = 0;              // u16, notes in the tuplet
inline constexpr std::size_t kDuration = 2;           // u16, EDU of each
inline constexpr std::size_t kReferenceCount = 4;     // u16, in the time of this many
inline constexpr std::size_t kReferenceDuration = 6;  // u16, EDU of each
}  // namespace tuplet

// The primary beam's alteration on the group's first entry: 'E\002BH' for stems up, 'E\002BL' down.
namespace beamalteration {
inline constexpr EXTAG kUpTag = 'E\002BH';
inline constexpr EXTAG kDownTag = 'E\002BL';
inline constexpr std::size_t kStartAdjust = 2;  // i16, lengthens the first stem
inline constexpr std::size_t kEndAdjust = 6;    // i16, lengthens the last stem beyond kStartAdjust
inline constexpr std::size_t kStyleStamp = 10;  // i16, applies only while it equals the beam style
}  // namespace beamalteration

// A stem's alteration: 'edST' of an unbeamed entry, 'edSt' of a beamed one. Each lengthens the stem.
namespace stemalteration {
inline constexpr EXTAG kUnbeamedTag = 'edST';
inline constexpr EXTAG kBeamedTag = 'edSt';
inline constexpr std::size_t kUp = 0;    // i16
inline constexpr std::size_t kDown = 2;  // i16
}  // namespace stemalteration

}  // namespace fxengine
