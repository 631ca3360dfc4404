// Measures as the 'SOMS' records describe them.
#pragma once

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The highest measure number, 0 when the document has no measures.
twobyte LastMeasure(const RecordStore& records);
// Beats times beat length in EDU; 0 for a measure that does not exist.
TimeEdu32 MeasureDuration(const RecordStore& records, twobyte measure);

}  // namespace fxengine
