// Instrument lists: which staff sits in which slot, from the 'SOIu' rows {list, slot - 1}.
#pragma once

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The staff in a 1-based slot of the list, 0 when the slot has no row.
twobyte StaffInSlot(const RecordStore& records, utwobyte list, twobyte slot);
// The 1-based slot of the staff in the list, 0 when the staff is not in it. The list's table of slots by
// staff is built on the first question and kept while the instrument lists' rows stay as they are.
twobyte SlotOfStaff(const RecordStore& records, utwobyte list, twobyte staff);
// The slots of the list, counted from 1 up to the first one without a row.
twobyte SlotCount(const RecordStore& records, utwobyte list);

}  // namespace fxengine
