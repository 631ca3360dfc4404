// The records a new document starts with.
#pragma once

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// Measures 1..measures in 4/4, staves 1..staves, and list 0 holding the staves in slots 1..staves.
void AddNewDocumentRecords(RecordStore& records, twobyte staves, twobyte measures);

// A new measure in 4/4.
RecordBytes NewMeasureSpec();
// A new staff as the host makes it: five lines, treble clef, beamed by the usual rules, stems free.
RecordBytes NewStaffSpec();
// A new row of an instrument list holding the staff.
RecordBytes NewListRow(twobyte staff);

}  // namespace fxengine
