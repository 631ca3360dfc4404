// An entry detail that belongs to one note of its entry: a cross-staff note, an accidental or notehead
// alteration, a tie or dot alteration, a percussion note code. Its record starts with the ID of the note
// it belongs to, and the note may carry a bit in its flags that announces it (a tie, a cross-staff note).
// The detail finds, commits, deletes and copies such records note by note and keeps the note flags in
// step: a flag announcing a record is set only where the record exists, except for a flag-only kind,
// whose flag means something by itself (a tie without alterations).
//
// Note cursors that the detail makes for an entry borrow the entry's frame, so that flag changes reach
// the frame the caller saves.
#pragma once

#include <memory>

#include "FinPIEntryDetail.h"
#include "FinPINotePtr.h"

class FinPINoteDetail : public FinPIEntryDetail {
public:
    FinPINoteDetail(const FinPIEntryPtr& entry, unsigned long version, unsigned long tag, short inci,
                    unsigned long entryFlag, short secondWord, unsigned long noteFlag, short taggedNotesOnly,
                    short flagOnly, unsigned long altTag, unsigned long altEntryFlag, unsigned long flagMask,
                    unsigned long altNoteFlag, unsigned long noteFlagMask);
    FinPINoteDetail(const FinPINoteDetail&) = default;
    FinPINoteDetail& operator=(const FinPINoteDetail&) = default;
    virtual ~FinPINoteDetail() = default;

    // The same note: equal note IDs.
    tbool IsSame(const FinPIEntryDetail& other) const override;
    // Copies other's record but keeps this record's note ID.
    tbool CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) override;
    // Every record byte after the note ID is 0.
    tbool IsEmpty() const override;
    // A flag-only kind has something to copy without the entry's flag too, its note flags meaning something
    // by themselves, unless it copies onto tagged notes only.
    tbool HasAnythingToCopy() const override;
    // No note carries the flag and no record of the kind is stored: every note finds its records from
    // inci 0 on and, without its flag, copies nothing when none loads.
    tbool CopiesNothing() const override;
    tbool CopyDetail(FinPIEntryDetail& source, FinPIEntryPtr& target, tbool createIfMissing,
                     tbool sameEntryType, tbool copyAsNew, tbool* changed) override;
    tbool ClearNoteFlags(FinPIEntryPtr& entry) const override;
    // A copy of this detail on the heap, of its own class.
    virtual std::unique_ptr<FinPINoteDetail> Clone() const = 0;

    // The note ID at the start of the record; 0 for a kind without one.
    short NoteID() const;
    void SetNoteID(short noteID);
    // The note flag for the stem direction (other = 0) or the opposite one, as EntryFlag chooses.
    unsigned long NoteFlag(short other) const;
    // Whether the note carries the kind's note flag; every note passes a kind without one.
    tbool NoteHasFlag(const FinPINotePtr& note) const;
    // Whether any note of the entry passes NoteHasFlag.
    tbool AnyNoteHasFlag() const;
    // Whether a record of the kind for the note exists.
    tbool NoteNeedsFlag(const FinPINotePtr& note) const;
    // Loads the n-th record (from 0) of the note.
    tbool LoadForNote(const FinPINotePtr& note, short n);
    // The first record of the note that IsSame other, other taken as if it were made for this note.
    tbool LoadSameDetailForNote(const FinPINoteDetail& other, const FinPINotePtr& note);
    // Writes the held record for the note (deleting it when empty) and sets the note's flag.
    tbool CommitForNote(FinPINotePtr& note);
    tbool DeleteForNote(FinPINotePtr& note);
    // Clears the note's flag unless a record still announces it, or the kind never clears note flags.
    void ClearNoteFlagsForNote(FinPINotePtr& note) const;
    // Whether every note of the entry carries the flag and the same records as note 0.
    tbool AreAllTheSame() const;

    tbool TaggedNotesOnly() const { return m_taggedNotesOnly; }
    tbool FlagOnly() const { return m_flagOnly; }

protected:
    // For a kind whose note flag depends on the record it is made for.
    void SetNoteFlag(unsigned long noteFlag) { m_noteFlag = noteFlag; }
    // A note cursor on note slot n of entry that shares entry's frame.
    static FinPINotePtr NoteOf(const FinPIEntryPtr& entry, short n);
    // For alterations with a size percentage after the note ID: empty when the size is the default (0 or
    // 100) and every byte after it is 0.
    tbool IsDefaultAlteration(twobyte sizePercent) const;
    // An alteration's font in this detail's document: source's font when source's flags make it apply,
    // else 0, translated from source's document.
    twobyte TargetFont(twobyte font, utwobyte flags, utwobyte fontApplies,
                       const FinPINoteDetail& source) const;

private:
    // The number of records of the note under the tests of AreAllTheSame; -1 when one fails them.
    short MatchingRecordCount(const FinPINoteDetail& reference, const FinPINotePtr& note);
    void ChangeNoteFlags(FinPINotePtr& note, unsigned long clear, unsigned long set) const;

    unsigned long m_noteFlag;
    unsigned long m_altNoteFlag;
    unsigned long m_noteFlagMask;
    short m_taggedNotesOnly;
    short m_flagOnly;
};
