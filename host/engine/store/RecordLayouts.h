// Short names for the tags, sizes and field offsets of the records the engine reads or builds, taken
// from the structs of FXRecords.h so that each record is laid out in one place only. New code reads and
// writes the structs themselves (ReadRecord, RecordBytesOf).
#pragma once

#include <cstddef>

#include "FXRecords.h"

namespace fxengine {

// A measure, {measure, 0}.
namespace measurespec {
inline constexpr EXTAG kTag = EDTMeasureSpec2005_TAG;
inline constexpr std::size_t kSize = sizeof(EDTMeasureSpec2005);
inline constexpr std::size_t kBeats = offsetof(EDTMeasureSpec2005, beats);
inline constexpr std::size_t kBeatLength = offsetof(EDTMeasureSpec2005, beatLength);
}  // namespace measurespec

// A staff, {staff, 0}.
namespace staffspec {
inline constexpr EXTAG kTag = EDTStaffSpec2012_TAG;
inline constexpr std::size_t kSize = sizeof(EDTStaffSpec2012);
}  // namespace staffspec

// One slot of an instrument list, {list, slot - 1}.
namespace instrumentused {
inline constexpr EXTAG kTag = EDTInstrumentUsed_TAG;
inline constexpr std::size_t kSize = sizeof(EDTInstrumentUsed);
inline constexpr std::size_t kStaff = offsetof(EDTInstrumentUsed, staff);
inline constexpr std::size_t kDistance = offsetof(EDTInstrumentUsed, distance);
}  // namespace instrumentused

}  // namespace fxengine
