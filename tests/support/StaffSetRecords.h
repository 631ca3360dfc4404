// Rows of the host's staff sets written into the current document: set n (1-8) is instrument list
// 65499 + n, one 'SOIu' row per slot.
#pragma once

#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

// A row showing the staff at the distance, with the other fields as the host fills them.
inline EDTInstrumentUsed StaffSetRow(twobyte staff, fourbyte distance) {
    EDTInstrumentUsed row{};
    row.staff = staff;
    row.distance = distance;
    row.word12 = 1;
    row.word18 = 32767;
    row.long20 = 0x7FFFFFFF;
    return row;
}

// Writes the row into slot `slot` (from 1) of staff set `set`, in place of the row there.
inline void PutStaffSetRow(int set, twobyte slot, const EDTInstrumentUsed& row) {
    EDataID id = OtherId(static_cast<CMPER>(65499 + set), static_cast<twobyte>(slot - 1));
    ASSERT_NE(FX_SaveEData('SOIu', &id, &row, sizeof row, 0x09000000), 0);
}
