#include "SlotList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FXRecords.h"

namespace fxengine {
namespace {

const RecordBytes* Row(const RecordStore& records, utwobyte list, int slot) {
    if (slot < 1) {
        return nullptr;
    }
    return records.Find(EDTInstrumentUsed_TAG,
                        {.number = list, .inci = static_cast<std::uint16_t>(slot - 1)});
}

struct StaffSlot {
    twobyte staff;
    twobyte slot;
};

// The row's staff, as the whole row read gives it: the bytes a short row lacks are 0.
twobyte StaffOf(const RecordBytes& row) {
    constexpr std::size_t kAt = offsetof(EDTInstrumentUsed, staff);
    twobyte staff = 0;
    if (row.size() > kAt) {
        std::memcpy(&staff, row.data() + kAt, std::min(row.size() - kAt, sizeof staff));
    }
    return staff;
}

// The first slot of each staff of the list, by staff, into slots (whose storage is reused). The list's rows
// are consecutive instances from 0; the first gap ends the list.
void SlotsByStaff(const TagRecords& rows, utwobyte list, std::vector<StaffSlot>& slots) {
    slots.clear();
    std::uint16_t expected = 0;
    rows.ForEachFrom({.number = list, .inci = 0}, [&](const RecordKey& key, const RecordBytes& row) {
        if (key.number != list || key.inci != expected) {
            return false;
        }
        ++expected;
        slots.push_back({StaffOf(row), static_cast<twobyte>(expected)});
        return true;
    });
    // The first slot of a staff listed twice wins.
    const auto byStaff = [](const StaffSlot& one, const StaffSlot& other) { return one.staff < other.staff; };
    // Lists usually name their staves in order already: then there is nothing to sort.
    if (!std::is_sorted(slots.begin(), slots.end(), byStaff)) {
        std::stable_sort(slots.begin(), slots.end(), byStaff);
    }
    const auto sameStaff = [](const StaffSlot& one, const StaffSlot& other) {
        return one.staff == other.staff;
    };
    slots.erase(std::unique(slots.begin(), slots.end(), sameStaff), slots.end());
}

// The slots by staff of a list, as the rows with the stamp gave them. A system's list is asked about
// staff after staff, measure after measure: its table is built once and kept until its rows change.
struct SlotTable {
    bool built = false;
    utwobyte list = 0;
    std::uint64_t stamp = 0;
    std::vector<StaffSlot> slots;
};

// Tables of the lists asked about last, by list number modulo their count.
constexpr std::size_t kTables = 16;
SlotTable s_tables[kTables];

}  // namespace

twobyte StaffInSlot(const RecordStore& records, utwobyte list, twobyte slot) {
    const RecordBytes* row = Row(records, list, slot);
    return row ? StaffOf(*row) : 0;
}

twobyte SlotOfStaff(const RecordStore& records, utwobyte list, twobyte staff) {
    const TagRecords& rows = records.RecordsOf(EDTInstrumentUsed_TAG);
    SlotTable& table = s_tables[list % kTables];
    if (!table.built || table.list != list || table.stamp != rows.Stamp()) {
        // A system's list is built once per system: the table's storage serves list after list.
        table.built = false;  // until the slots are whole
        SlotsByStaff(rows, list, table.slots);
        table.built = true;
        table.list = list;
        table.stamp = rows.Stamp();
    }
    const auto found = std::ranges::lower_bound(table.slots, staff, {}, &StaffSlot::staff);
    return found != table.slots.end() && found->staff == staff ? found->slot : 0;
}

twobyte SlotCount(const RecordStore& records, utwobyte list) {
    int slot = 0;
    while (slot < 0x7FFF && Row(records, list, slot + 1)) {
        ++slot;
    }
    return static_cast<twobyte>(slot);
}

}  // namespace fxengine
