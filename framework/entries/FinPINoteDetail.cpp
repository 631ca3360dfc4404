/*
 * Finds, writes, deletes and copies the per-note records of an entry detail, each record tied to
 * its note by the note ID in its first two bytes, and keeps each note's flag bits in step with
 * those records. LoadForNote is the base of the per-note work: it walks the entry's records by
 * inci and counts only the ones whose note ID matches the note. LoadSameDetailForNote,
 * CommitForNote and DeleteForNote build on it for one note. CopyDetail repeats that work across a
 * target entry, taking every record from source note 0 when AreAllTheSame finds every source note
 * alike. Flag changes go through note cursors made by NoteOf on the entry's borrowed cursor.
 */
#include "FinPINoteDetail.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <vector>

FinPINoteDetail::FinPINoteDetail(const FinPIEntryPtr& entry, unsigned long version, unsigned long tag,
                                 short inci, unsigned long entryFlag, short secondWord,
                                 unsigned long noteFlag, short taggedNotesOnly, short flagOnly,
                                 unsigned long altTag, unsigned long altEntryFlag, unsigned long flagMask,
                                 unsigned long altNoteFlag, unsigned long noteFlagMask)
    : FinPIEntryDetail(entry, version, tag, inci, entryFlag, secondWord, altTag, altEntryFlag, flagMask),
      m_noteFlag(noteFlag),
      m_altNoteFlag(altNoteFlag),
      m_noteFlagMask(noteFlagMask),
      m_taggedNotesOnly(taggedNotesOnly),
      m_flagOnly(flagOnly) {}

FinPINotePtr FinPINoteDetail::NoteOf(const FinPIEntryPtr& entry, short n) {
    return FinPINotePtr(n, entry.BorrowedCursor());
}

short FinPINoteDetail::NoteID() const {
    // A kind whose record is shorter than a note ID has no note ID, and 0 stands in its place.
    if (DataSize() < static_cast<long>(sizeof(twobyte))) {
        return 0;
    }
    twobyte id = 0;
    // Copied byte-wise, so nothing is assumed about the buffer's alignment.
    std::memcpy(&id, DataBuffer(), sizeof id);
    return id;
}

void FinPINoteDetail::SetNoteID(short noteID) {
    if (DataSize() >= static_cast<long>(sizeof(twobyte))) {
        const twobyte id = noteID;
        std::memcpy(DataBuffer(), &id, sizeof id);
    }
}

// Without an alternate flag, only other = 0 gets a flag. With one, the stem picks: stem up gives
// m_noteFlag for other = 0 and m_altNoteFlag for other = 1, and any other stem direction swaps the
// two.
unsigned long FinPINoteDetail::NoteFlag(short other) const {
    if (!m_altNoteFlag) {
        return other ? 0 : m_noteFlag;
    }
    const bool up = StemDirection() == FinPIUtil::STEMDIR_UP;
    return up == (other == 0) ? m_noteFlag : m_altNoteFlag;
}

tbool FinPINoteDetail::NoteHasFlag(const FinPINotePtr& note) const {
    // The same choice as NoteFlag(0); with a nonzero mask, HasFlag compares the masked bits
    // against the flag.
    const unsigned long flag =
        m_altNoteFlag && StemDirection() != FinPIUtil::STEMDIR_UP ? m_altNoteFlag : m_noteFlag;
    // A flag of 0 passes every note, invalid ones included.
    return flag == 0 || note.HasFlag(flag, m_noteFlagMask);
}

tbool FinPINoteDetail::NoteNeedsFlag(const FinPINotePtr& note) const {
    if (!HasRecord()) {
        return 0;
    }
    // The buffer is only scratch space; the answer is whether LoadNoteData finds a record under
    // ExTag(0) that carries this note's ID.
    std::vector<unsigned char> buffer(static_cast<std::size_t>(DataSize()));
    return note.LoadNoteData(ExTag(0), buffer.data(), DataSize());
}

// Only records with this note's ID are counted: with records for notes 5, 7 and 5 and n = 1, note
// 5 succeeds at inci 2. A kind without a record succeeds only for n = 0, so callers that loop on n
// make exactly one pass.
tbool FinPINoteDetail::LoadForNote(const FinPINotePtr& note, short n) {
    if (!note.IsValidNote()) {
        Init(-1);
        return 0;
    }
    short found = 0;
    for (short inci = 0; LoadInci(inci); ++inci) {
        if (!HasRecord()) {
            return n == 0 ? 1 : 0;
        }
        // The post-increment compares the count of matches seen before this one, so the n-th match
        // succeeds.
        if (NoteID() == note.Note()->noteID && found++ == n) {
            return 1;
        }
    }
    return 0;
}

tbool FinPINoteDetail::LoadSameDetailForNote(const FinPINoteDetail& other, const FinPINotePtr& note) {
    Init(-1);
    if (!EntryHasFlag() || !NoteHasFlag(note) || !note.IsValidNote()) {
        return 0;
    }
    // The records walked belong to this note: other is matched as if it had been made for it, since the
    // note IDs of two entries need not agree.
    const std::unique_ptr<FinPINoteDetail> wanted = other.Clone();
    wanted->SetNoteID(note.Note()->noteID);
    // k walks the note's records in order and the first one IsSame accepts wins; with the base
    // IsSame, which compares note IDs, that is k = 0.
    for (short k = 0; LoadForNote(note, k); ++k) {
        if (IsSame(*wanted)) {
            return 1;
        }
    }
    return 0;
}

void FinPINoteDetail::ChangeNoteFlags(FinPINotePtr& note, unsigned long clear, unsigned long set) const {
    if (EXNOTE* record = note.Note()) {
        // Bits are cleared before they are set, so a bit in both clear and set ends up set.
        record->flags = static_cast<FLAG_32>((record->flags & ~clear) | set);
    }
}

// An empty loaded record is deleted. An empty unloaded one writes nothing, and only a flag-only
// kind goes on to set its flag. A non-empty record is stamped with the note's ID and committed
// before the flags change.
tbool FinPINoteDetail::CommitForNote(FinPINotePtr& note) {
    if (IsEmpty()) {
        if (IsLoaded()) {
            return DeleteForNote(note);
        }
        // No record is written: only a flag-only kind's flag means something without one.
        if (!m_flagOnly) {
            return 1;
        }
    } else {
        if (note.IsValidNote()) {
            SetNoteID(note.Note()->noteID);
        }
        if (!Commit(note)) {
            return 0;
        }
    }
    // Clears the mask and sets the flag for the stem side, then clears the opposite side's flag so
    // a note does not keep both. Without an alternate flag, NoteFlag(1) is 0 and the second call
    // changes nothing.
    ChangeNoteFlags(note, m_noteFlagMask, NoteFlag(0));
    ChangeNoteFlags(note, NoteFlag(1), 0);
    return 1;
}

tbool FinPINoteDetail::DeleteForNote(FinPINotePtr& note) {
    if (!Delete(note)) {
        return 0;
    }
    // The flag is touched only after the delete has succeeded.
    ClearNoteFlagsForNote(note);
    return 1;
}

void FinPINoteDetail::ClearNoteFlagsForNote(FinPINotePtr& note) const {
    // Another record with this note's ID may still exist, and then the flag stays.
    if (m_taggedNotesOnly || NoteNeedsFlag(note)) {
        return;
    }
    // Clears the mask and both flags together.
    ChangeNoteFlags(note, m_noteFlagMask | m_noteFlag | m_altNoteFlag, 0);
}

// Returns whether any note's flags actually changed, judged by comparing each note's flags before
// and after.
tbool FinPINoteDetail::ClearNoteFlags(FinPIEntryPtr& entry) const {
    if (m_taggedNotesOnly || entry.IsNull()) {
        return 0;
    }
    tbool changed = 0;
    // Slots the note cursor rejects (12 or more) come out invalid and are skipped.
    for (short n = 0; n < entry.Entry()->noteCount; ++n) {
        FinPINotePtr note = NoteOf(entry, n);
        if (!note.IsValidNote() || !NoteHasFlag(note)) {
            continue;
        }
        const FLAG_32 before = note.Note()->flags;
        ClearNoteFlagsForNote(note);
        changed = changed || note.Note()->flags != before;
    }
    return changed;
}

tbool FinPINoteDetail::IsSame(const FinPIEntryDetail& other) const {
    const auto* note = AsOwnKind<FinPINoteDetail>(
        other, "virtual tbool FinPINoteDetail::IsSame(const FinPIEntryDetail&) const");
    if (!note) {
        return 0;
    }
    return NoteID() == note->NoteID();
}

tbool FinPINoteDetail::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    // The note ID is saved before the base copy and restored after it, so the record stays tied to
    // this note whatever the base copies.
    const short noteID = NoteID();
    FinPIEntryDetail::CopyAttributes(other, keepIdentity);
    SetNoteID(noteID);
    return 1;
}

tbool FinPINoteDetail::IsEmpty() const {
    const auto* bytes = static_cast<const unsigned char*>(DataBuffer());
    // Starts after the two-byte note ID.
    for (long i = static_cast<long>(sizeof(twobyte)); i < DataSize(); ++i) {
        if (bytes[i] != 0) {
            return 0;
        }
    }
    return 1;
}

tbool FinPINoteDetail::IsDefaultAlteration(twobyte sizePercent) const {
    // Skips the note ID and the size word. For example, size 100 with every later byte 0 counts as
    // default, while size 80 does not.
    constexpr long kAfterSize = 2 * sizeof(twobyte);
    const auto* bytes = static_cast<const unsigned char*>(DataBuffer());
    for (long i = kAfterSize; i < DataSize(); ++i) {
        if (bytes[i] != 0) {
            return 0;
        }
    }
    return sizePercent == 0 || sizePercent == 100;
}

twobyte FinPINoteDetail::TargetFont(twobyte font, utwobyte flags, utwobyte fontApplies,
                                    const FinPINoteDetail& source) const {
    const FinPIDoc sourceDoc(source.EntryPtr().ID());
    // When flags & fontApplies is 0, font 0 is what gets translated.
    return FinPIDoc(EntryPtr().ID()).GetTargetFontID((flags & fontApplies) ? font : 0, sourceDoc);
}

// Returns -1 for an invalid or unflagged note, or when any of its records fails reference.IsSame;
// otherwise it returns the number of records. count is both the index loaded next and the result.
short FinPINoteDetail::MatchingRecordCount(const FinPINoteDetail& reference, const FinPINotePtr& note) {
    if (!note.IsValidNote() || !NoteHasFlag(note)) {
        return -1;
    }
    Init(-1);
    short count = 0;
    for (; LoadForNote(note, count); ++count) {
        if (!NoteHasFlag(note) || !reference.IsSame(*this)) {
            return -1;
        }
    }
    return count;
}

// Works on two clones, so the walk leaves this detail's loaded record alone. Note 0 sets the count
// and every later note must reach the same count: note 0 with one record and note 1 with none
// gives false.
tbool FinPINoteDetail::AreAllTheSame() const {
    if (EntryPtr().IsNull()) {
        return 0;
    }
    const std::unique_ptr<FinPINoteDetail> reference = Clone();
    const std::unique_ptr<FinPINoteDetail> walker = Clone();
    if (!reference->NoteHasFlag(NoteOf(EntryPtr(), 0))) {
        return 0;
    }
    const short count = walker->MatchingRecordCount(*reference, NoteOf(EntryPtr(), 0));
    if (count < 0) {
        return 0;
    }
    for (short n = 1; n < EntryPtr().Entry()->noteCount; ++n) {
        if (walker->MatchingRecordCount(*reference, NoteOf(EntryPtr(), n)) != count) {
            return 0;
        }
    }
    return 1;
}

tbool FinPINoteDetail::AnyNoteHasFlag() const {
    const EXENTRY* entry = EntryPtr().Entry();
    if (!entry || entry->noteCount <= 0) {
        return 0;
    }
    // NoteHasFlag read in place: a kind without a note flag passes every note, valid or not; a flag is
    // looked for only in the notes a note cursor reaches (the first twelve within the count).
    const unsigned long flag =
        m_altNoteFlag && StemDirection() != FinPIUtil::STEMDIR_UP ? m_altNoteFlag : m_noteFlag;
    if (flag == 0) {
        return 1;
    }
    // With a mask, the mask bits are compared against the flag, just as in HasFlag.
    const unsigned long tested = m_noteFlagMask ? m_noteFlagMask : flag;
    const short notes = std::min<short>(entry->noteCount, static_cast<short>(std::size(entry->notes)));
    for (short n = 0; n < notes; ++n) {
        if ((entry->notes[n].flags & tested) == flag) {
            return 1;
        }
    }
    return 0;
}

tbool FinPINoteDetail::CopiesNothing() const {
    // Only a kind that has records can copy nothing this way.
    return HasRecord() && !AnyNoteHasFlag() && !AnyRecordAt(0);
}

tbool FinPINoteDetail::HasAnythingToCopy() const {
    return EntryHasFlag() || (m_flagOnly && !m_taggedNotesOnly);
}

// The early returns of 1 mean there is nothing to do. 0 comes only from a source of the wrong kind
// or from a failed attribute copy or commit.
tbool FinPINoteDetail::CopyDetail(FinPIEntryDetail& source, FinPIEntryPtr& target, tbool createIfMissing,
                                  tbool, tbool, tbool* changed) {
    // A source of this detail's own class is of the kind without asking the class tree.
    auto* from =
        typeid(source) == typeid(*this)
            ? static_cast<FinPINoteDetail*>(&source)
            : AsOwnKind<FinPINoteDetail>(source,
                                         "virtual tbool FinPINoteDetail::CopyDetail(FinPIEntryDetail&, "
                                         "FinPIEntryPtr&, tbool, tbool, tbool, tbool*)");
    if (!from) {
        return 0;
    }
    if (!from->HasAnythingToCopy()) {
        return 1;
    }
    if (!createIfMissing && !EntryHasFlag()) {
        return 1;
    }
    if (target.IsNull() || from->EntryPtr().IsNull()) {
        return 1;
    }
    const short sourceNotes = from->EntryPtr().Entry()->noteCount;
    if (from->CopiesNothing()) {
        return 1;
    }
    // When every source note is alike, each target note copies from source note 0, so one source
    // note reaches all three notes of a three-note target. Otherwise target note n takes source
    // note n, and the copy ends at the first target note beyond the source's count.
    const tbool all = from->AreAllTheSame();
    for (short n = 0; n < target.Entry()->noteCount; ++n) {
        const short sourceSlot = all ? 0 : n;
        if (sourceSlot >= sourceNotes) {
            return 1;
        }
        const FinPINotePtr sourceNote = NoteOf(from->EntryPtr(), sourceSlot);
        FinPINotePtr targetNote = NoteOf(target, n);
        // A tagged-only kind skips target notes that lack the flag.
        if (m_taggedNotesOnly && !targetNote.HasFlag(NoteFlag(0), m_noteFlagMask)) {
            continue;
        }
        // k walks the source note's records. A flagged source note of a flag-only kind that has no
        // record still gets one pass, which commits an empty detail and so sets the flag, and then
        // the loop stops.
        for (short k = 0;; ++k) {
            const tbool held = from->LoadForNote(sourceNote, k);
            if (!held && (!m_flagOnly || !from->NoteHasFlag(sourceNote))) {
                break;
            }
            // keepIdentity is passed as found, so an existing target record keeps its identity.
            const tbool found = LoadSameDetailForNote(*from, targetNote);
            if (found || createIfMissing) {
                // A record that cannot be carried over (a cross-staff note with no staff at its distance)
                // fails the copy rather than being left out silently.
                if ((held && !CopyAttributes(*from, found)) || !CommitForNote(targetNote)) {
                    return 0;
                }
                // changed reports only records that were newly created, not updates to existing
                // ones.
                if (!found && changed) {
                    *changed = 1;
                }
            }
            if (!held) {
                break;
            }
        }
    }
    return 1;
}
