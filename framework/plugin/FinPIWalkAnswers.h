// What the document walk asks the host about every staff of every measure although the answers change
// only with the document or the host's context: the staff in a slot of a staff list, the slot of a staff
// in a staff system's list (0 when the system leaves the staff out) and whether a layer is shown. Each is
// asked once and kept while FinPIHostAnswers' era stands, which every write of the plug-in and every
// change of context moves.
#pragma once

#include <cstdint>
#include <vector>

#include "FXTypes.h"

class FinPIStaffSystem;

class FinPIWalkAnswers {
public:
    twobyte SlotToInst(short slot, utwobyte list);
    twobyte SlotInSystem(const FinPIStaffSystem& system, twobyte instrument);
    bool ShowsLayer(short layer);

private:
    // Answers by a small index (slot, staff or layer); larger indexes are asked every time.
    class Table {
    public:
        // The kept answer at index, or ask() when none is kept.
        template <class Ask>
        twobyte Find(int index, Ask ask);
        void Clear() { m_values.clear(); }

    private:
        std::vector<std::int32_t> m_values;  // kUnknown where none is kept
    };

    // Drops every answer when the era has moved, and what is kept for another list.
    void Refresh(Table& table, utwobyte& keptList, utwobyte list);
    void Refresh();

    std::uint64_t m_era = 0;
    bool m_started = false;
    utwobyte m_slotList = 0;
    utwobyte m_systemList = 0;
    Table m_instruments;  // by slot of m_slotList
    Table m_slots;        // by staff, in m_systemList
    Table m_shown;        // by layer
};
