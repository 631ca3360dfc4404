// Measures as the 'SOMS' records and the document's measure facts describe them.
#pragma once

#include <optional>

#include "DocumentContent.h"
#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The highest measure number, 0 when the document has no measures.
twobyte LastMeasure(const RecordStore& records);
// The time signature a measure's 'SOMS' record gives.
TimeSignature MeasureTime(const RecordBytes& spec);
// Beats times beat length in EDU; 0 for a measure that does not exist.
TimeEdu32 MeasureDuration(const RecordStore& records, twobyte measure);
// The staff's own time signature's duration where it has one, otherwise the measure's; staff 0 gives the
// measure's. 0 for a measure that does not exist.
TimeEdu32 StaffMeasureDuration(const DocumentContent& content, twobyte staff, twobyte measure);
// The same from the measure's 'SOMS' record as the caller found it (nullptr for none) and the facts.
TimeEdu32 StaffMeasureDuration(const RecordBytes* spec, const MeasureFacts& facts, twobyte staff,
                               twobyte measure);
// The key of the measure's 'SOMS' record; nothing for a measure number that has none.
std::optional<RecordKey> MeasureSpecKey(twobyte measure);
// The beat of that time signature in EDU (its own where the staff has one); 0 for a measure that does not
// exist.
TimeEdu32 StaffBeatLength(const DocumentContent& content, twobyte staff, twobyte measure);

}  // namespace fxengine
