// What the document walk asks the host about every staff of every measure although the answers change
// only with the document or the host's context: the staff in a slot of a staff list, the slot of a staff
// in a staff system's list (0 when the system leaves the staff out) and whether a layer is shown. Each is
// asked once and kept while FinPIHostAnswers' staff era stands: every change of context and every write
// of a record not attached to an entry (staff lists among them) moves it; the frames and entry records a
// walk's hooks write do not, and cannot change these answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FXTypes.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaffSystem.h"

class FinPIWalkAnswers {
public:
    // Inline: the walk asks the first two for every staff of every measure, and finds them kept.
    twobyte SlotToInst(short slot, utwobyte list) {
        const std::int32_t* kept = list == m_slotList && Standing() ? m_instruments.Kept(slot) : nullptr;
        return kept ? static_cast<twobyte>(*kept) : AskSlotToInst(slot, list);
    }
    twobyte SlotInSystem(const FinPIStaffSystem& system, twobyte instrument) {
        const std::int32_t* kept =
            system.IUList() == m_systemList && Standing() ? m_slots.Kept(instrument) : nullptr;
        return kept ? static_cast<twobyte>(*kept) : AskSlotInSystem(system, instrument);
    }
    bool ShowsLayer(short layer);

private:
    // Answers by a small index (slot, staff or layer); larger indexes are asked every time.
    class Table {
    public:
        // The kept answer at index, or ask() when none is kept.
        template <class Ask>
        twobyte Find(int index, Ask ask);
        void Clear() { m_values.clear(); }
        // The kept answer at index, or null.
        const std::int32_t* Kept(int index) const {
            const auto at = static_cast<std::size_t>(index);
            return index >= 0 && at < m_values.size() && m_values[at] != kUnknown ? &m_values[at] : nullptr;
        }

        // No answer is kept: outside every 16-bit answer.
        static constexpr std::int32_t kUnknown = -0x10000;

    private:
        std::vector<std::int32_t> m_values;  // kUnknown where none is kept
    };

    bool Standing() const { return m_started && m_era == FinPIHostAnswers::StaffEra(); }
    twobyte AskSlotToInst(short slot, utwobyte list);
    twobyte AskSlotInSystem(const FinPIStaffSystem& system, twobyte instrument);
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
