/*
 * Looks up slot lists stored as EDTInstrumentUsed records. The list number is the key's number and
 * the slot minus one is its instance, so slot 1 is instance 0. Each row's staff field is the staff
 * in that slot.
 */
#include "SlotList.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

const RecordBytes* Row(const RecordStore& records, utwobyte list, int slot) {
    // Slots count from 1, so 0 and negatives find no row.
    if (slot < 1) {
        return nullptr;
    }
    return records.Find(EDTInstrumentUsed_TAG,
                        {.number = list, .inci = static_cast<std::uint16_t>(slot - 1)});
}

}  // namespace

twobyte StaffInSlot(const RecordStore& records, utwobyte list, twobyte slot) {
    const RecordBytes* row = Row(records, list, slot);
    // 0 when the slot has no row.
    return row ? ReadRecord<EDTInstrumentUsed>(*row).staff : 0;
}

// The list's rows are consecutive instances from 0; the first gap ends the list.
twobyte SlotOfStaff(const RecordStore& records, utwobyte list, twobyte staff) {
    twobyte found = 0;
    std::uint16_t expected = 0;
    records.ForEachFrom(EDTInstrumentUsed_TAG, {.number = list, .inci = 0},
                        [&](const RecordKey& key, const RecordBytes& row) {
                            if (key.number != list || key.inci != expected) {
                                return false;
                            }
                            ++expected;
                            if (ReadRecord<EDTInstrumentUsed>(row).staff == staff) {
                                // expected has already moved past this row, so it equals the row's
                                // instance plus one, which is the slot number: the row at instance
                                // 2 gives slot 3.
                                found = static_cast<twobyte>(expected);
                                return false;
                            }
                            return true;
                        });
    return found;
}

twobyte SlotCount(const RecordStore& records, utwobyte list) {
    int slot = 0;
    // Counts rows from slot 1 up to the first missing one, stopping at 0x7FFF so that the count
    // fits a twobyte.
    while (slot < 0x7FFF && Row(records, list, slot + 1)) {
        ++slot;
    }
    return static_cast<twobyte>(slot);
}

}  // namespace fxengine
