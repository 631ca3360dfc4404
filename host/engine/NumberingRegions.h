// Measure-number regions ('SOMN'): each has an identifier, unique in the document, by which separately
// placed numbers refer to it.
#pragma once

#include "RecordStore.h"

namespace fxengine {

// The identifier a new region gets among the regions of the records: one none of them has (the highest
// + 1; once that is the last, the lowest free one).
utwobyte NewRegionIdentifier(const RecordStore& records);
// A region handed in with identifier 0 gets the identifier of a new region.
void GiveRegionIdentifier(const RecordStore& records, RecordBytes& region);

}  // namespace fxengine
