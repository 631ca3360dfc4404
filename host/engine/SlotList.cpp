#include "SlotList.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

const RecordBytes* Row(const RecordStore& records, utwobyte list, int slot) {
    if (slot < 1) {
        return nullptr;
    }
    return records.Find(EDTInstrumentUsed_TAG,
                        {.number = list, .inci = static_cast<std::uint16_t>(slot - 1)});
}

}  // namespace

twobyte StaffInSlot(const RecordStore& records, utwobyte list, twobyte slot) {
    const RecordBytes* row = Row(records, list, slot);
    return row ? ReadRecord<EDTInstrumentUsed>(*row).staff : 0;
}

twobyte SlotOfStaff(const RecordStore& records, utwobyte list, twobyte staff) {
    for (int slot = 1; const RecordBytes* row = Row(records, list, slot); ++slot) {
        if (ReadRecord<EDTInstrumentUsed>(*row).staff == staff) {
            return static_cast<twobyte>(slot);
        }
    }
    return 0;
}

twobyte SlotCount(const RecordStore& records, utwobyte list) {
    int slot = 0;
    while (slot < 0x7FFF && Row(records, list, slot + 1)) {
        ++slot;
    }
    return static_cast<twobyte>(slot);
}

}  // namespace fxengine
