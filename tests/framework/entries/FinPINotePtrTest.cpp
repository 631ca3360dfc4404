/*
 * Tests the note cursor's bookkeeping: the neutral answers of a note slot past the chord, cursors
 * built from host pointers or from a loaded frame, per-note detail records kept under the entry,
 * notehead characters, and note equality. Each test builds measure 1 of staff 1 with SetFrame and
 * reaches notes through a cursor made from a note slot and an entry cursor. Writes are checked
 * against the current document: a cursor into a document that is not current writes nothing and
 * leaves an error.
 */
#include <gtest/gtest.h>

#include "EntriesTest.h"
#include "FinPINotePtr.h"

namespace {

class FinPINotePtrTest : public EntriesTest {};

// Slot 2 is past a two-note chord: every query answers false, null or -1 instead of reading past
// the notes, and equality with a valid note is false.
TEST_F(FinPINotePtrTest, AnInvalidNoteAnswersNeutralValues) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    const FinPINotePtr beyond(2, entry);
    EXPECT_FALSE(beyond.IsValidNote());
    EXPECT_EQ(beyond.Note(), nullptr);
    EXPECT_EQ(beyond.NoteSlotIndex(), -1);
    EXPECT_FALSE(beyond.HasFlag(0, 0));
    EXPECT_FALSE(beyond.IsEqual(FinPINotePtr(0, entry), 1));
    EXPECT_FALSE(beyond.IsUpper2nd());
    EXPECT_FALSE(beyond.IsNonAligned2nd(FinPIUtil::STEMDIR_UP));
}

// A cursor made from host pointers finds its slot by matching the note's ID: a copy with another
// ID, or no note, gives -1, and an entry whose number is not in the frame gives a null cursor. The
// frame here is borrowed, so the cursor does not own it.
TEST_F(FinPINotePtrTest, HostRecordsFindTheirNoteByItsID) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4})});
    const FinPITGFPtr frame(1, 1, 0, 0);
    EXTGF2005a* tgf = frame.TGF();
    ASSERT_NE(tgf, nullptr);
    EXENTRY* entry = &tgf->entries[0];
    const FinPINotePtr middle(&entry->notes[1], entry, tgf);
    EXPECT_EQ(middle.NoteSlotIndex(), 1);
    EXPECT_EQ(middle.Slot(), 0);
    EXPECT_FALSE(middle.OwnsTGF());
    EXNOTE stranger = entry->notes[1];
    stranger.noteID = 9;
    EXPECT_EQ(FinPINotePtr(&stranger, entry, tgf).NoteSlotIndex(), -1);
    EXPECT_EQ(FinPINotePtr(nullptr, entry, tgf).NoteSlotIndex(), -1);
    EXENTRY outside = *entry;
    outside.entryNumber = 0xFFFF;
    EXPECT_TRUE(FinPINotePtr(&entry->notes[0], &outside, tgf).IsNull());
}

// The last constructor argument lets the cursor take the loaded frame, which is why the test never
// frees the first one; slot 1's note slot 1 is step 2, shown by its harmLevel.
TEST_F(FinPINotePtrTest, ASlotOfALoadedFrameMakesACursorThatMayOwnIt) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024, {0, 2})});
    const FinPITGFPtr loader(1, 1, 0, 0);
    const FinPINotePtr owner(1, 1, loader.LoadTGF(0, 1, 1, 0, 0), 1);
    EXPECT_TRUE(owner.OwnsTGF());
    EXPECT_EQ(owner.Slot(), 1);
    EXPECT_EQ(owner.NoteSlotIndex(), 1);
    EXPECT_EQ(+owner.Note()->harmLevel, 2);
    // Outside the frame the cursor is null and the frame stays the caller's.
    EXTGF2005a* kept = loader.LoadTGF(0, 1, 1, 0, 0);
    EXPECT_TRUE(FinPINotePtr(0, 5, kept, 1).IsNull());
    loader.FreeTGF(kept);
}

// Records are found by the noteID they carry, not by their position: the upper note's record
// (noteID 2) is made first at inci 0, the lower's (noteID 1) at inci 1, and LastInci reports where
// each was found.
TEST_F(FinPINotePtrTest, NoteDataIsTheEntrysRecordCarryingTheNotesID) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    FinPINotePtr lower(0, entry);
    FinPINotePtr upper(1, entry);
    EDTCrossStaff record{};
    EXPECT_FALSE(upper.LoadNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    // Created for the upper note first, then for the lower one: each finds its own.
    record.staff = 5;
    ASSERT_TRUE(upper.LoadCreateNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    // The create call hands back a fresh record with the note's ID, not the caller's buffer: the 5
    // written before it reads back as 0.
    EXPECT_EQ(+record.noteID, 2);
    EXPECT_EQ(+record.staff, 0);
    ASSERT_TRUE(lower.LoadCreateNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    EXPECT_EQ(+record.noteID, 1);
    EXPECT_EQ(lower.LastInci(), 1);
    record.staff = 2;
    // Saved at inci 1, the lower note's own place, so the upper note's record at inci 0 is left
    // alone.
    ASSERT_TRUE(lower.SaveEntryDetail(EDTCrossStaff_TAG, 1, &record, sizeof record, 0x11000000));
    ASSERT_TRUE(upper.LoadCreateNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    EXPECT_EQ(+record.noteID, 2);
    EXPECT_EQ(upper.LastInci(), 0);
    ASSERT_TRUE(lower.LoadNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    EXPECT_EQ(+record.staff, 2);
    EXPECT_EQ(lower.LastInci(), 1);
}

// A note slot past the chord fails without an error; a valid note whose document is not current
// fails with one.
TEST_F(FinPINotePtrTest, NoteDataIsWrittenOnlyIntoTheCurrentDocument) {
    SetFrame(1, 1, 0, {Note(1024, {0})});
    FinPINotePtr note(0, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    FinPINotePtr beyond(1, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    EDTCrossStaff record{};
    EXPECT_FALSE(beyond.LoadCreateNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    EXPECT_EQ(Pending(), nullptr);
    const utwobyte other = NewDocument();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    EXPECT_FALSE(note.LoadCreateNoteData(EDTCrossStaff_TAG, &record, sizeof record));
    EXPECT_EQ(PendingText(), "Attempted to update a non-current document");
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    // Back in the first document nothing is found, so the refused create left no record.
    EXPECT_FALSE(note.LoadNoteData(EDTCrossStaff_TAG, &record, sizeof record));
}

// The notehead is kept as a per-note record; the lambda counts records by reading incis from 0
// until one is missing.
TEST_F(FinPINotePtrTest, TheNoteheadCharacterLivesInTheNotesAlteration) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    FinPINotePtr upper(1, entry);
    const FinPINotePtr lower(0, entry);
    const auto records = [&upper] {
        short count = 0;
        while (upper.LoadEntryDetail(EDTNoteheadMods2012_TAG, count, nullptr, 0, 0x11000000)) {
            ++count;
        }
        return count;
    };
    EXPECT_EQ(upper.GetNotehead(), 0);
    ASSERT_TRUE(upper.SetNoteheadTo(120));
    EXPECT_EQ(upper.GetNotehead(), 120);
    EXPECT_EQ(lower.GetNotehead(), 0);
    // Setting a notehead raises the entry's note-details flag.
    EXPECT_NE(upper.Entry()->flags & FX_ENTRY_NOTE_DETAILS, 0u);
    // A second character replaces the first in the same record; a negative one reads back as it was.
    ASSERT_TRUE(upper.SetNoteheadTo(-1));
    EXPECT_EQ(upper.GetNotehead(), -1);
    EXPECT_EQ(records(), 1);
    // Back to the default character, the alteration holds nothing and goes.
    ASSERT_TRUE(upper.SetNoteheadTo(0));
    EXPECT_EQ(upper.GetNotehead(), 0);
    EXPECT_EQ(records(), 0);
}

// An invalid note is refused silently; a valid note in a document that is not current is refused
// with an error, and the first document still answers 0 afterwards.
TEST_F(FinPINotePtrTest, NoteheadsOfAnInvalidNoteOrAnotherDocumentAreNotWritten) {
    SetFrame(1, 1, 0, {Note(1024, {0})});
    FinPINotePtr note(0, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    FinPINotePtr beyond(1, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    EXPECT_FALSE(beyond.SetNoteheadTo(120));
    EXPECT_EQ(beyond.GetNotehead(), 0);
    EXPECT_EQ(Pending(), nullptr);
    const utwobyte other = NewDocument();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    EXPECT_FALSE(note.SetNoteheadTo(120));
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    EXPECT_EQ(note.GetNotehead(), 0);
}

// The second entry's upper note adds a tie start; the last argument 1 lets that difference pass,
// while different steps (0 against 2) still fail.
TEST_F(FinPINotePtrTest, EqualNotesShareStepAlterationAndTieFlags) {
    EXENTRY first = Note(1024, {0, 2});
    EXENTRY second = Note(1024, {0, 2});
    second.notes[1].flags = FX_NOTE_TIE_START;
    SetFrame(1, 1, 0, {first, second});
    const FinPITGFPtr frame(1, 1, 0, 0);
    const FinPIEntryPtr a(0, frame);
    const FinPIEntryPtr b(1, frame);
    EXPECT_TRUE(FinPINotePtr(0, a).IsEqual(FinPINotePtr(0, b), 0));
    EXPECT_FALSE(FinPINotePtr(1, a).IsEqual(FinPINotePtr(1, b), 0));
    EXPECT_TRUE(FinPINotePtr(1, a).IsEqual(FinPINotePtr(1, b), 1));
    EXPECT_FALSE(FinPINotePtr(0, a).IsEqual(FinPINotePtr(1, b), 1));
}

}  // namespace
