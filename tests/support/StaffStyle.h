// How tests set up a staff of the current document: through its staff record ('SOIS'), loaded, changed and
// saved again, whether the test drives the framework or a plug-in's bundle.
#pragma once

#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordIds.h"

// Changes the staff's record: change(record) edits the record as loaded.
template <class Change>
void EditStaff(twobyte staff, Change change) {
    EDataID id = OtherId(static_cast<CMPER>(staff), 0);
    EDTStaffSpec2012 record{};
    ufourbyte size = sizeof record;
    ASSERT_TRUE(FX_LoadEData(EDTStaffSpec2012_TAG, &id, &record, &size, EDTStaffSpec2012_VERSION));
    change(record);
    ASSERT_TRUE(FX_SaveEData(EDTStaffSpec2012_TAG, &id, &record, sizeof record, EDTStaffSpec2012_VERSION));
}

// A standard staff of so many lines from the top line (position 0) down, its middle line at middleLine,
// without a custom line set.
void StandardStaff(twobyte staff, utwobyte lines = 5, twobyte middleLine = -4);

// Whether the staff's entries join beams by the usual rules (both beaming bits of its word at offset 44,
// as on a new staff) or every entry stands alone (neither bit).
void JoinBeams(twobyte staff, bool joins = true);
