// The composite staff record 'SOSC' {staff, measure, position}: the staff as it stands at that point,
// its record with the staff styles assigned there applied. It is read-only.
#pragma once

#include <optional>

#include "FXRecords.h"
#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

// The staff at the point the id names; nothing when the staff does not exist.
std::optional<EDTStaffSpec2012> CompositeStaff(const RecordStore& records, const EDataID& id);

}  // namespace fxengine
