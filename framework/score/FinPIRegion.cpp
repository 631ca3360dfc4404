/*
 * Converts region slots to staves and back through FXBinding, using the instrument list of each
 * point.
 */
#include "FinPIRegion.h"

#include "FXBinding.h"
#include "FinPIException.h"

twobyte FinPIRegion::Slot2Inst(twobyte slot) const {
    return FXBinding::SlotToInst(slot, m_region.start.instrumentList);
}

// Counts up from slot 1 while the next slot maps to a staff: if slots 1 to 3 hold staves and slot
// 4 maps to 0, the result is 3.
twobyte FinPIRegion::LastOccupiedSlot(utwobyte list) {
    twobyte slot = 1;
    while (FXBinding::SlotToInst(static_cast<twobyte>(slot + 1), list) != 0) {
        ++slot;
    }
    return slot;
}

void FinPIRegion::ChangeToIUList(utwobyte list) {
    // Staves are read while the old lists are still set; after the switch, the slots are found
    // again from those staves.
    const twobyte startStaff = FXBinding::SlotToInst(m_region.start.slot, m_region.start.instrumentList);
    const twobyte endStaff = FXBinding::SlotToInst(m_region.end.slot, m_region.end.instrumentList);
    m_region.start.instrumentList = list;
    m_region.end.instrumentList = list;
    m_region.start.slot = FXBinding::InstToSlot(startStaff, list);
    m_region.end.slot = FXBinding::InstToSlot(endStaff, list);
    if (m_region.start.slot == 0) {
        Raise(FinPIAppError("void FinPIRegion::ChangeToIUList(int)", "New first slot is zero."));
        m_region.start.slot = 1;
    }
    if (m_region.end.slot == 0) {
        Raise(FinPIAppError("void FinPIRegion::ChangeToIUList(int)", "New last slot is zero."));
        m_region.end.slot = LastOccupiedSlot(list);
    }
}
