// Tags and field offsets of the records attached to entries that the engine itself reads. Each is keyed
// by {u32 entry number, inci}.
#pragma once

#include <cstddef>

#include "FXRecords.h"
#include "FXTypes.h"

namespace fxengine {

// A tuplet that starts on the entry.
namespace tuplet {
inline constexpr EXTAG kTag = EDTTuplet2005_TAG;
inline constexpr std::size_t kCount = offsetof(EDTTuplet2005, count);              // notes in the tuplet
inline constexpr std::size_t kDuration = offsetof(EDTTuplet2005, duration);        // EDU of each
inline constexpr std::size_t kReferenceCount = offsetof(EDTTuplet2005, refCount);  // in the time of so many
inline constexpr std::size_t kReferenceDuration = offsetof(EDTTuplet2005, refDuration);
}  // namespace tuplet

// The primary beam's alteration on the group's first entry: 'E\002BH' for stems up, 'E\002BL' down.
namespace beamalteration {
inline constexpr EXTAG kUpTag = PrimaryBeamUp_TAG;
inline constexpr EXTAG kDownTag = PrimaryBeamDown_TAG;
inline constexpr std::size_t kStartAdjust = offsetof(EDTBeamAltRecord, startAdjust);  // the first stem
inline constexpr std::size_t kEndAdjust =
    offsetof(EDTBeamAltRecord, endAdjust);  // the last, beyond the first
inline constexpr std::size_t kStyleStamp =
    offsetof(EDTBeamAltRecord, styleStamp);  // must equal the beam style
}  // namespace beamalteration

// A stem's alteration: 'edST' of an unbeamed entry, 'edSt' of a beamed one. Each lengthens the stem.
namespace stemalteration {
inline constexpr EXTAG kUnbeamedTag = UnbeamedStem_TAG;
inline constexpr EXTAG kBeamedTag = BeamedStem_TAG;
inline constexpr std::size_t kUp = offsetof(STHG, upOffset);
inline constexpr std::size_t kDown = offsetof(STHG, downOffset);
}  // namespace stemalteration

}  // namespace fxengine
