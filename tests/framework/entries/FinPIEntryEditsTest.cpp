/*
 * Tests the edits a FinPIEntryPtr makes on a frame: copying one entry onto another, freezing the
 * stem direction, giving every note of a chord a notehead, and setting or clearing a custom stem.
 * Each test builds a frame with SetFrame and usually loads it. It then takes cursors with At,
 * makes the edit, and checks entry flags, note flags and attached records through the DetailsTest
 * helpers. LeaveDocument switches the current document, so tests using it expect the edit to
 * return false, park an error, and leave the test document unchanged once it is current again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIEntryPtr.h"
#include "FinPINotePtr.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

// A raw entry flag bit used only in the copy table, as one more source flag the copy is expected
// to drop.
constexpr FLAG_32 kArticulations = 0x00200000u;

// Fixture shared by every test in this file; the parameterized suites derive from it to get
// LeaveDocument.
class FinPIEntryEditsTest : public DetailsTest {
protected:
    // Makes another document current, so that the test document's records may not be written.
    void LeaveDocument() {
        // A failing ASSERT here returns only from this helper, so the calling test goes on with
        // whatever document is current.
        const utwobyte other = NewDocument();
        ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));
    }
};

// ---- Copying an entry ----

struct CopyFlagsCase {
    // Printed by CaseLabel as the case's name.
    const char* label;
    // sourceFlags and sourceSecond go on slot 1, and targetFlags and targetSecond on slot 0; flags
    // and second are what slot 0 must hold after the copy.
    FLAG_32 sourceFlags;
    utwobyte sourceSecond;
    FLAG_32 targetFlags;
    utwobyte targetSecond;
    FLAG_32 flags;
    utwobyte second;
};

class FinPIEntryCopyFlagsTest : public FinPIEntryEditsTest,
                                public ::testing::WithParamInterface<CopyFlagsCase> {};

// The second flags are written straight into the loaded frame after Load, so they are what the
// cursors read.
TEST_P(FinPIEntryCopyFlagsTest, MusicalFlagsComeFromTheSourceRecordFlagsStay) {
    const auto& c = GetParam();
    SetFrame(1, 1, 0, {Rest(1024, c.targetFlags), Note(512, {0, 2, 4}, c.sourceFlags)});
    Load();
    m_frame.TGF()->entries[0].secondFlags = c.targetSecond;
    m_frame.TGF()->entries[1].secondFlags = c.sourceSecond;
    FinPIEntryPtr target = At(0);
    ASSERT_TRUE(target.CopyEntry(At(1)));
    // The whole flag word is compared, so any bit the copy wrongly keeps or adds fails the case.
    EXPECT_EQ(Flags(0), c.flags);
    EXPECT_EQ(SecondFlags(0), c.second);
}

// In "target musical flags replaced", hidden and beam start leave the target, the source's
// LAUNCHES_VOICE2 and second flags 0x0080 arrive, and the target's lyrics flag stays. In "target
// record flags kept", the target's second flags SMART_SHAPES|0x0200 come out as SMART_SHAPES
// alone.
INSTANTIATE_TEST_SUITE_P(
    Flags, FinPIEntryCopyFlagsTest,
    ::testing::Values(
        CopyFlagsCase{"plain chord onto plain rest", 0, 0, 0, 0, FX_ENTRY_NOTE, 0},
        CopyFlagsCase{
            "source musical flags",
            FX_ENTRY_GRACE | FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP | FX_ENTRY_HIDDEN, 0x0240, 0, 0,
            FX_ENTRY_NOTE | FX_ENTRY_GRACE | FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP | FX_ENTRY_HIDDEN,
            0x0240},
        CopyFlagsCase{"source record flags dropped",
                      FX_ENTRY_TUPLET_START | FX_ENTRY_LYRICS | kArticulations | FX_ENTRY_STEM_DETAILS |
                          FX_ENTRY_CROSS_STAFF | FX_ENTRY_NOTE_DETAILS,
                      FX_ENTRY2_EXPRESSIONS | FX_ENTRY2_SMART_SHAPES, 0, 0, FX_ENTRY_NOTE, 0},
        CopyFlagsCase{
            "target record flags kept", 0, 0,
            FX_ENTRY_BEAM_EXTENSION | FX_ENTRY_SPECIAL_ALTS | FX_ENTRY_BEAM_BREAKS | FX_ENTRY_TUPLET_START,
            FX_ENTRY2_SMART_SHAPES | 0x0200,
            FX_ENTRY_NOTE | FX_ENTRY_BEAM_EXTENSION | FX_ENTRY_SPECIAL_ALTS | FX_ENTRY_BEAM_BREAKS |
                FX_ENTRY_TUPLET_START,
            FX_ENTRY2_SMART_SHAPES},
        CopyFlagsCase{"target musical flags replaced", FX_ENTRY_LAUNCHES_VOICE2, 0x0080,
                      FX_ENTRY_HIDDEN | FX_ENTRY_BEAM_START | FX_ENTRY_LYRICS, 0x0400,
                      FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2 | FX_ENTRY_LYRICS, 0x0080}),
    CaseLabel);

// The rest carries a tuplet record and the chord a lyric record; the copy must take the chord's
// music but leave each record on its own entry.
TEST_F(FinPIEntryEditsTest, ACopiedChordTurnsARestIntoTheChordWhereTheRestWas) {
    SetFrame(1, 1, 0, {Rest(1024, FX_ENTRY_TUPLET_START), Note(512, {0, 2, 4}, FX_ENTRY_LYRICS)});
    Load();
    EDTTuplet2005 tuplet{};
    tuplet.count = 3;
    Attach(0, kTupletTag, tuplet, 0x0A000000);
    EDTLyric lyric{};
    lyric.textNumber = 4;
    Attach(1, 'edve', lyric);
    // Set on the source, so the expected 18 can only come from the copy.
    m_frame.TGF()->entries[1].posOffset = 18;
    const EXENTRY before = Held(0);

    FinPIEntryPtr target = At(0);
    ASSERT_TRUE(target.CopyEntry(At(1)));
    const EXENTRY& after = Held(0);
    // Unary plus turns each packed field into a plain value before EXPECT_EQ takes it by
    // reference; number, elapsed and actual duration stay the target's own.
    EXPECT_EQ(+after.entryNumber, +before.entryNumber);
    EXPECT_EQ(+after.elapsed, +before.elapsed);
    EXPECT_EQ(+after.actualDuration, +before.actualDuration);
    EXPECT_EQ(after.duration, 512);
    EXPECT_EQ(after.posOffset, 18);
    ASSERT_EQ(after.noteCount, 3);
    for (short n = 0; n < 3; ++n) {
        EXPECT_EQ(after.notes[n].harmLevel, Held(1).notes[n].harmLevel);
        EXPECT_EQ(after.notes[n].noteID, Held(1).notes[n].noteID);
    }
    EXPECT_TRUE(target.IsNote());
    // The records stay with their entries, and so do the flags that announce them.
    EXPECT_EQ(Count(0, kTupletTag), 1u);
    EXPECT_EQ(Count(0, 'edve'), 0u);
    EXPECT_EQ(Count(1, 'edve'), 1u);
    // The target keeps its tuplet start and does not gain the lyrics flag that the source carried.
    EXPECT_EQ(Flags(0) & (FX_ENTRY_TUPLET_START | FX_ENTRY_LYRICS), FX_ENTRY_TUPLET_START);
}

// Both source notes are cross-staff, and note 0 also starts a tie. Slot 0 has the cross-staff
// entry flag and a cross-staff record, while slot 1 has neither.
TEST_F(FinPIEntryEditsTest, ACopiedNoteShowsOnAnotherStaffOnlyWhereTheTargetSaysWhich) {
    EXENTRY source = Note(1024, {0, 2}, FX_ENTRY_CROSS_STAFF);
    source.notes[0].flags = FX_NOTE_CROSS_STAFF | FX_NOTE_TIE_START;
    source.notes[1].flags = FX_NOTE_CROSS_STAFF;
    SetFrame(1, 1, 0, {Note(1024, {5}, FX_ENTRY_CROSS_STAFF), Note(1024, {5}), source});
    Load();
    EDTCrossStaff record{};
    record.noteID = 2;
    record.staff = 2;
    Attach(0, EDTCrossStaff_TAG, record);

    FinPIEntryPtr marked = At(0);
    ASSERT_TRUE(marked.CopyEntry(At(2)));
    // On the marked target, note 0 keeps only its tie start and note 1 keeps the cross-staff bit.
    EXPECT_EQ(NoteFlags(0, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(0, 1), FX_NOTE_CROSS_STAFF);

    FinPIEntryPtr plain = At(1);
    ASSERT_TRUE(plain.CopyEntry(At(2)));
    // On the plain target, no note stays cross-staff and the entry flag is cleared as well.
    EXPECT_EQ(NoteFlags(1, 0), FX_NOTE_TIE_START);
    EXPECT_EQ(NoteFlags(1, 1), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_CROSS_STAFF, 0u);
}

// A null cursor on either side makes every edit return false, leaves the other entry as it was,
// and parks no error.
TEST_F(FinPIEntryEditsTest, NullCursorsChangeNothing) {
    SetFrame(1, 1, 0, {Note(1024, {3}), Rest(1024)});
    Load();
    const EXENTRY before = Held(1);
    FinPIEntryPtr rest = At(1);
    FinPIEntryPtr none;
    EXPECT_FALSE(rest.CopyEntry(none));
    EXPECT_FALSE(none.CopyEntry(At(0)));
    EXPECT_EQ(+Held(1).flags, +before.flags);
    EXPECT_EQ(+Held(1).noteCount, +before.noteCount);
    EXPECT_FALSE(none.FreezeStemDir(FinPIUtil::STEMDIR_UP));
    EXPECT_FALSE(none.SetAllNoteheadsTo(32));
    EXPECT_FALSE(none.SetCustomStem(5));
    EXPECT_FALSE(none.ClearCustomStem());
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIEntryEditsTest, AnEntryCopiedOntoItselfStaysAsItWas) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4}, FX_ENTRY_LYRICS)});
    Load();
    const EXENTRY before = Held(0);
    FinPIEntryPtr entry = At(0);
    ASSERT_TRUE(entry.CopyEntry(At(0)));
    // memcmp compares the whole record byte for byte, padding included.
    EXPECT_EQ(std::memcmp(&Held(0), &before, sizeof before), 0);
}

// ---- Freezing the stem ----

struct FreezeCase {
    const char* label;
    // flags is the entry's input flag word; after is the expected result with FX_ENTRY_NOTE left
    // out, since the test adds it.
    FLAG_32 flags;
    FinPIUtil::enumSTEM_DIRECTION dir;
    bool done;
    FLAG_32 after;
};

class FinPIEntryFreezeTest : public FinPIEntryEditsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FinPIEntryFreezeTest, FreezesUpOrDownAndRefusesAnythingElse) {
    const auto& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024, {2}, c.flags)});
    Load();
    FinPIEntryPtr entry = At(0);
    // FreezeStemDir returns a number, compared here with 1 for done and 0 for refused.
    EXPECT_EQ(entry.FreezeStemDir(c.dir), c.done ? 1 : 0);
    EXPECT_EQ(Flags(0), FX_ENTRY_NOTE | c.after);
}

// Freezing down leaves FX_ENTRY_STEM_FROZEN alone, even from frozen up, and freezing up gives
// kFrozenUp. The unknown and zero directions return 0 and leave the flags as they were;
// FX_ENTRY_HIDDEN survives freezing.
INSTANTIATE_TEST_SUITE_P(
    Directions, FinPIEntryFreezeTest,
    ::testing::Values(
        FreezeCase{"up", FX_ENTRY_HIDDEN, FinPIUtil::STEMDIR_UP, true, FX_ENTRY_HIDDEN | kFrozenUp},
        FreezeCase{"down", 0, FinPIUtil::STEMDIR_DOWN, true, FX_ENTRY_STEM_FROZEN},
        FreezeCase{"down from frozen up", kFrozenUp, FinPIUtil::STEMDIR_DOWN, true, FX_ENTRY_STEM_FROZEN},
        FreezeCase{"up over a voice up flag", FX_ENTRY_STEM_UP, FinPIUtil::STEMDIR_UP, true, kFrozenUp},
        FreezeCase{"unknown", FX_ENTRY_STEM_UP, FinPIUtil::STEMDIR_UNKNOWN, false, FX_ENTRY_STEM_UP},
        FreezeCase{"zero", 0, static_cast<FinPIUtil::enumSTEM_DIRECTION>(0), false, 0}),
    CaseLabel);

// ---- Noteheads ----

TEST_F(FinPIEntryEditsTest, EveryNoteOfAChordGetsTheNotehead) {
    // Without Load: the cursor built below reads and owns its own frame.
    SetFrame(1, 1, 0, {Note(1024, {0, 2, 4}), Note(1024, {1})});
    // An owning cursor: the flag lands in the frame it holds, which it then saves.
    FinPIEntryPtr chord(0, FinPITGFPtr(1, 1, 0, 0));
    ASSERT_TRUE(chord.SetAllNoteheadsTo(79));
    for (short n = 0; n < 3; ++n) {
        EXPECT_EQ(FinPINotePtr(n, chord).GetNotehead(), 79) << "note " << n;
    }
    // The flag is set in the held frame at once; only SaveTGF puts it into the stored frame, and
    // only on entry 0.
    EXPECT_NE(chord.Entry()->flags & FX_ENTRY_NOTE_DETAILS, 0u);
    ASSERT_TRUE(chord.SaveTGF());
    EXPECT_NE(Saved(1, 1, 0)[0].flags & FX_ENTRY_NOTE_DETAILS, 0u);
    EXPECT_EQ(Saved(1, 1, 0)[1].flags & FX_ENTRY_NOTE_DETAILS, 0u);
}

TEST_F(FinPIEntryEditsTest, ARestHasNoNoteheadToSet) {
    SetFrame(1, 1, 0, {Rest(1024)});
    Load();
    FinPIEntryPtr rest = At(0);
    // A rest reports success, yet no flag is set, because it has no notes.
    EXPECT_TRUE(rest.SetAllNoteheadsTo(79));
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, 0u);
}

TEST_F(FinPIEntryEditsTest, NoteheadsOfAnotherDocumentAreNotWritten) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    Load();
    FinPIEntryPtr chord = At(0);
    LeaveDocument();
    // Refused while another document is current, and an error is parked.
    EXPECT_FALSE(chord.SetAllNoteheadsTo(79));
    EXPECT_NE(Pending(), nullptr);
    // Cleared so the parked error does not carry into the checks below.
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    // After switching back, the notehead is still 0 and no flag was set.
    EXPECT_EQ(FinPINotePtr(0, chord).GetNotehead(), 0);
    EXPECT_EQ(Flags(0) & FX_ENTRY_NOTE_DETAILS, 0u);
}

// ---- Custom stems ----

// Staff step 10 lies on the top line (stem down), step 2 low (stem up).
struct CustomStemCase {
    const char* label;
    twobyte step;
    // The tag under which the stem must be stored for this step's direction; otherTag must hold
    // none.
    EXTAG tag;
    EXTAG otherTag;
};

class FinPIEntryCustomStemTest : public FinPIEntryEditsTest,
                                 public ::testing::WithParamInterface<CustomStemCase> {};

TEST_P(FinPIEntryCustomStemTest, SetsReplacesAndClearsTheStemOfTheEntrysDirection) {
    const auto& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024, {c.step})});
    Load();
    FinPIEntryPtr entry = At(0);
    // The second call replaces the first stem instead of adding another record, so one record with
    // shape 14 remains.
    ASSERT_TRUE(entry.SetCustomStem(12));
    ASSERT_TRUE(entry.SetCustomStem(14));
    const auto stems = Records<EDTCustomStemMods>(0, c.tag);
    ASSERT_EQ(stems.size(), 1u);
    EXPECT_EQ(stems[0].shape, 14);
    EXPECT_EQ(Count(0, c.otherTag), 0u);
    EXPECT_EQ(entry.GetCustomStem(), 14);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);

    ASSERT_TRUE(entry.ClearCustomStem());
    EXPECT_EQ(Count(0, c.tag), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, 0u);
    // Clearing when no stem is left still returns true.
    EXPECT_TRUE(entry.ClearCustomStem());
}

TEST_P(FinPIEntryCustomStemTest, ClearingTakesAStemKeptUnderTheOtherDirectionsTagToo) {
    const auto& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024, {c.step}, FX_ENTRY_STEM_DETAILS)});
    Load();
    // A leftover stem under the other direction's tag, with the entry's stem flag already set.
    EDTCustomStemMods stale{};
    stale.shape = 5;
    Attach(0, c.otherTag, stale);
    FinPIEntryPtr entry = At(0);
    ASSERT_TRUE(entry.ClearCustomStem());
    EXPECT_EQ(Count(0, c.otherTag), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_P(FinPIEntryCustomStemTest, AStemThatCannotBeDeletedUnderTheOtherTagFailsTheClearAndKeepsTheFlag) {
    const auto& c = GetParam();
    // With and without a stem under the entry's own tag.
    for (const bool own : {false, true}) {
        // The frame is rebuilt on each pass, so the second pass starts without the first pass's
        // records.
        SetFrame(1, 1, 0, {Note(1024, {c.step}, FX_ENTRY_STEM_DETAILS)});
        Load();
        EDTCustomStemMods stem{};
        stem.shape = 5;
        Attach(0, c.otherTag, stem);
        if (own) {
            Attach(0, c.tag, stem);
        }
        // Makes the deletion under the other tag fail.
        FXSim_FailCall("FX_DeleteEData", m_doc, c.otherTag, 1);
        FinPIEntryPtr entry = At(0);
        EXPECT_FALSE(entry.ClearCustomStem()) << own;
        EXPECT_EQ(Count(0, c.otherTag), 1u) << own;
        // The stem under the entry's own tag is gone even though the clear as a whole fails.
        EXPECT_EQ(Count(0, c.tag), 0u) << own;
        EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS) << own;
        // Clears the parked error before the next pass checks its own.
        ClearPending();
    }
}

// Step 2 takes the up tag and step 10 the down tag, as the comment above CustomStemCase gives.
INSTANTIATE_TEST_SUITE_P(Directions, FinPIEntryCustomStemTest,
                         ::testing::Values(CustomStemCase{"stem up", 2, CustomStemUp_TAG, CustomStemDown_TAG},
                                           CustomStemCase{"stem down", 10, CustomStemDown_TAG,
                                                          CustomStemUp_TAG}),
                         CaseLabel);

// Shape 0 still stores a record and sets the flag.
TEST_F(FinPIEntryEditsTest, ACustomStemOfAZeroShapeIsStillAStem) {
    SetFrame(1, 1, 0, {Note(1024, {2})});
    Load();
    FinPIEntryPtr entry = At(0);
    ASSERT_TRUE(entry.SetCustomStem(0));
    EXPECT_EQ(Count(0, CustomStemUp_TAG), 1u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
}

TEST_F(FinPIEntryEditsTest, ACustomStemGoesOnTheEntryTheCursorHoldsInItsUnsavedFrame) {
    SetFrame(1, 1, 0, {Note(1024, {2}), Note(1024, {2})});
    FinPITGFPtr frame(1, 1, 0, 0);
    // An entry inserted before the first one and not saved yet: slot 1 is the first saved entry.
    ASSERT_TRUE(FXBinding::InsertEXENTRY(frame.TGF(), 0, 1));
    // The cursor takes over the frame with its unsaved inserted entry.
    FinPIEntryPtr entry(1, std::move(frame));
    const ufourbyte number = entry.EntryNumber();
    // Slot 1 of the held frame must carry the entry number of slot 0 in the stored frame.
    ASSERT_EQ(number, EntryNumber(1, 1, 0, 0));
    ASSERT_TRUE(entry.SetCustomStem(21));
    EXPECT_EQ(entry.GetCustomStem(), 21);
    EXPECT_NE(entry.Entry()->flags & FX_ENTRY_STEM_DETAILS, 0u);
    EDTCustomStemMods stem{};
    EDataID id = EntryDetailID(number, 0);
    ufourbyte size = sizeof stem;
    // Read straight from the store under the entry's number, to show the record went to the saved
    // entry and not to the slot.
    ASSERT_TRUE(FXBinding::LoadEData(CustomStemUp_TAG, &id, &stem, &size, 0x09000000));
    EXPECT_EQ(stem.shape, 21);
}

// Slot 0 has no stem and slot 1 has a stored up-stem; both edits are tried while another document
// is current.
TEST_F(FinPIEntryEditsTest, CustomStemsOfAnotherDocumentAreNotWritten) {
    SetFrame(1, 1, 0, {Note(1024, {2}), Note(1024, {2}, FX_ENTRY_STEM_DETAILS)});
    Load();
    EDTCustomStemMods stem{};
    stem.shape = 3;
    Attach(1, CustomStemUp_TAG, stem);
    FinPIEntryPtr bare = At(0);
    FinPIEntryPtr drawn = At(1);
    LeaveDocument();
    EXPECT_FALSE(bare.SetCustomStem(9));
    // Each refused call parks an error, which is cleared before the next call.
    ClearPending();
    EXPECT_FALSE(drawn.ClearCustomStem());
    ClearPending();
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(m_doc));
    // Back in the test document, slot 0 still has no stem and slot 1 keeps both its record and its
    // flag.
    EXPECT_EQ(Count(0, CustomStemUp_TAG), 0u);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, 0u);
    EXPECT_EQ(Count(1, CustomStemUp_TAG), 1u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
}

}  // namespace
