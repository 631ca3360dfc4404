/*
 * A cursor on one note of an entry: an entry cursor plus a note slot, which is -1 unless it lies
 * within the entry's note count and below 12. Per-note detail records are read by scanning the
 * entry's details for one whose first two bytes hold the note's ID. On top of that, the cursor
 * answers questions about seconds, the note's staff, its notehead, its percussion position and its
 * staff position. GetStaffInfo keeps its answers in the entry answers, keyed by document, frame,
 * entry slot and note slot, and stores a new answer only when the era read before the work is
 * still keepable.
 */
#include "FinPINotePtr.h"

#include <cstdint>
#include <cstring>

#include "FXRecords.h"
#include "FinPIClef.h"
#include "FinPIDocSwitch.h"
#include "FinPIDrumStaff.h"
#include "FinPIEntryAnswers.h"
#include "FinPIException.h"
#include "FinPILayer.h"
#include "FinPINoteheadMods.h"
#include "FinPIPercNoteCode.h"
#include "FinPIPercussionNoteDef.h"
#include "FinPIStaff.h"

namespace {

// The only flag bits IsEqual compares.
constexpr FLAG_32 kComparedNoteFlags = FX_NOTE_BIT31 | FX_NOTE_TIE_START | FX_NOTE_TIE_END;
// Passed with every note-data load and create.
constexpr ufourbyte kNoteDataLayout = 0x11000000;

}  // namespace

FinPINotePtr::FinPINotePtr() : FinPIEntryPtr() {}

FinPINotePtr::FinPINotePtr(short noteSlot, const FinPIEntryPtr& entry) : FinPIEntryPtr(entry) {
    InitNoteSlot(noteSlot);
}

FinPINotePtr::FinPINotePtr(short noteSlot, short entrySlot, EXTGF2005a* frame, short own)
    : FinPIEntryPtr(entrySlot, frame, own) {
    InitNoteSlot(noteSlot);
}

FinPINotePtr::FinPINotePtr(const EXNOTE* note, const EXENTRY* entry, EXTGF2005a* frame)
    : FinPIEntryPtr(entry, frame) {
    InitNoteSlot(note ? NoteSlot(note->noteID) : -1);
}

void FinPINotePtr::InitNoteSlot(short n) {
    // Null entries and out-of-range slots, including slots of 12 or more, all become -1.
    m_noteSlot = !IsNull() && n >= 0 && n < Entry()->noteCount && n < 12 ? n : -1;
}

tbool FinPINotePtr::IsValidNote() const {
    return !IsNull() && m_noteSlot >= 0 && m_noteSlot < Entry()->noteCount;
}

tbool FinPINotePtr::HasFlag(unsigned long value, unsigned long mask) const {
    const EXNOTE* note = Note();
    // A mask of 0 uses value as the mask, so every bit of value must be set. With mask 0x3 and
    // value 0x1, bit 0x2 must also be clear.
    return note && (note->flags & (mask ? mask : value)) == value;
}

tbool FinPINotePtr::IsEqual(const FinPINotePtr& other, short ignoreFlags) const {
    const EXNOTE* a = Note();
    const EXNOTE* b = other.Note();
    // Notes are alike when harmonic level and alteration match; flags count only for the bits in
    // kComparedNoteFlags, and not at all when ignoreFlags is set.
    if (!a || !b || a->harmLevel != b->harmLevel || a->harmAlter != b->harmAlter) {
        return 0;
    }
    return ignoreFlags || (a->flags & kComparedNoteFlags) == (b->flags & kComparedNoteFlags);
}

tbool FinPINotePtr::IsUpper2nd() const {
    // Levels 3 and 4 differ by 1, so the note at level 4 is the upper note of a second.
    return IsValidNote() && m_noteSlot >= 1 &&
           Entry()->notes[m_noteSlot].harmLevel - Entry()->notes[m_noteSlot - 1].harmLevel < 2;
}

tbool FinPINotePtr::IsLower2nd() const {
    return IsValidNote() && m_noteSlot <= Entry()->noteCount - 2 &&
           Entry()->notes[m_noteSlot + 1].harmLevel - Entry()->notes[m_noteSlot].harmLevel < 2;
}

tbool FinPINotePtr::IsNonAligned2nd(FinPIUtil::enumSTEM_DIRECTION dir) const {
    if (!IsValidNote()) {
        return 0;
    }
    // An unknown direction is taken from StemDirection(0).
    if (dir == FinPIUtil::STEMDIR_UNKNOWN) {
        dir = StemDirection(0);
    }
    // With the stem up, the note below is checked; with any other direction, the note above.
    return dir == FinPIUtil::STEMDIR_UP ? IsUpper2nd() : IsLower2nd();
}

tbool FinPINotePtr::LoadNoteData(unsigned long tag, void* buf, long size) const {
    if (!IsValidNote() || !buf || size < static_cast<long>(sizeof(twobyte))) {
        return 0;
    }
    // Walks incis from 0 until one's note ID matches. On failure, buf still holds the last record
    // loaded.
    for (short inci = 0; LoadEntryDetail(tag, inci, buf, size, kNoteDataLayout); ++inci) {
        twobyte noteID = 0;
        std::memcpy(&noteID, buf, sizeof noteID);
        if (noteID == Note()->noteID) {
            return 1;
        }
    }
    return 0;
}

tbool FinPINotePtr::LoadCreateNoteData(unsigned long tag, void* buf, long size) {
    if (LoadNoteData(tag, buf, size)) {
        return 1;
    }
    if (!IsValidNote() || !buf || size < static_cast<long>(sizeof(twobyte))) {
        return 0;
    }
    // A new record is all zeros except for the note ID.
    std::memset(buf, 0, static_cast<std::size_t>(size));
    const twobyte noteID = Note()->noteID;
    std::memcpy(buf, &noteID, sizeof noteID);
    return CreateEntryDetail(tag, buf, size, kNoteDataLayout);
}

tbool FinPINotePtr::GetNoteMetrics(ENoteMetrics* nm, const EEntryMetrics& em) const {
    if (!nm || !IsValidNote()) {
        return 0;
    }
    *nm = em.notes[m_noteSlot];
    return 1;
}

tbool FinPINotePtr::GetNoteMetrics(ENoteMetrics* nm, short flag, EMeasureMetrics* mm) const {
    // Fetches the entry's metrics first, then picks this note's slot from them.
    EEntryMetrics em{};
    if (!nm || !IsValidNote() || !GetEntryMetrics(&em, flag, mm)) {
        return 0;
    }
    return GetNoteMetrics(nm, em);
}

short FinPINotePtr::Inst() const {
    if (IsNull()) {
        return 0;
    }
    EDTCrossStaff crossStaff{};
    // A cross-staff note's staff comes from its record; without a flagged record, the entry's
    // staff is used.
    if (HasFlag(FX_NOTE_CROSS_STAFF, 0) && LoadNoteData(EDTCrossStaff_TAG, &crossStaff, sizeof crossStaff)) {
        return crossStaff.staff;
    }
    return FinPIEntryPtr::Inst();
}

FinPIStaff FinPINotePtr::Staff() const {
    return FinPITGFPtr::Staff(Inst(), GlobalPos());
}

short FinPINotePtr::GetStaffPos(short* third) const {
    short pos = 0;
    // A note with no staff info answers 0, the same as position 0.
    return GetStaffInfo(&pos, nullptr, third) ? pos : 0;
}

short FinPINotePtr::GetNotehead() const {
    if (!IsValidNote()) {
        return 0;
    }
    FinPINoteheadMods notehead(BorrowedCursor(), -1, 0);
    // A note without a notehead record answers 0.
    return notehead.LoadForNote(*this, 0) ? notehead.GetNoteheadChar() : 0;
}

tbool FinPINotePtr::SetNoteheadTo(short ch) {
    if (!IsValidNote()) {
        return 0;
    }
    FinPINoteheadMods notehead(BorrowedCursor(), -1, 0);
    if (!notehead.LoadForNote(*this, 0)) {
        // Without an existing record, the notehead starts fresh.
        notehead.Init(-1);
    }
    notehead.SetNoteheadCharTo(ch);
    // CommitForNote deletes a loaded record that has ended up empty.
    return notehead.CommitForNote(*this);
}

bool FinPINotePtr::PercussionPosition(const FinPIStaff& staff, short* pos) const {
    FinPIPercNoteCode code(BorrowedCursor(), -1, 0);
    if (!code.LoadForNote(*this, 0)) {
        return false;
    }
    FinPIDrumStaff drumStaff(staff);
    if (!drumStaff.Load()) {
        return false;
    }
    FinPIPercussionNoteDef definition(static_cast<CMPER>(drumStaff.percussionMap), -1);
    // The first definition with a matching note code wins.
    while (definition.LoadNextInci()) {
        if (definition.noteCode == code.code) {
            *pos = static_cast<short>(definition.staffPosition - 10);
            return true;
        }
    }
    return false;
}

tbool FinPINotePtr::GetStaffInfo(short* pos, short* onLine, short* third) const {
    if (IsNull()) {
        return Raise(FinPIAppError("FinPINotePtr::GetStaffInfo", "m_pEntry is Null."));
    }
    const FinPIEntryAnswers::Round round;
    FinPIEntryAnswers& answers = EntryAnswers();
    FinPIEntryAnswers::StaffInfo info;
    if (!answers.FindStaffInfo(ID(), *TGF(), Slot(), m_noteSlot, info)) {
        // The era is read before the work, so the answer is kept only if Keepable still accepts
        // that era afterward.
        const std::uint64_t era = FinPIEntryAnswers::Era();
        info = WorkOutStaffInfo();
        if (FinPIEntryAnswers::Keepable(era)) {
            answers.KeepStaffInfo(ID(), *TGF(), Slot(), m_noteSlot, era, info);
        }
    }
    if (!info.found) {
        return 0;
    }
    if (pos) {
        *pos = info.position;
    }
    if (onLine) {
        *onLine = info.onLine;
    }
    if (third) {
        *third = info.middleLine;
    }
    return 1;
}

// Picks the position in order: a percussion staff whose note code resolves; an entry with no note
// slot, placed at the staff's rest position plus the layer's offset; a rhythmic slash staff,
// placed at its middle line; and otherwise the normal position plus the clef's offset. found stays
// 0 when the clef, the staff or the layer cannot be loaded.
FinPIEntryAnswers::StaffInfo FinPINotePtr::WorkOutStaffInfo() const {
    FinPIEntryAnswers::StaffInfo info;
    const FinPIDocSwitch here(ID());
    // Read in place: the clef stays valid through staff questions, and the staff through questions about
    // its own place (a layer's rest offset may ask about it again).
    const FinPIClef& clef = ClefInPlace(Inst(), Entry()->elapsed);
    const FinPIStaff& staff = StaffInPlace(Inst(), GlobalPos());
    if (!clef.IsLoaded() || !staff.IsLoaded()) {
        return info;
    }
    short position = 0;
    const bool percussion =
        (staff.flags & FinPIStaff::kPercussionFlag) && PercussionPosition(staff, &position);
    if (!percussion && HasNoNoteSlot()) {
        const FinPILayer layer(Layer());
        if (!layer.IsLoaded()) {
            return info;
        }
        position = static_cast<short>(staff.RestPosition(Entry()->duration) + layer.RestOffset(*this));
    } else if (!percussion) {
        if (!IsValidNote()) {
            Raise(FinPIAppError("FinPINotePtr::GetStaffInfo", "FinPINotePtr is Null."));
            return info;
        }
        if (staff.AltNotationType() == FinPIStaff::kRhythmicSlashNotation) {
            position = staff.middleLine;
        } else {
            position = static_cast<short>(TCDNormal(nullptr) + clef.StaffOffset());
        }
    }
    info.found = 1;
    info.position = position;
    // Whether the position lies on a staff line.
    info.onLine = staff.IsLineInStaff(position);
    info.middleLine = staff.middleLine;
    return info;
}
