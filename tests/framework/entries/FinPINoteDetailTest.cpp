/*
 * Exercises the note-level detail kinds (tie starts, cross-staff notes, accidental and notehead
 * alterations, percussion codes, dot alterations) against frames built and loaded through the
 * DetailsTest fixture. Each test attaches records to an entry slot, binds a detail to an entry
 * cursor, then loads, commits, deletes, copies or clears it for a note. It then reads back the
 * stored records together with the entry flags and note flags that announce them. Records are tied
 * to notes by note ID rather than by position. Copies take a source detail and a target cursor,
 * and a reused tbool reports whether anything changed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ArticulationRecords.h"
#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIAccidentalMods.h"
#include "FinPICrossStaff.h"
#include "FinPIDotAlts.h"
#include "FinPIHostVersion.h"
#include "FinPINoteheadMods.h"
#include "FinPIPercNoteCode.h"
#include "FinPITieEndRaw.h"
#include "FinPITieStartRaw.h"

namespace {

using case_names::PrintTo;

// Only the note ID and the horizontal start are set; the rest of the tie record stays zeroed, so a
// copied record can be recognised by its startH alone.
EDTTieMods TieFor(twobyte noteID, twobyte startH) {
    EDTTieMods record{};
    record.noteID = noteID;
    record.startH = startH;
    return record;
}

// Every other field stays zeroed, so the size is what tells one attached accidental record from
// another.
EDTAccidentalMods2012 AccidentalFor(twobyte noteID, twobyte sizePercent) {
    EDTAccidentalMods2012 record{};
    record.noteID = noteID;
    record.sizePercent = sizePercent;
    return record;
}

// An entry with the given note IDs, lowest first.
EXENTRY ChordWithIDs(std::initializer_list<twobyte> ids, FLAG_32 flags = 0, FLAG_32 noteFlags = 0) {
    // The entry starts without notes, and each ID is appended after it. harmLevel uses the count
    // after it is incremented, so the notes get levels 2, 4, 6 and so on in list order.
    EXENTRY entry = EntriesTest::Note(1024, {}, flags);
    for (const twobyte id : ids) {
        EXNOTE& note = entry.notes[entry.noteCount++];
        note.harmLevel = static_cast<twobyte>(2 * entry.noteCount);
        note.noteID = id;
        note.flags = noteFlags;
    }
    return entry;
}

// Also serves as the base of the tie-copy parameterised suite, which reuses NoteAt and Stored.
class FinPINoteDetailTest : public DetailsTest {
protected:
    // An error keeps the start of the failing function's name, as much as it holds.
    static std::string Stored(const std::string& function) { return function.substr(0, 49); }
    // The note index counts within the entry at that slot, not a note ID. In a Note(1024, {0, 4})
    // entry, index 1 is the note whose ID is 2.
    FinPINotePtr NoteAt(short slot, short note) const { return FinPINotePtr(note, At(slot)); }
};

// The entry's second note (index 1) carries ID 2, so the committed record names note 2. Only that
// note gets the tie flag, while the entry gets the special-alterations flag that announces the
// record.
TEST_F(FinPINoteDetailTest, CommitForANoteWritesItsIDAndSetsEntryAndNoteFlags) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4})});
    Load();
    FinPINotePtr note = NoteAt(0, 1);
    FinPITieStartRaw tie(At(0), -1, 0);
    tie.startH = 24;
    ASSERT_TRUE(tie.CommitForNote(note));
    const auto records = Records<EDTTieMods>(0, kTieStartTag);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].noteID, 2);
    EXPECT_EQ(records[0].startH, 24);
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, FX_ENTRY_SPECIAL_ALTS);
    EXPECT_EQ(NoteFlags(0, 1), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(0, 0), 0u);

    // Deleting the only record must undo all three marks: the record itself, the entry flag and
    // the note flag.
    ASSERT_TRUE(tie.DeleteForNote(note));
    EXPECT_EQ(Count(0, kTieStartTag), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, 0u);
    EXPECT_EQ(NoteFlags(0, 1), 0u);
}

// Notes {0, 2, 4} carry IDs 1, 2 and 3. Two records name ID 3 and one names ID 1, so the
// occurrence index given to LoadForNote counts only records for that note's ID.
TEST_F(FinPINoteDetailTest, RecordsAreFoundNoteByNote) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4}, FX_ENTRY_SPECIAL_ALTS)});
    Load();
    Attach(0, kTieStartTag, TieFor(3, 10));
    Attach(0, kTieStartTag, TieFor(1, 11));
    Attach(0, kTieStartTag, TieFor(3, 12));
    FinPITieStartRaw tie(At(0), -1, 0);
    ASSERT_TRUE(tie.LoadForNote(NoteAt(0, 2), 1));
    EXPECT_EQ(tie.startH, 12);
    // Inci counts every record in the order attached (0, 1, 2), so the second record for ID 3 is
    // the third overall.
    EXPECT_EQ(tie.Inci(), 2);
    ASSERT_TRUE(tie.LoadForNote(NoteAt(0, 0), 0));
    EXPECT_EQ(tie.startH, 11);
    // ID 1 has just one record, index 1 (ID 2) has none, and index 5 is past the last note: each
    // fails to load.
    EXPECT_FALSE(tie.LoadForNote(NoteAt(0, 0), 1));
    EXPECT_FALSE(tie.LoadForNote(NoteAt(0, 1), 0));
    EXPECT_FALSE(tie.LoadForNote(NoteAt(0, 5), 0));
    EXPECT_TRUE(tie.NoteNeedsFlag(NoteAt(0, 2)));
    EXPECT_FALSE(tie.NoteNeedsFlag(NoteAt(0, 1)));
}

// A cross-staff commit with nothing set leaves every flag clear. A tie commit with nothing set
// still flags the note, because a tie needs no record; it writes none and so raises no entry flag.
TEST_F(FinPINoteDetailTest, AnEmptyCommitSetsAFlagOnlyForAFlagOnlyKind) {
    SetFrame(1, 1, 0, {Note(1024, {0})});
    Load();
    FinPINotePtr note = NoteAt(0, 0);
    FinPICrossStaff crossStaff(At(0), -1, 0);
    EXPECT_TRUE(crossStaff.CommitForNote(note));
    EXPECT_EQ(NoteFlags(0, 0), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_CROSS_STAFF, 0u);

    FinPITieStartRaw tie(At(0), -1, 0);
    EXPECT_TRUE(tie.CommitForNote(note));
    EXPECT_EQ(NoteFlags(0, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(Count(0, kTieStartTag), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, 0u);
}

// The source ties both notes without records, which makes all its notes the same. The copy
// therefore only sets note flags on the target.
TEST_F(FinPINoteDetailTest, FlagOnlyCopyTiesEveryTargetNoteWithoutRecords) {
    SetFrame(1, 1, 0, {ChordWithIDs({1, 2}, 0, FX_NOTE_TIE_START), ChordWithIDs({1, 2})});
    Load();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPITieStartRaw from(source, -1, 0);
    EXPECT_TRUE(from.AreAllTheSame());
    tbool changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(NoteFlags(1, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(1, 1), FX_NOTE_TIE_START);
    EXPECT_EQ(Count(1, kTieStartTag), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_SPECIAL_ALTS, 0u);
}

// A third constructor argument of 1 makes the copy touch only tagged notes. With none tagged, the
// target keeps its untied notes and no change is reported.
TEST_F(FinPINoteDetailTest, TaggedNotesOnlyCopyLeavesUntiedNotesAlone) {
    SetFrame(1, 1, 0, {ChordWithIDs({1, 2}, 0, FX_NOTE_TIE_START), ChordWithIDs({1, 2})});
    Load();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPITieStartRaw from(source, -1, 1);
    tbool changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 1).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(NoteFlags(1, 0), 0u);
    EXPECT_EQ(NoteFlags(1, 1), 0u);
}

// A tie copy from a two-note chord (note IDs 1 and 2) onto an untied one: what the source's note flags and
// its record, if any, make of the target. A record may stand without any flag announcing it.
struct TieCopyCase {
    // Names the instance through CaseLabel in the test output.
    const char* label;
    FLAG_32 firstNoteFlags;
    FLAG_32 secondNoteFlags;
    // Entry slot 0 holds the source chord and slot 1 the target chord, both with notes of IDs 1
    // and 2.
    twobyte recordNoteID;  // the source's one record is for this note; 0 for none
    FLAG_32 expectedFirst;
    FLAG_32 expectedSecond;
    // How many tie records the target must hold after the copy; each of them must repeat the
    // source's note ID and startH 7.
    std::size_t expectedRecords;
};

class FinPITieCopyTest : public FinPINoteDetailTest, public ::testing::WithParamInterface<TieCopyCase> {};

// Each case builds its own source flags and record, so the cases share no state beyond the
// fixture.
TEST_P(FinPITieCopyTest, OnlyWhatTheSourceTiesReachesTheTarget) {
    const TieCopyCase& c = GetParam();
    EXENTRY source = ChordWithIDs({1, 2});
    source.notes[0].flags = c.firstNoteFlags;
    source.notes[1].flags = c.secondNoteFlags;
    SetFrame(1, 1, 0, {source, ChordWithIDs({1, 2})});
    Load();
    if (c.recordNoteID != 0) {
        // Attached after Load, so the record exists in storage while the source entry carries no
        // special-alterations flag.
        Attach(0, kTieStartTag, TieFor(c.recordNoteID, 7));
    }
    FinPIEntryPtr target = At(1);
    FinPITieStartRaw from(At(0), -1, 0);
    tbool changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    // A change is reported exactly when some target note ends up flagged.
    EXPECT_EQ(changed != 0, c.expectedFirst != 0 || c.expectedSecond != 0);
    EXPECT_EQ(NoteFlags(1, 0), c.expectedFirst);
    EXPECT_EQ(NoteFlags(1, 1), c.expectedSecond);
    const auto records = Records<EDTTieMods>(1, kTieStartTag);
    ASSERT_EQ(records.size(), c.expectedRecords);
    for (const EDTTieMods& record : records) {
        EXPECT_EQ(record.noteID, c.recordNoteID);
        EXPECT_EQ(record.startH, 7);
    }
}

// The last two cases show a record with no flag anywhere still ties the note it names on the
// target, and its record is copied too.
INSTANTIATE_TEST_SUITE_P(
    Sources, FinPITieCopyTest,
    ::testing::Values(TieCopyCase{"NothingTied", 0, 0, 0, 0, 0, 0},
                      TieCopyCase{"SecondNoteFlaggedAlone", 0, FX_NOTE_TIE_START, 0, 0, FX_NOTE_TIE_START, 0},
                      TieCopyCase{"RecordWithoutAnyFlag", 0, 0, 2, 0, FX_NOTE_TIE_START, 1},
                      TieCopyCase{"RecordOfTheFirstNoteWithoutAnyFlag", 0, 0, 1, FX_NOTE_TIE_START, 0, 1}),
    CaseLabel);

// Whether the source has anything is asked at each copy: a record written between two copies is copied
// by the second.
TEST_F(FinPINoteDetailTest, ARecordWrittenBetweenTwoCopiesIsCopiedByTheSecond) {
    // Neither chord is tied at first, so the first copy has nothing to carry over.
    SetFrame(1, 1, 0, {ChordWithIDs({1, 2}), ChordWithIDs({1, 2})});
    Load();
    FinPIEntryPtr target = At(1);
    tbool changed = 0;
    FinPITieStartRaw first(At(0), -1, 0);
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(first, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Count(1, kTieStartTag), 0u);

    // Attached only after the first copy; a new source detail over the same entry then finds it.
    Attach(0, kTieStartTag, TieFor(2, 9));
    FinPITieStartRaw second(At(0), -1, 0);
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(second, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    const auto records = Records<EDTTieMods>(1, kTieStartTag);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].noteID, 2);
    EXPECT_EQ(records[0].startH, 9);
    EXPECT_EQ(NoteFlags(1, 1), FX_NOTE_TIE_START);
}

// The source has two notes (IDs 1 and 2) and the target three. Records follow the notes in order,
// and the target's third note gets nothing.
TEST_F(FinPINoteDetailTest, CopyGoesNoteByNoteAndLeavesExtraTargetNotesAlone) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4}, FX_ENTRY_NOTE_DETAILS), Note(1024, {0, 2, 4})});
    Load();
    Attach(0, EDTAccidentalMods2012_TAG, AccidentalFor(1, 80));
    Attach(0, EDTAccidentalMods2012_TAG, AccidentalFor(2, 120));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPIAccidentalMods from(source, -1, 0);
    // The two records differ in size, so the notes are not all the same and the copy has to go
    // note by note.
    EXPECT_FALSE(from.AreAllTheSame());
    tbool changed = 0;
    ASSERT_TRUE(FinPIAccidentalMods(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    const auto records = Records<EDTAccidentalMods2012>(1, EDTAccidentalMods2012_TAG);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].noteID, 1);
    EXPECT_EQ(records[0].sizePercent, 80);
    EXPECT_EQ(records[1].noteID, 2);
    EXPECT_EQ(records[1].sizePercent, 120);
    EXPECT_EQ(Flags(1) & FX_ENTRY_NOTE_DETAILS, FX_ENTRY_NOTE_DETAILS);
}

// The target's notes have IDs 5 and 6, so the source record for note 1 lands on the target's first
// note under ID 5.
TEST_F(FinPINoteDetailTest, CopyFindsTheTargetNotesRecordByTheTargetNotesID) {
    SetFrame(1, 1, 0,
             {ChordWithIDs({1, 2}, FX_ENTRY_NOTE_DETAILS), ChordWithIDs({5, 6}, FX_ENTRY_NOTE_DETAILS)});
    Load();
    Attach(0, EDTAccidentalMods2012_TAG, AccidentalFor(1, 80));
    Attach(1, EDTAccidentalMods2012_TAG, AccidentalFor(5, 150));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPIAccidentalMods from(source, -1, 0);
    tbool changed = 0;
    // The target already has a record for ID 5. It is overwritten with size 80 rather than added
    // to, and with these arguments no change is reported.
    ASSERT_TRUE(FinPIAccidentalMods(target, -1, 0).CopyDetail(from, target, 0, 1, 0, &changed));
    EXPECT_FALSE(changed);
    const auto records = Records<EDTAccidentalMods2012>(1, EDTAccidentalMods2012_TAG);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].noteID, 5);
    EXPECT_EQ(records[0].sizePercent, 80);
}

// Entries 0 and 1 flag both notes and hold a record for note 2. Entry 2 flags its note with no
// record at all.
TEST_F(FinPINoteDetailTest, ClearingTieStartsRemovesTiesUnlessTaggedNotesOnly) {
    SetFrame(1, 1, 0,
             {ChordWithIDs({1, 2}, FX_ENTRY_SPECIAL_ALTS, FX_NOTE_TIE_START),
              ChordWithIDs({1, 2}, FX_ENTRY_SPECIAL_ALTS, FX_NOTE_TIE_START),
              ChordWithIDs({1}, 0, FX_NOTE_TIE_START)});
    Load();
    for (const short slot : {0, 1}) {
        Attach(slot, kTieStartTag, TieFor(2, 30));
    }
    FinPIEntryPtr kept = At(0);
    tbool changed = 0;
    // Clearing tagged notes only removes the records but keeps both note flags.
    ASSERT_TRUE(FinPITieStartRaw(kept, -1, 1).ClearDetail(kept, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Count(0, kTieStartTag), 0u);
    EXPECT_EQ(NoteFlags(0, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(0, 1), FX_NOTE_TIE_START);

    for (const short slot : {1, 2}) {
        FinPIEntryPtr entry = At(slot);
        changed = 0;
        // A full clear removes records, note flags and the entry flag. Entry 2 still reports a
        // change, since it only had a note flag to clear.
        ASSERT_TRUE(FinPITieStartRaw(entry, -1, 0).ClearDetail(entry, &changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(Count(slot, kTieStartTag), 0u);
        EXPECT_EQ(NoteFlags(slot, 0), 0u);
        EXPECT_EQ(Flags(slot) & FX_ENTRY_SPECIAL_ALTS, 0u);
    }
    EXPECT_EQ(NoteFlags(1, 1), 0u);

    // Nothing left to clear: no change is reported.
    FinPIEntryPtr cleared = At(2);
    changed = 0;
    // Entry 2 was cleared above, so this is the empty case and no change is reported.
    ASSERT_TRUE(FinPITieStartRaw(cleared, -1, 0).ClearDetail(cleared, &changed));
    EXPECT_FALSE(changed);
}

TEST_F(FinPINoteDetailTest, ClearingReportsAChangeOnlyWhereANoteFlagChanged) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4}), ChordWithIDs({1, 2}, FX_ENTRY_SPECIAL_ALTS, FX_NOTE_TIE_START)});
    Load();
    // Accidental alterations announce themselves on no note: an entry without any has nothing to clear.
    FinPIEntryPtr plain = At(0);
    tbool changed = 0;
    ASSERT_TRUE(FinPIAccidentalMods(plain, -1, 0).ClearDetail(plain, &changed));
    EXPECT_FALSE(changed);
    // Ties whose alterations are still there keep their flags.
    Attach(1, kTieStartTag, TieFor(1, 5));
    Attach(1, kTieStartTag, TieFor(2, 6));
    FinPIEntryPtr tied = At(1);
    // Both flagged notes still have their records, so no note flag is cleared and false is
    // returned.
    EXPECT_FALSE(FinPITieStartRaw(tied, -1, 0).ClearNoteFlags(tied));
    EXPECT_EQ(NoteFlags(1, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(1, 1), FX_NOTE_TIE_START);
}

// Here the cursors are built with their own frames instead of the fixture's loaded frame.
TEST_F(FinPINoteDetailTest, CopyAndClearChangeTheNotesInTheCallersOwnFrame) {
    SetFrame(1, 1, 0, {ChordWithIDs({1, 2}, 0, FX_NOTE_TIE_START), ChordWithIDs({1, 2})});
    Load();
    FinPITieStartRaw from(At(0), -1, 0);
    // Cursors that own their frames: only they hold what the copy and the clear change.
    FinPIEntryPtr target(1, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_TRUE(target.OwnsTGF());
    tbool changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    // The change is read through the cursor's own entry, because only that frame holds it.
    EXPECT_EQ(+target.Entry()->notes[0].flags, FX_NOTE_TIE_START);
    EXPECT_EQ(+target.Entry()->notes[1].flags, FX_NOTE_TIE_START);

    FinPIEntryPtr cleared(0, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_TRUE(cleared.OwnsTGF());
    changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(cleared, -1, 0).ClearDetail(cleared, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(+cleared.Entry()->notes[0].flags, 0u);
    EXPECT_EQ(+cleared.Entry()->notes[1].flags, 0u);
}

// One tied note is all the same by itself, so its flag goes onto each of the target's three notes
// and no record is written.
TEST_F(FinPINoteDetailTest, ATiedSingleNoteTiesEveryNoteOfATargetChord) {
    SetFrame(1, 1, 0, {ChordWithIDs({1}, 0, FX_NOTE_TIE_START), ChordWithIDs({4, 5, 6})});
    Load();
    FinPITieStartRaw from(At(0), -1, 0);
    ASSERT_TRUE(from.AreAllTheSame());
    FinPIEntryPtr target = At(1);
    tbool changed = 0;
    ASSERT_TRUE(FinPITieStartRaw(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    for (const short n : {0, 1, 2}) {
        EXPECT_EQ(NoteFlags(1, n), FX_NOTE_TIE_START) << n;
    }
    EXPECT_EQ(Count(1, kTieStartTag), 0u);
}

// The percussion code for note 2 is also announced by the note-details flag. Clearing accidentals
// must therefore keep the flag while the code remains.
TEST_F(FinPINoteDetailTest, APercussionCodeKeepsTheNoteDetailsFlagAfterTheLastAlterationGoes) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4}, FX_ENTRY_NOTE_DETAILS)});
    Load();
    Attach(0, EDTAccidentalMods2012_TAG, AccidentalFor(1, 80));
    EDTPercNoteCode code{};
    code.noteID = 2;
    code.code = 42;
    Attach(0, EDTPercNoteCode_TAG, code, EDTPercNoteCode_VERSION);
    FinPIEntryPtr entry = At(0);
    tbool changed = 0;
    ASSERT_TRUE(FinPIAccidentalMods(entry, -1, 0).ClearDetail(entry, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Count(0, EDTAccidentalMods2012_TAG), 0u);
    EXPECT_EQ(Records<EDTPercNoteCode>(0, EDTPercNoteCode_TAG, EDTPercNoteCode_VERSION).size(), 1u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, FX_ENTRY_NOTE_DETAILS);
    // With the code, the last record the flag announces, the flag goes.
    FinPINotePtr note = NoteAt(0, 1);
    FinPIPercNoteCode percussion(At(0), -1, 0);
    ASSERT_TRUE(percussion.LoadForNote(note, 0));
    ASSERT_TRUE(percussion.DeleteForNote(note));
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, 0u);
}

// The notehead record is attached at version 0x06000000. The note's tie-end flag is set straight
// on the loaded frame to check that the commit leaves unrelated note flags alone.
TEST_F(FinPINoteDetailTest, AnEmptyLoadedNoteheadAlterationIsDeletedAndTheFlagGoesWithTheLast) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4}, FX_ENTRY_NOTE_DETAILS)});
    Load();
    EDTNoteheadMods2012 notehead{};
    notehead.noteID = 2;
    notehead.sizePercent = 100;
    notehead.character = 'x';
    Attach(0, EDTNoteheadMods2012_TAG, notehead, 0x06000000);
    m_frame.TGF()->entries[0].notes[1].flags = FX_NOTE_TIE_END;
    FinPINotePtr note = NoteAt(0, 1);
    FinPINoteheadMods detail(At(0), -1, 0);
    ASSERT_TRUE(detail.LoadForNote(note, 0));
    EXPECT_FALSE(detail.IsEmpty());
    // Removing the only content makes the alteration empty. Committing it then deletes the record
    // rather than writing an empty one.
    detail.SetNoteheadCharTo(0);
    EXPECT_TRUE(detail.IsEmpty());
    ASSERT_TRUE(detail.CommitForNote(note));
    EXPECT_EQ(Count(0, EDTNoteheadMods2012_TAG), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, 0u);
    EXPECT_EQ(NoteFlags(0, 1), FX_NOTE_TIE_END);
}

// An alteration counts as empty at size 100 or 0 when nothing else is set. Size 90 or a nonzero
// font makes it non-empty, while setting the note ID does not.
TEST_F(FinPINoteDetailTest, AlterationsStartAtFullSizeAndCountFullSizeAsEmpty) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPIAccidentalMods accidental(At(0), -1, 0);
    FinPINoteheadMods notehead(At(0), -1, 0);
    EXPECT_EQ(accidental.sizePercent, 100);
    EXPECT_EQ(notehead.sizePercent, 100);
    EXPECT_TRUE(accidental.IsEmpty());
    accidental.SetNoteID(1);
    EXPECT_TRUE(accidental.IsEmpty());
    accidental.sizePercent = 0;
    EXPECT_TRUE(accidental.IsEmpty());
    accidental.sizePercent = 90;
    EXPECT_FALSE(accidental.IsEmpty());
    notehead.font = 3;
    EXPECT_FALSE(notehead.IsEmpty());
}

// Negative characters are sign-extended into all 32 bits. Reading one back keeps only the low 16
// bits as a short, so 0x0001F0A0 reads as the short of 0xF0A0.
TEST_F(FinPINoteDetailTest, NoteheadCharactersAreStoredSignExtended) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPINoteheadMods detail(At(0), -1, 0);
    detail.SetNoteheadCharTo(-1);
    EXPECT_EQ(static_cast<ufourbyte>(detail.character), 0xFFFFFFFFu);
    EXPECT_EQ(detail.GetNoteheadChar(), -1);
    detail.character = 0x0001F0A0;
    EXPECT_EQ(detail.GetNoteheadChar(), static_cast<short>(0xF0A0));
}

// Each refusal leaves a pending error naming the function, truncated as Stored does. IsSame and
// CopyDetail report the failed downcast as their text.
TEST_F(FinPINoteDetailTest, NoteOperationsRefuseDetailsOfAnotherKind) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    Articulation articulation(At(0), -1);
    FinPITieStartRaw tie(At(0), -1, 0);
    EXPECT_FALSE(tie.IsSame(articulation));
    EXPECT_EQ(PendingFunction(),
              Stored("virtual tbool FinPINoteDetail::IsSame(const FinPIEntryDetail&) const"));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    FinPIEntryPtr target = At(0);
    EXPECT_FALSE(tie.CopyDetail(articulation, target, 1, 1, 0, nullptr));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    FinPIAccidentalMods accidental(At(0), -1, 0);
    EXPECT_FALSE(accidental.CopyAttributes(tie, 0));
    EXPECT_EQ(PendingFunction(),
              Stored("virtual tbool FinPIAccidentalMods::CopyAttributes(const FinPIEntryDetail&, tbool)"));
    ClearPending();
}

// Cloning through the base pointer must keep the concrete kind, the note ID, the staff, the
// tagged-notes setting and the entry.
TEST_F(FinPINoteDetailTest, ClonesCopyTheRecordAndTheKind) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPICrossStaff detail(At(0), -1, 1);
    detail.SetNoteID(4);
    detail.staff = 2;
    const std::unique_ptr<FinPINoteDetail> copy = detail.Clone();
    const auto* crossStaff = dynamic_cast<const FinPICrossStaff*>(copy.get());
    ASSERT_NE(crossStaff, nullptr);
    EXPECT_EQ(crossStaff->NoteID(), 4);
    EXPECT_EQ(crossStaff->staff, 2);
    EXPECT_TRUE(crossStaff->TaggedNotesOnly());
    EXPECT_EQ(crossStaff->EntryPtr().EntryNumber(), detail.EntryPtr().EntryNumber());
}

// A percussion code commit flags note details on the entry and names note 1 in its record. A dot
// alteration raises the special-alterations flag but no note flag, and deleting it drops that flag
// again.
TEST_F(FinPINoteDetailTest, PercussionCodesAndDotsAnnounceThemselvesOnTheEntry) {
    SetFrame(1, 1, 0, {Note(1024, {0, 4})});
    Load();
    FinPINotePtr note = NoteAt(0, 0);
    FinPIPercNoteCode code(At(0), -1, 0);
    code.code = 42;
    ASSERT_TRUE(code.CommitForNote(note));
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, FX_ENTRY_NOTE_DETAILS);
    const auto codes = Records<EDTPercNoteCode>(0, EDTPercNoteCode_TAG, EDTPercNoteCode_VERSION);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].noteID, 1);
    EXPECT_EQ(codes[0].code, 42);
    EXPECT_EQ(code.Version(), 0x0F000000u);

    FinPINotePtr upper = NoteAt(0, 1);
    FinPIDotAlts dot(At(0), -1, 0);
    dot.words2[0] = 6;
    ASSERT_TRUE(dot.CommitForNote(upper));
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, FX_ENTRY_SPECIAL_ALTS);
    EXPECT_EQ(NoteFlags(0, 1), 0u);
    ASSERT_TRUE(dot.DeleteForNote(upper));
    EXPECT_EQ(Flags(0) & FX_ENTRY_SPECIAL_ALTS, 0u);
}

// One case for the cross-document notehead font copy.
struct FontCopyCase {
    const char* label;
    // Written to FinPIHostVersion::value before the copy.
    ufourbyte hostVersion;
    // Set on both sources, the notehead and the accidental alteration. A nonzero value makes the
    // font apply.
    utwobyte flags;
    // The notehead font expected on the target. The accidental's expected font depends on flags
    // alone.
    twobyte font;
};

class FinPINoteheadFontTest : public DetailsTest, public ::testing::WithParamInterface<FontCopyCase> {};

// Font 999 has no name in a new document, so between two documents it translates to 0.
TEST_P(FinPINoteheadFontTest, AFontIsTranslatedIntoTheTargetDocumentWhereItApplies) {
    const FontCopyCase& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024)});
    FinPINoteheadMods source(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)), -1, 0);
    FinPIAccidentalMods accidentalSource(source.EntryPtr(), -1, 0);
    source.font = accidentalSource.font = 999;
    source.flags = accidentalSource.flags = c.flags;
    // Replaces the fixture's document, so the frame set and loaded next belongs to the target
    // document.
    m_doc = NewDocument(2, 2);
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPIHostVersion::value = c.hostVersion;
    FinPINoteheadMods target(At(0), -1, 0);
    target.SetNoteID(1);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.font, c.font);
    EXPECT_EQ(target.NoteID(), 1);
    FinPIAccidentalMods accidental(At(0), -1, 0);
    ASSERT_TRUE(accidental.CopyAttributes(accidentalSource, 0));
    // The accidental font is translated whenever the flags apply it, whatever the host version in
    // these cases.
    EXPECT_EQ(accidental.font, c.flags ? 0 : 999);
}

// With the font applied, only the newer host translates the notehead font. An unapplied font is
// kept as is.
INSTANTIATE_TEST_SUITE_P(Hosts, FinPINoteheadFontTest,
                         ::testing::Values(FontCopyCase{"OldHost", 0x05000000, 1, 999},
                                           FontCopyCase{"NewHost", 0x06000000, 1, 0},
                                           FontCopyCase{"FontNotApplied", 0x11000000, 0, 999}),
                         CaseLabel);

// Six staves give the cross-staff copies room to move two slots either way from staves in the
// middle.
class FinPICrossStaffTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        m_doc = NewDocument(6, 2);
        ASSERT_NE(m_doc, 0);
    }
};

// The source on staff 3 crosses to staff 2, one slot above. Copied to staff 5, the record names
// staff 4 at the same distance.
TEST_F(FinPICrossStaffTest, ACopyKeepsTheSlotDistanceOfTheCrossStaffNote) {
    SetFrame(3, 1, 0, {ChordWithIDs({1}, FX_ENTRY_CROSS_STAFF, FX_NOTE_CROSS_STAFF)});
    SetFrame(5, 1, 0, {ChordWithIDs({1})});
    Load(3);
    EDTCrossStaff record{};
    record.noteID = 1;
    record.staff = 2;
    Attach(0, EDTCrossStaff_TAG, record);
    FinPICrossStaff from(FinPIEntryPtr(0, FinPITGFPtr(3, 1, 0, 0)), -1, 0);

    Load(5);
    FinPIEntryPtr target = At(0);
    tbool changed = 0;
    ASSERT_TRUE(FinPICrossStaff(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    const auto records = Records<EDTCrossStaff>(0, EDTCrossStaff_TAG);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].staff, 4);
    EXPECT_EQ(Flags(0) & FX_ENTRY_CROSS_STAFF, FX_ENTRY_CROSS_STAFF);
    EXPECT_EQ(NoteFlags(0, 0), FX_NOTE_CROSS_STAFF);
}

// The source on staff 1 crosses two slots down to staff 3. From staff 5 that would be staff 7,
// past the six staves, so the copy fails before writing any record or flag.
TEST_F(FinPICrossStaffTest, ACopyOntoAStaffWithoutTheNeighbourFailsAndWritesNothing) {
    SetFrame(1, 1, 0, {ChordWithIDs({1}, FX_ENTRY_CROSS_STAFF, FX_NOTE_CROSS_STAFF)});
    SetFrame(5, 1, 0, {ChordWithIDs({1})});
    Load(1);
    EDTCrossStaff record{};
    record.noteID = 1;
    record.staff = 3;
    Attach(0, EDTCrossStaff_TAG, record);
    FinPICrossStaff from(FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)), -1, 0);

    Load(5);
    FinPIEntryPtr target = At(0);
    tbool changed = 0;
    EXPECT_FALSE(FinPICrossStaff(target, -1, 0).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Count(0, EDTCrossStaff_TAG), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_CROSS_STAFF, 0u);
    EXPECT_EQ(NoteFlags(0, 0), 0u);
}

}  // namespace
