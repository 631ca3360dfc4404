/*
 * Serves entry look-ups from a frame kept from the last look-up; otherwise it asks the region and
 * keeps the frame found at the cursor. The kept frame is reused only for the same region and
 * layer, the same cursor measure and slot, and an unchanged host era.
 */
#include "FinPIHeldCursorFrame.h"

#include <utility>

#include "FinPIDocSwitch.h"
#include "FinPIHostAnswers.h"
#include "FinPIRegion.h"

FinPIEntryPtr FinPIHeldCursorFrame::EntryAt(FinPIRegion& region, TimeEdu32 pos, TimeEdu32 graceOffset,
                                            twobyte layer, tbool voice2) {
    const bool held =
        !m_frame.IsNull() && m_region == &region && m_layer == layer && m_era == FinPIHostAnswers::Era();
    if (held) {
        const FinPIDocSwitch current(region.Document().ID());
        if (!region.MoveToDuraPos(pos, graceOffset)) {
            return FinPIEntryPtr();
        }
        if (region.CursorMeas() == m_measure && region.CursorSlot() == m_slot) {
            // Position within the cursor measure: pos 1536 in a measure starting at 1024 gives
            // 512.
            const TimeEdu32 rel = pos - region.CursorMeasStart();
            const short slot = m_frame.Borrowed().EntrySlotForDuraPosV1V2Check(rel, graceOffset, 1,
                                                                               static_cast<short>(voice2));
            // A grace entry before the downbeat may stand in the previous measure's frame: the region finds
            // it there.
            if (slot >= 0 || rel != 0 || graceOffset >= 0) {
                if (slot < 0) {
                    return FinPIEntryPtr();
                }
                FinPIEntryPtr entry(slot, m_frame.Borrowed());
                // An entry found in the frame still has to lie inside the region.
                return region.ContainsEntry(entry, 0) ? entry : FinPIEntryPtr();
            }
        }
    }
    Drop();
    FinPIEntryPtr found = region.EntryAt(pos, graceOffset, layer, voice2, 1);
    // Only the frame at the cursor is held, not the previous measure's frame of a grace entry.
    if (found.IsNull() || !region.IsCursorValid() || found.Meas() != region.CursorMeas()) {
        return found;
    }
    // The slot is read before found is moved into the held frame.
    const short slot = found.Slot();
    m_frame = std::move(found);
    m_region = &region;
    m_measure = region.CursorMeas();
    m_slot = region.CursorSlot();
    m_layer = layer;
    // The era at the time of loading; any later move lets the frame go on the next look-up.
    m_era = FinPIHostAnswers::Era();
    return FinPIEntryPtr(slot, m_frame.Borrowed());
}

void FinPIHeldCursorFrame::Saved() {
    if (!m_frame.IsNull()) {
        m_era = FinPIHostAnswers::Era();
    }
}

void FinPIHeldCursorFrame::Drop() {
    m_frame = FinPIEntryPtr();
    m_region = nullptr;
}
