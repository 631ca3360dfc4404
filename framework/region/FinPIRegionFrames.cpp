// The frame cache of a region, the frame at the measure cursor, and finding entries by position.
#include <algorithm>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIGfhold.h"
#include "FinPIRegion.h"
#include "FinPITGFPtr.h"

namespace {

// Valid layers run from 0 to GetMaxLayers() - 1.
bool IsHostLayer(twobyte layer) {
    return layer >= 0 && layer < FXBinding::GetMaxLayers();
}

}  // namespace

// The region's slots may come in either order, so the cache counts slots from the lower one.
twobyte FinPIRegion::LowSlot() const {
    return std::min(m_region.start.slot, m_region.end.slot);
}

long FinPIRegion::CacheSlots() const {
    return std::abs(m_region.end.slot - m_region.start.slot) + 1;
}

long FinPIRegion::CacheLayers() const {
    return m_singleLayer ? 1 : FXBinding::GetMaxLayers();
}

long FinPIRegion::CacheCells() const {
    // Measures 3 to 5, slots 2 to 4 and four layers give 3 * 3 * 4 = 36 cells. An end before the
    // start gives a negative count, clamped to 0.
    const long measures = m_region.end.measure - m_region.start.measure + 1;
    return std::max(0L, measures * CacheSlots() * CacheLayers());
}

// Cells run by measure, then slot, then layer. With 3 slots and 4 layers, measure start + 1, slot
// LowSlot + 2 and layer 1 give cell 1 * 3 + 2 = 5 and index 5 * 4 + 1 = 21. With a single layer
// the layer argument is ignored.
long FinPIRegion::TGFCacheIndex(twobyte meas, twobyte slot, twobyte layer) const {
    const long cell = static_cast<long>(meas - m_region.start.measure) * CacheSlots() + (slot - LowSlot());
    return m_singleLayer ? cell : cell * CacheLayers() + layer;
}

// Old frames are given back first. An empty measure range leaves an empty cache and succeeds, and
// any failing cell disposes the whole cache so it is never left half filled.
tbool FinPIRegion::TGFCacheCreate() {
    FinPIDocSwitch current(m_document.ID());
    TGFCacheDispose();
    if (m_region.end.measure < m_region.start.measure) {
        return 1;
    }
    m_frames.resize(static_cast<std::size_t>(CacheCells()));
    const twobyte highSlot = std::max(m_region.start.slot, m_region.end.slot);
    for (int meas = m_region.start.measure; meas <= m_region.end.measure; ++meas) {
        for (int slot = LowSlot(); slot <= highSlot; ++slot) {
            if (!CacheSlotFrames(static_cast<twobyte>(meas), static_cast<twobyte>(slot))) {
                TGFCacheDispose();
                return 0;
            }
        }
    }
    return 1;
}

// A slot without a staff, or a measure without frames, leaves its cells empty and still counts as
// success.
tbool FinPIRegion::CacheSlotFrames(twobyte meas, twobyte slot) {
    const twobyte staff = Slot2Inst(slot);
    if (staff == 0) {
        return 1;
    }
    const FinPIGfhold holder =
        FinPIGfhold::FramesOf(static_cast<utwobyte>(staff), static_cast<utwobyte>(meas));
    if (!holder.HasFrame()) {
        return 1;
    }
    if (m_singleLayer) {
        return TGFCacheOneTGF(meas, slot, m_layer, holder);
    }
    for (twobyte layer = 0; layer < FXBinding::GetMaxLayers(); ++layer) {
        if (!TGFCacheOneTGF(meas, slot, layer, holder)) {
            return 0;
        }
    }
    return 1;
}

// A layer out of range, an index outside the cache or a failed load returns 0. A layer whose frame
// ID is 0 gets an empty cell instead.
tbool FinPIRegion::TGFCacheOneTGF(twobyte meas, twobyte slot, twobyte layer, const FinPIGfhold& holder) {
    const long index = TGFCacheIndex(meas, slot, layer);
    if (!IsHostLayer(layer) || index < 0 || index >= static_cast<long>(m_frames.size())) {
        return 0;
    }
    auto& element = m_frames[static_cast<std::size_t>(index)];
    if (holder.FrameID(layer) == 0) {
        element.reset();
        return 1;
    }
    FinPIDocSwitch current(m_document.ID());
    EXTGF2005a* frame = FXBinding::LoadTGF(m_region.start.instrumentList, slot, meas, layer, 1);
    if (!frame) {
        return 0;
    }
    // The handle is made with 0, unlike the 1 in LoadCursorFrame; TGFCacheDispose gives the frame
    // back itself.
    element = std::make_unique<FinPITGFPtr>(frame, 0);
    return 1;
}

// The cached handles borrow their frames: the cache itself gives each frame back to the host.
void FinPIRegion::TGFCacheDispose() {
    if (m_frames.empty()) {
        return;
    }
    FinPIDocSwitch current(m_document.ID());
    for (auto& element : m_frames) {
        if (element) {
            // The raw frame is taken before the handle is released, so it can still be freed
            // afterwards.
            EXTGF2005a* frame = element->TGF();
            element->DeleteTGFPtr();
            element.reset();
            FXBinding::FreeTGF(frame);
        }
    }
    m_frames.clear();
}

// The cache cell of a frame is found, or -1 for another document, instrument list, measure range,
// slot or layer, or for a layer other than m_layer in single-layer mode. A frame without a TGF
// gets layer -1, which always fails the layer test.
long FinPIRegion::TGFIndex(const FinPITGFPtr& frame) const {
    const EXTGF2005a* tgf = frame.TGF();
    const utwobyte list = tgf ? tgf->instrumentList : utwobyte{0xFFFF};
    const twobyte meas = tgf ? tgf->measure : twobyte{0};
    const twobyte slot = tgf ? tgf->slot : twobyte{0};
    const twobyte layer = tgf ? tgf->layer : twobyte{-1};
    if (frame.ID() != m_document.ID() || list != m_region.start.instrumentList ||
        meas < m_region.start.measure || meas > m_region.end.measure || !SlotIsValid(slot) ||
        !IsHostLayer(layer) || (m_singleLayer && layer != m_layer)) {
        return -1;
    }
    return TGFCacheIndex(meas, slot, layer);
}

// Without a cache a fresh frame is loaded at the cursor. With one, the result is a copy of the
// cached handle, or a null handle when the cell is empty or out of range.
FinPITGFPtr FinPIRegion::CurrTGF(twobyte layer, tbool skipHolderCheck) const {
    if (!m_cursorValid) {
        return FinPITGFPtr();
    }
    if (m_singleLayer) {
        layer = m_layer;
    }
    if (!IsHostLayer(layer)) {
        return FinPITGFPtr();
    }
    if (m_frames.empty()) {
        return LoadCursorFrame(layer, skipHolderCheck);
    }
    const long index = TGFCacheIndex(m_cursorMeas, m_cursorSlot, layer);
    if (index < 0 || index >= static_cast<long>(m_frames.size()) ||
        !m_frames[static_cast<std::size_t>(index)]) {
        return FinPITGFPtr();
    }
    return *m_frames[static_cast<std::size_t>(index)];
}

// The holder check, skipped on request, avoids loading a layer that has no frame. The handle is
// made with 1, unlike the cached ones.
FinPITGFPtr FinPIRegion::LoadCursorFrame(twobyte layer, tbool skipHolderCheck) const {
    FinPITGFPtr none;
    FinPIDocSwitch current(m_document.ID());
    if (!skipHolderCheck) {
        const FinPIGfhold holder = FinPIGfhold::FramesOf(static_cast<utwobyte>(Slot2Inst(m_cursorSlot)),
                                                         static_cast<utwobyte>(m_cursorMeas));
        if (holder.FrameID(layer) == 0) {
            return none;
        }
    }
    return FinPITGFPtr(
        FXBinding::LoadTGF(m_region.start.instrumentList, m_cursorSlot, m_cursorMeas, layer, 1), 1);
}

// The cursor is moved to pos, and the entry slot is then looked up in the cursor's frame at pos
// relative to the measure's start. A failed move or a missing frame gives a null entry.
FinPIEntryPtr FinPIRegion::EntryAt(TimeEdu32 pos, TimeEdu32 graceOffset, twobyte layer, tbool voice2,
                                   tbool checkInRegion) {
    FinPIDocSwitch current(m_document.ID());
    if (!MoveToDuraPos(pos, graceOffset)) {
        return FinPIEntryPtr();
    }
    FinPITGFPtr frame = CurrTGF(layer, 1);
    if (frame.IsNull()) {
        ClearCursor();
        return FinPIEntryPtr();
    }
    // The frames searched were loaded for this look-up: they hold the document's saved state, which a
    // copy of the handle would load again (and could fail to load, losing the entry without a word).
    const TimeEdu32 rel = pos - m_cursorMeasStart;
    short slot =
        frame.Borrowed().EntrySlotForDuraPosV1V2Check(rel, graceOffset, 1, static_cast<short>(voice2));
    // The retry happens only when nothing was found at the very downbeat for a grace offset.
    if (slot < 0 && rel == 0 && graceOffset < 0) {
        // A grace entry before this downbeat may stand at the end of the previous measure's frame.
        frame = frame.PrevTGF();
        if (!frame.IsNull()) {
            slot = frame.Borrowed().EntrySlotForDuraPosV1V2Check(DuraOfMeas(frame.Meas()), graceOffset, 1,
                                                                 static_cast<short>(voice2));
        }
    }
    if (slot < 0) {
        return FinPIEntryPtr();
    }
    FinPIEntryPtr entry(slot, std::move(frame));
    // With checkInRegion set, the entry must also lie between the region's points and on one of
    // its slots.
    if (checkInRegion && !entry.IsNull() && !ContainsEntry(entry, 0)) {
        return FinPIEntryPtr();
    }
    return entry;
}

// Entries of another document never count. Measure and GlobalPos are compared with both points
// inclusively, and ignoreSlot skips the staff test.
tbool FinPIRegion::ContainsEntry(const FinPIEntryPtr& entry, tbool ignoreSlot) const {
    if (entry.IsNull() || entry.ID() != m_document.ID()) {
        return 0;
    }
    if (!ignoreSlot) {
        const twobyte slot = Inst2Slot(entry.Inst());
        if (slot < 1 || !SlotIsValid(slot)) {
            return 0;
        }
    }
    const twobyte meas = entry.Meas();
    const long pos = entry.GlobalPos();
    const EMUSICPOINT& start = m_region.start;
    const EMUSICPOINT& end = m_region.end;
    const bool afterStart = meas > start.measure || (meas == start.measure && pos >= start.position);
    const bool beforeEnd = meas < end.measure || (meas == end.measure && pos <= end.position);
    return afterStart && beforeEnd;
}

// The test only asks whether a measure of the region holds frames for the slot's staff; entries
// themselves are not read.
tbool FinPIRegion::SlotHasEntries(twobyte slot) const {
    FinPIDocSwitch current(m_document.ID());
    const twobyte staff = Slot2Inst(slot);
    if (staff == 0) {
        return 0;
    }
    for (int meas = m_region.start.measure; meas <= m_region.end.measure; ++meas) {
        if (FinPIGfhold::FramesOf(static_cast<utwobyte>(staff), static_cast<utwobyte>(meas)).HasFrame()) {
            return 1;
        }
    }
    return 0;
}
