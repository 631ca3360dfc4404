// Entry cursors: construction, global time values, flags and notes, neighbours and attached records.
#include "FinPIEntryPtr.h"

#include <algorithm>
#include <utility>

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIViriziCache.h"

FinPIEntryPtr::FinPIEntryPtr() : FinPITGFPtr() {}

// The frame is dropped when slot lies outside 0 to entryCount-1, so a bad slot gives a null
// cursor.
FinPIEntryPtr::FinPIEntryPtr(short slot, EXTGF2005a* frame, short owns)
    : FinPITGFPtr(frame && slot >= 0 && slot < frame->entryCount ? frame : nullptr, owns) {
    InitSlot(slot);
}

FinPIEntryPtr::FinPIEntryPtr(short slot, const FinPITGFPtr& frame)
    : FinPITGFPtr(slot >= 0 && slot < frame.EntryCount() ? frame : FinPITGFPtr()) {
    InitSlot(slot);
}

// The moved frame is taken without checking slot against its entry count.
FinPIEntryPtr::FinPIEntryPtr(short slot, FinPITGFPtr&& frame) : FinPITGFPtr(std::move(frame)) {
    InitSlot(slot);
}

FinPIEntryPtr::FinPIEntryPtr(const EXENTRY* entry, EXTGF2005a* frame) : FinPITGFPtr(frame, 0) {
    // The slot is looked up by the entry's number in frame; a null entry gives slot -1.
    InitSlot(entry ? EntrySlot(static_cast<long>(entry->entryNumber)) : -1);
}

// Searches the measure's layers from 0 upward and takes the first frame holding entryNumber. If no
// layer holds it, the cursor stays as default-constructed.
FinPIEntryPtr::FinPIEntryPtr(long entryNumber, short instrument, short measure, short document) {
    const twobyte layers = FXBinding::GetMaxLayers();
    for (short layer = 0; layer < layers; ++layer) {
        FinPITGFPtr frame(instrument, measure, layer, document);
        const short slot = frame.EntrySlot(entryNumber);
        if (slot >= 0) {
            *this = FinPIEntryPtr(slot, std::move(frame));
            return;
        }
    }
}

// Resets the frame, slot and global time values together, so no stale position survives.
void FinPIEntryPtr::BecomeNull() {
    FinPITGFPtr::operator=(FinPITGFPtr());
    m_slot = -1;
    m_globalPos = 0;
    m_globalDur = 0;
}

tbool FinPIEntryPtr::HasSameTGF(const FinPIEntryPtr& other) const {
    // Both cursors must be non-null and share document, instrument, measure and layer.
    return !IsNull() && !other.IsNull() && ID() == other.ID() && Inst() == other.Inst() &&
           Meas() == other.Meas() && Layer() == other.Layer();
}

tbool FinPIEntryPtr::HasNoNoteSlot() const {
    const EXENTRY* entry = Entry();
    // There is no note slot for a rest flagged as having no note, or for a noteCount of zero or
    // less.
    return entry &&
           (((entry->flags & FX_ENTRY_NOTE) == 0 && (entry->flags & FX_ENTRY_REST_WITHOUT_NOTE) != 0) ||
            entry->noteCount <= 0);
}

short FinPIEntryPtr::NoteSlot(short noteID) const {
    const EXENTRY* entry = Entry();
    if (!entry) {
        return -1;
    }
    // At most the first 12 slots are searched, whatever noteCount says.
    const short count = std::min<short>(entry->noteCount, 12);
    for (short slot = 0; slot < count; ++slot) {
        if (entry->notes[slot].noteID == noteID) {
            return slot;
        }
    }
    return -1;
}

short FinPIEntryPtr::TopNoteSlot() const {
    if (IsNull()) {
        return 0;
    }
    // A null cursor gives 0, not -1. An entry with no note slot gives -1, and 3 notes give top
    // slot 2.
    return HasNoNoteSlot() ? -1 : static_cast<short>(std::min<short>(Entry()->noteCount, 12) - 1);
}

short FinPIEntryPtr::BottomNoteSlot() const {
    if (IsNull()) {
        return 0;
    }
    return HasNoNoteSlot() ? -1 : 0;
}

short FinPIEntryPtr::EquivalentNoteID(const FinPIEntryPtr& other, short noteID) const {
    // Maps noteID's slot in other onto the same slot here, clamped to this entry's top slot. For
    // example, slot 4 in other with 3 notes here gives slot 2's noteID. The result is 0 when
    // either side has no such note.
    const short otherSlot = other.NoteSlot(noteID);
    if (otherSlot < 0 || IsNull() || Entry()->noteCount <= 0) {
        return 0;
    }
    const short slot =
        std::min<short>(otherSlot, static_cast<short>(std::min<short>(Entry()->noteCount, 12) - 1));
    return Entry()->notes[slot].noteID;
}

FinPIEntryPtr FinPIEntryPtr::NextEntry(short thisFrameOnly) const {
    // The next slot in this frame comes first; otherwise, unless thisFrameOnly is set, the first
    // entry of the next frame.
    if (!IsNull() && m_slot < EntryCount() - 1) {
        return FinPIEntryPtr(static_cast<short>(m_slot + 1), static_cast<const FinPITGFPtr&>(*this));
    }
    if (!IsNull() && !thisFrameOnly) {
        FinPITGFPtr frame = NextTGF();
        // An empty next frame ends the walk with a null cursor rather than looking further on.
        if (frame.EntryCount() > 0) {
            return FinPIEntryPtr(0, std::move(frame));
        }
    }
    return FinPIEntryPtr();
}

FinPIEntryPtr FinPIEntryPtr::PrevEntry(short thisFrameOnly) const {
    // Mirrors NextEntry, falling back to the last entry of the previous frame.
    if (!IsNull() && m_slot >= 1) {
        return FinPIEntryPtr(static_cast<short>(m_slot - 1), static_cast<const FinPITGFPtr&>(*this));
    }
    if (!IsNull() && !thisFrameOnly) {
        FinPITGFPtr frame = PrevTGF();
        const short count = frame.EntryCount();
        if (count > 0) {
            return FinPIEntryPtr(static_cast<short>(count - 1), std::move(frame));
        }
    }
    return FinPIEntryPtr();
}

FinPIEntryPtr FinPIEntryPtr::NextSameVEntry(short thisFrameOnly) const {
    // From voice 2 only the very next entry of this frame is looked at, and it must be voice 2
    // too.
    if (IsVoice2()) {
        FinPIEntryPtr next = NextEntry(1);
        return next.IsVoice2() ? next : FinPIEntryPtr();
    }
    FinPIEntryPtr next = NextEntry(thisFrameOnly);
    // From voice 1, the voice-2 entries this entry launches are skipped.
    if (LaunchesVoice2()) {
        while (next.IsVoice2()) {
            next.ToNextEntry(thisFrameOnly);
        }
    }
    return next;
}

FinPIEntryPtr FinPIEntryPtr::PrevSameVEntry(short thisFrameOnly) const {
    if (IsVoice2()) {
        FinPIEntryPtr previous = PrevEntry(1);
        return previous.IsVoice2() ? previous : FinPIEntryPtr();
    }
    FinPIEntryPtr previous = PrevEntry(thisFrameOnly);
    // Going back, every voice-2 entry is skipped, whether or not this entry launched it.
    while (previous.IsVoice2()) {
        previous.ToPrevEntry(thisFrameOnly);
    }
    return previous;
}

void FinPIEntryPtr::MoveToSlot(short slot) {
    // Moving within the frame recomputes the global time values and drops the cache and region, so
    // later loads go to the host.
    m_slot = slot;
    InitGlobalEDUValues();
    m_lastInci = 0;
    m_cache = nullptr;
    m_region = nullptr;
}

void FinPIEntryPtr::ToNextEntry(short thisFrameOnly, const FinPITGFPtr* held) {
    if (!IsNull() && m_slot < EntryCount() - 1) {
        MoveToSlot(static_cast<short>(m_slot + 1));
    } else if (!thisFrameOnly && held && IsNextMeasureFrame(*held)) {
        // NextEntry would load this very frame: its first entry, or none in an empty frame.
        *this = FinPIEntryPtr(0, held->Borrowed());
    } else {
        *this = NextEntry(thisFrameOnly);
    }
}

bool FinPIEntryPtr::IsNextMeasureFrame(const FinPITGFPtr& held) const {
    const EXTGF2005a* here = TGF();
    const EXTGF2005a* there = held.TGF();
    // held counts as next when it has the same document, instrument list, slot and layer, one
    // measure on.
    return here && there && held.ID() == ID() && there->instrumentList == here->instrumentList &&
           there->slot == here->slot && there->measure == here->measure + 1 && there->layer == here->layer;
}

void FinPIEntryPtr::ToPrevEntry(short thisFrameOnly) {
    if (!IsNull() && m_slot >= 1) {
        MoveToSlot(static_cast<short>(m_slot - 1));
    } else {
        *this = PrevEntry(thisFrameOnly);
    }
}

void FinPIEntryPtr::ToNextSameVEntry(short thisFrameOnly, const FinPITGFPtr* held) {
    if (IsVoice2()) {
        // From voice 2 the move stays inside the frame; stepping out of voice 2 leaves a null
        // cursor.
        ToNextEntry(1);
        if (!IsVoice2()) {
            *this = FinPIEntryPtr();
        }
        return;
    }
    // Whether this entry launches voice 2 is read before the move, because afterwards the cursor
    // points elsewhere.
    const bool launches = LaunchesVoice2() != 0;
    ToNextEntry(thisFrameOnly, held);
    if (launches) {
        while (IsVoice2()) {
            ToNextEntry(thisFrameOnly, held);
        }
    }
}

void FinPIEntryPtr::ToPrevSameVEntry(short thisFrameOnly) {
    if (IsVoice2()) {
        ToPrevEntry(1);
        if (!IsVoice2()) {
            *this = FinPIEntryPtr();
        }
        return;
    }
    ToPrevEntry(thisFrameOnly);
    while (IsVoice2()) {
        ToPrevEntry(thisFrameOnly);
    }
}

FinPIEntryPtr FinPIEntryPtr::NextMetricEntry(short thisFrameOnly) const {
    if (IsNull()) {
        return FinPIEntryPtr();
    }
    FinPIEntryPtr next = NextEntry(thisFrameOnly);
    // The next entry is found as NextSameVEntry finds it from voice 1.
    if (LaunchesVoice2()) {
        while (next.IsVoice2()) {
            next.ToNextEntry(thisFrameOnly);
        }
    }
    // A voice-2 entry is followed in time by voice 1 only where voice 1 goes on when it ends.
    if (IsVoice2() && !next.IsNull() && !next.IsVoice2() &&
        next.Entry()->elapsed != Entry()->elapsed + Entry()->actualDuration) {
        return FinPIEntryPtr();
    }
    return next;
}

namespace {

// Entry details are addressed by entry number and inci.
EDataID EntryDetailID(ufourbyte entryNumber, short inci) {
    EDataID id{};
    id.entryDetail.entryNumber = entryNumber;
    id.entryDetail.inci = inci;
    return id;
}

ufourbyte ByteCount(long size) {
    // Negative sizes count as zero bytes.
    return static_cast<ufourbyte>(std::max(size, 0L));
}

}  // namespace

tbool FinPIEntryPtr::LoadEntryDetail(unsigned long tag, short inci, void* buffer, long size,
                                     unsigned long version) const {
    if (IsNull()) {
        return 0;
    }
    EDataID id = EntryDetailID(EntryNumber(), inci);
    // With a cache set, the record comes only from the cache and m_lastInci is left alone.
    if (m_cache) {
        // The record is read as it was cached, whatever its version.
        ufourbyte cachedVersion = 0;
        return m_cache->LoadCachedViriziStruct(ID(), static_cast<ufourbyte>(tag), id, EntryNumber(),
                                               kEntryDetailIDSize, cachedVersion, buffer, size, nullptr,
                                               nullptr);
    }
    const FinPIDocSwitch here(ID());
    if (!here.Reached()) {
        return 0;
    }
    // Without a buffer, the byte count handed to the host is 0.
    ufourbyte byteCount = buffer ? ByteCount(size) : 0;
    const tbool loaded = FXBinding::LoadEData(static_cast<EXTAG>(tag), &id, buffer, &byteCount,
                                              static_cast<fourbyte>(version));
    if (loaded) {
        // Only a successful host load records the inci as the last one used.
        m_lastInci = inci;
    }
    return loaded ? 1 : 0;
}

tbool FinPIEntryPtr::IsWritable(const char* function) const {
    if (IsNull()) {
        return 0;
    }
    // A null cursor fails quietly; a document other than the current one raises.
    if (FXBinding::GetCurrentViriziDocument() != ID()) {
        return Raise(FinPIAppError(function, "Attempted to update a non-current document"));
    }
    return 1;
}

tbool FinPIEntryPtr::CreateEntryDetail(unsigned long tag, void* buffer, long size, unsigned long version) {
    if (!IsWritable("FinPIEntryPtr::CreateEntryDetail")) {
        return 0;
    }
    // The record is created with inci -1, and the inci the host writes back into id is kept as
    // m_lastInci.
    EDataID id = EntryDetailID(EntryNumber(), -1);
    // Held across the host call, scoped to this document, instrument and measure.
    const FinPIHostAnswers::EntryRecordWrites ofThisFrame(ID(), Inst(), Meas());
    if (!FXBinding::CreateEData(static_cast<EXTAG>(tag), &id, buffer, ByteCount(size),
                                static_cast<fourbyte>(version))) {
        return 0;
    }
    m_lastInci = id.entryDetail.inci;
    return 1;
}

tbool FinPIEntryPtr::SaveEntryDetail(unsigned long tag, short inci, void* buffer, long size,
                                     unsigned long version) {
    if (!IsWritable("FinPIEntryPtr::SaveEntryDetail")) {
        return 0;
    }
    EDataID id = EntryDetailID(EntryNumber(), inci);
    const FinPIHostAnswers::EntryRecordWrites ofThisFrame(ID(), Inst(), Meas());
    // The host's result is turned into 1 or 0.
    return FXBinding::SaveEData(static_cast<EXTAG>(tag), &id, buffer, ByteCount(size),
                                static_cast<fourbyte>(version))
               ? 1
               : 0;
}

tbool FinPIEntryPtr::DeleteEntryDetail(unsigned long tag, short inci, unsigned long version) {
    if (!IsWritable("FinPIEntryPtr::DeleteEntryDetail")) {
        return 0;
    }
    // The inci is passed as given; m_lastInci is not touched by saves or deletes.
    EDataID id = EntryDetailID(EntryNumber(), inci);
    const FinPIHostAnswers::EntryRecordWrites ofThisFrame(ID(), Inst(), Meas());
    return FXBinding::DeleteEData(static_cast<EXTAG>(tag), &id, static_cast<fourbyte>(version)) ? 1 : 0;
}
