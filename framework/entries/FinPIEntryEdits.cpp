#include <cstring>

#include "FXRecords.h"
#include "FinPICustomStem.h"
#include "FinPIEntryPtr.h"
#include "FinPINotePtr.h"

namespace {

constexpr FLAG_32 kArticulations = 0x00200000u;
// Entry flags and second flags that announce attached records: they belong to the entry, not to its music.
constexpr FLAG_32 kRecordFlags = FX_ENTRY_NOTE_DETAILS | kArticulations | FX_ENTRY_LYRICS |
                                 FX_ENTRY_TUPLET_START | FX_ENTRY_BEAM_EXTENSION | FX_ENTRY_SPECIAL_ALTS |
                                 FX_ENTRY_BEAM_BREAKS | FX_ENTRY_STEM_DETAILS | FX_ENTRY_CROSS_STAFF;
constexpr utwobyte kRecordSecondFlags = FX_ENTRY2_EXPRESSIONS | FX_ENTRY2_SMART_SHAPES;

// Whether the entry has a cross-staff record for the note noteID.
bool HasCrossStaffRecord(const FinPIEntryPtr& entry, twobyte noteID) {
    EDTCrossStaff record{};
    for (short inci = 0;
         entry.LoadEntryDetail(EDTCrossStaff_TAG, inci, &record, sizeof record, EDTCrossStaff_VERSION);
         ++inci) {
        if (record.noteID == noteID) {
            return true;
        }
    }
    return false;
}

}  // namespace

tbool FinPIEntryPtr::CopyEntry(const FinPIEntryPtr& source) {
    if (IsNull() || source.IsNull()) {
        return 0;
    }
    EXENTRY* target = Entry();
    const EXENTRY& from = *source.Entry();
    const FLAG_32 ownFlags = target->flags & kRecordFlags;
    const utwobyte ownSecondFlags = target->secondFlags & kRecordSecondFlags;
    target->duration = from.duration;
    target->posOffset = from.posOffset;
    target->flags = (from.flags & ~kRecordFlags) | ownFlags;
    target->secondFlags = static_cast<utwobyte>((from.secondFlags & ~kRecordSecondFlags) | ownSecondFlags);
    target->noteCount = from.noteCount;
    // memmove: source may be this very entry.
    std::memmove(target->notes, from.notes, sizeof target->notes);
    // A note shows on another staff only where this entry holds the record that says which staff.
    const bool crossStaffRecords = (ownFlags & FX_ENTRY_CROSS_STAFF) != 0;
    for (EXNOTE& note : target->notes) {
        const bool crossStaff = crossStaffRecords && (note.flags & FX_NOTE_CROSS_STAFF) &&
                                HasCrossStaffRecord(*this, note.noteID);
        note.flags = crossStaff ? note.flags : note.flags & ~FX_NOTE_CROSS_STAFF;
    }
    return 1;
}

tbool FinPIEntryPtr::FreezeStemDir(FinPIUtil::enumSTEM_DIRECTION dir) {
    if (IsNull() || (dir != FinPIUtil::STEMDIR_UP && dir != FinPIUtil::STEMDIR_DOWN)) {
        return 0;
    }
    EXENTRY* entry = Entry();
    entry->flags |= FX_ENTRY_STEM_FROZEN;
    if (dir == FinPIUtil::STEMDIR_UP) {
        entry->flags |= FX_ENTRY_STEM_UP;
    } else {
        entry->flags &= ~FX_ENTRY_STEM_UP;
    }
    return 1;
}

tbool FinPIEntryPtr::SetAllNoteheadsTo(short ch) {
    if (IsNull()) {
        return 0;
    }
    // The notes borrow this cursor's frame, so the flags they set land where the caller saves.
    const FinPIEntryPtr here = BorrowedCursor();
    for (short slot = 0; slot < Entry()->noteCount; ++slot) {
        FinPINotePtr note(slot, here);
        if (!note.SetNoteheadTo(ch)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIEntryPtr::SetCustomStem(unsigned short value) {
    if (IsNull()) {
        return 0;
    }
    FinPICustomStem stem(BorrowedCursor(), 0);
    stem.Load();
    stem.shape = static_cast<twobyte>(value);
    return stem.Commit(*this);
}

tbool FinPIEntryPtr::ClearCustomStem() {
    if (IsNull()) {
        return 0;
    }
    FinPICustomStem stem(BorrowedCursor(), 0);
    return stem.Load() ? stem.Delete(*this) : stem.DeleteLeftovers(*this);
}
