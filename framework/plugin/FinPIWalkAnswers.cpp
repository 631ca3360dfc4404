/*
 * Keeps host answers in tables by slot, staff or layer, and asks the host only the first time.
 * Every ask first calls Refresh, which empties all three tables when the staff era has moved, and
 * empties one table when its list differs from the one kept. Table::Find asks directly and keeps
 * nothing for an index outside 0..4095. Otherwise it grows its vector with kUnknown marks up to
 * the index before asking.
 */
#include "FinPIWalkAnswers.h"

#include "FXBinding.h"

namespace {
// Slots, staves and layers beyond this are rare: they are asked of the host every time.
constexpr int kMostIndexes = 4096;
}  // namespace

template <class Ask>
twobyte FinPIWalkAnswers::Table::Find(int index, Ask ask) {
    if (index < 0 || index >= kMostIndexes) {
        return ask();
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= m_values.size()) {
        m_values.resize(at + 1, kUnknown);
    }
    if (m_values[at] == kUnknown) {
        m_values[at] = ask();
    }
    return static_cast<twobyte>(m_values[at]);
}

void FinPIWalkAnswers::Refresh() {
    const std::uint64_t era = FinPIHostAnswers::StaffEra();
    if (!m_started || era != m_era) {
        m_started = true;
        m_era = era;
        m_instruments.Clear();
        m_slots.Clear();
        m_shown.Clear();
    }
}

void FinPIWalkAnswers::Refresh(Table& table, utwobyte& keptList, utwobyte list) {
    Refresh();
    // This runs after the era check, so an era change clears the table even when the list is the
    // same.
    if (keptList != list) {
        keptList = list;
        table.Clear();
    }
}

twobyte FinPIWalkAnswers::AskSlotToInst(short slot, utwobyte list) {
    Refresh(m_instruments, m_slotList, list);
    return m_instruments.Find(slot, [&] { return FXBinding::SlotToInst(slot, list); });
}

twobyte FinPIWalkAnswers::AskSlotInSystem(const FinPIStaffSystem& system, twobyte instrument) {
    Refresh(m_slots, m_systemList, system.IUList());
    return m_slots.Find(instrument, [&] { return system.Inst2Slot(instrument); });
}

bool FinPIWalkAnswers::ShowsLayer(short layer) {
    Refresh();
    return m_shown.Find(layer,
                        [&] { return static_cast<twobyte>(FXBinding::GetShowLayer(layer) ? 1 : 0); }) != 0;
}
