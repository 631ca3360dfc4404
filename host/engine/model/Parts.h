// Linked parts, as the 'otpD' records {part, 0} list them; part 0 is the score.
#pragma once

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The lowest part id above part, -1 after the last part.
twobyte NextPartId(const RecordStore& records, twobyte part);
bool PartExists(const RecordStore& records, twobyte part);

}  // namespace fxengine
