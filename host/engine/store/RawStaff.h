// The raw staff record ('O\x06IS', or 'O\x03IS' on older hosts), {staff, 0}: a view of the first 72 bytes
// of the staff record 'SOIS'. Creating one creates the staff with the rest of its bytes zero; saving one
// writes over the staff's first 72 bytes; loading, stepping and deleting act on the staff.
#pragma once

#include <optional>

#include "FXTypes.h"
#include "RecordStore.h"

namespace fxengine {

bool IsRawStaffTag(EXTAG tag);
// The tag under which a record of the tag is stored: the staff's for a raw staff, else the tag itself.
EXTAG StoredTagOf(EXTAG tag);
// The staff record that a raw write of these bytes leaves: for create a whole record, the rest zero; for
// save the staff's other bytes kept (zero when it has none).
RecordBytes StaffFromRaw(const RecordStore& records, const RecordKey& key, const RecordBytes& raw,
                         bool create);
// The size a load of the tag reports for a stored record of size bytes.
std::size_t ReportedRawSize(EXTAG tag, std::size_t size);

}  // namespace fxengine
