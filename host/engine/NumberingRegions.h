// Measure-number regions ('SOMN'): each has an identifier, unique in the document, by which separately
// placed numbers refer to it.
#pragma once

#include "RecordStore.h"

namespace fxengine {

// A region handed in with identifier 0 gets one no other region of the records has (the highest + 1).
void GiveRegionIdentifier(const RecordStore& records, RecordBytes& region);

}  // namespace fxengine
