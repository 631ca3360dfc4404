/*
 * Tests FinPITGFPtr, a handle on a loaded frame of entries for one staff, measure and layer,
 * against the simulated document that EntriesTest builds with SetFrame and the FXSim_ calls. A
 * handle built from a place loads and later frees its own frame, a copy of it loads another, and a
 * borrowed handle shares a frame it never frees; FXSim_LoadedFrameCount counts the live frames
 * that prove this. Further tests cover the measure durations taken at load, searches by entry
 * number and by position, neighbouring frames, save and reload, staff and clef lookup while
 * another document is current, layer detection, comparison and tuplet data. Failures are checked
 * through the pending error's function name and text, which the fixture reads back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FXBinding.h"
#include "FinPIClef.h"
#include "FinPIClefChange.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIStaff.h"
#include "FinPITGFPtr.h"

namespace {

using case_names::PrintTo;

// Adds nothing of its own: m_doc, SetFrame, Note and the pending-error helpers all come from
// EntriesTest.
class FinPITGFPtrTest : public EntriesTest {};

TEST_F(FinPITGFPtrTest, LoadsAndOwnsTheFrameOfAStaffMeasureAndLayer) {
    SetFrame(2, 3, 1, {Note(1024), Note(1024)});
    {
        // Kept in its own scope so that the frame count after the block shows the destructor freed
        // the frame.
        const FinPITGFPtr frame(2, 3, 1, 0);
        ASSERT_FALSE(frame.IsNull());
        EXPECT_TRUE(frame.OwnsTGF());
        EXPECT_EQ(frame.ID(), m_doc);
        EXPECT_EQ(frame.Inst(), 2);
        EXPECT_EQ(frame.Meas(), 3);
        EXPECT_EQ(frame.Layer(), 1);
        EXPECT_EQ(frame.EntryCount(), 2);
        // No time signature is set, so the staff's own measure length matches the score's 4096.
        EXPECT_EQ(frame.MeasDuration(), 4096);
        EXPECT_EQ(frame.StaffMeasDuration(), 4096);
        EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    }
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPITGFPtrTest, TakesTheStaffsOwnMeasureDuration) {
    // Gives staff 1 its own time in measure 2, two beats of 1024, so the staff measure is 2 x 1024
    // = 2048 while the score measure stays 4096.
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 2, 2, 1024));
    SetFrame(1, 2, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 2, 0, 0);
    EXPECT_EQ(frame.MeasDuration(), 4096);
    EXPECT_EQ(frame.StaffMeasDuration(), 2048);
}

// One place with no frame; only staff 1, measure 1, layer 0 gets a frame in the test below.
struct MissingFrameCase {
    const char* name;
    short staff, measure, layer;
};

class FinPITGFPtrMissingTest : public EntriesTest, public ::testing::WithParamInterface<MissingFrameCase> {};

TEST_P(FinPITGFPtrMissingTest, GivesANullHandleThatOwnsNothing) {
    SetFrame(1, 1, 0, {Note(1024)});
    const auto& c = GetParam();
    const FinPITGFPtr frame(c.staff, c.measure, c.layer, 0);
    EXPECT_TRUE(frame.IsNull());
    EXPECT_FALSE(frame.OwnsTGF());
    // A null handle reports zero durations rather than the measure's length.
    EXPECT_EQ(frame.MeasDuration(), 0);
    EXPECT_EQ(frame.StaffMeasDuration(), 0);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Places, FinPITGFPtrMissingTest,
                         ::testing::Values(MissingFrameCase{"StaffNotInTheScore", 9, 1, 0},
                                           MissingFrameCase{"LayerWithoutFrame", 1, 1, 2},
                                           MissingFrameCase{"MeasurePastTheEnd", 1, 99, 0}),
                         CaseLabel);

TEST_F(FinPITGFPtrTest, ACopyOfAnOwningHandleOwnsAFrameOfItsOwn) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    // Held on the heap so it can be destroyed partway through, showing the copy's frame outlives
    // it.
    auto original = std::make_unique<FinPITGFPtr>(1, 1, 0, 0);
    const FinPITGFPtr copy(*original);
    EXPECT_TRUE(copy.OwnsTGF());
    EXPECT_NE(copy.TGF(), original->TGF());
    // Two live frames: the copy loaded one of its own instead of sharing the original's.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);
    original.reset();
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    EXPECT_EQ(copy.EntryCount(), 2);
}

TEST_F(FinPITGFPtrTest, ACopyOfABorrowingHandleSharesTheFrame) {
    SetFrame(1, 1, 0, {Note(1024)});
    // Loaded outside any handle, so the test must free it itself at the end.
    EXTGF2005a* loaded = FXBinding::LoadTGF(0, 1, 1, 0, 1);
    ASSERT_NE(loaded, nullptr);
    {
        // An owning argument of 0 makes the handle borrow, as the OwnsTGF check on its copy shows.
        const FinPITGFPtr borrowed(loaded, 0);
        const FinPITGFPtr copy(borrowed);
        EXPECT_EQ(copy.TGF(), loaded);
        EXPECT_FALSE(copy.OwnsTGF());
    }
    // Neither the borrowed handle nor its copy freed the frame when it went out of scope.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    FXBinding::FreeTGF(loaded);
}

TEST_F(FinPITGFPtrTest, ABorrowedHandleSharesTheFrameAndTheDurationsTakenAtLoad) {
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 2, 2, 1024));
    SetFrame(1, 2, 0, {Note(1024)});
    const FinPITGFPtr owner(1, 2, 0, 0);
    // Rewrites the staff's time to three beats after the owner has loaded; the borrowed handle
    // still reports the 2048 from load, so durations come from the owner rather than being read
    // again.
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 2, 3, 1024));
    {
        const FinPITGFPtr borrowed = owner.Borrowed();
        EXPECT_EQ(borrowed.TGF(), owner.TGF());
        EXPECT_FALSE(borrowed.OwnsTGF());
        EXPECT_EQ(borrowed.ID(), m_doc);
        EXPECT_EQ(borrowed.MeasDuration(), 4096);
        EXPECT_EQ(borrowed.StaffMeasDuration(), 2048);
    }
    // Destroying the borrowed handle freed nothing; the owner's frame is still loaded and
    // readable.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    EXPECT_EQ(owner.EntryCount(), 1);
}

TEST_F(FinPITGFPtrTest, AHandleGivenTheDurationsTakesThemAndOwnsItsFrame) {
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 2, 2, 1024));
    SetFrame(1, 2, 1, {Note(1024)});
    const FinPITGFPtr first(1, 2, 1, 0);
    {
        // An owning argument of 1 with durations passed in: the handle takes them as given instead
        // of computing them.
        const FinPITGFPtr frame(FXBinding::LoadTGF(0, 1, 2, 1, 1), 1, first.MeasDuration(),
                                first.StaffMeasDuration());
        EXPECT_TRUE(frame.OwnsTGF());
        EXPECT_EQ(frame.ID(), m_doc);
        EXPECT_EQ(frame.MeasDuration(), 4096);
        EXPECT_EQ(frame.StaffMeasDuration(), 2048);
        EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);
    }
    // Only the inner handle's frame was freed; first keeps its own.
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
    // A null pointer yields zero durations even though 4096 and 2048 were passed.
    const FinPITGFPtr none(nullptr, 1, 4096, 2048);
    EXPECT_TRUE(none.IsNull());
    EXPECT_FALSE(none.OwnsTGF());
    EXPECT_EQ(none.MeasDuration(), 0);
    EXPECT_EQ(none.StaffMeasDuration(), 0);
}

TEST_F(FinPITGFPtrTest, AssignmentReleasesTheOldFrameAndSelfAssignmentChangesNothing) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(2048)});
    FinPITGFPtr target(1, 1, 0, 0);
    const FinPITGFPtr source(1, 2, 0, 0);
    // Target loads a copy of source's frame and frees its old measure-1 frame, so two frames stay
    // live, not three.
    target = source;
    EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);
    EXPECT_EQ(target.Meas(), 2);
    EXPECT_NE(target.TGF(), source.TGF());

    EXTGF2005a* before = target.TGF();
    // Assigned through a reference so the statement is a self-assignment without being written as
    // target = target.
    FinPITGFPtr& self = target;
    target = self;
    // Self-assignment keeps the same frame pointer and loads nothing new.
    EXPECT_EQ(target.TGF(), before);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 2u);
}

TEST_F(FinPITGFPtrTest, DeleteTGFPtrFreesTheFrameButKeepsTheOwningFlag) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPITGFPtr frame(1, 1, 0, 0);
    // Frees and nulls the frame but leaves the owning flag set; ReloadRefusesABorrowedOrNullFrame
    // relies on this to get the null error instead of the borrowed one.
    frame.DeleteTGFPtr();
    EXPECT_TRUE(frame.IsNull());
    EXPECT_TRUE(frame.OwnsTGF());
    EXPECT_EQ(FXSim_LoadedFrameCount(), 0u);
}

TEST_F(FinPITGFPtrTest, EntrySlotGivesTheFirstEntryWithTheNumber) {
    EXENTRY first = Note(1024);
    first.entryNumber = 700;
    EXENTRY second = Note(1024);
    second.entryNumber = 700;
    // Slot 0 has a different number, and slots 1 and 2 both carry 700.
    SetFrame(1, 1, 0, {Note(1024), first, second});
    const FinPITGFPtr frame(1, 1, 0, 0);
    // Of the two entries numbered 700, the search returns the first, slot 1.
    EXPECT_EQ(frame.EntrySlot(700), 1);
    EXPECT_EQ(frame.EntrySlot(701), -1);
    // A default-built handle has no frame, so every search gives -1.
    EXPECT_EQ(FinPITGFPtr().EntrySlot(700), -1);
}

// graceDur 0x7FFFFFFF sets no grace filter, so the first entry at pos is taken, grace note
// included; v1v2Check turns on voice selection and wantV2 picks voice 2 over voice 1.
struct PositionCase {
    const char* name;
    long pos, graceDur;
    short v1v2Check, wantV2, slot;
};

class FinPITGFPtrPositionTest : public EntriesTest, public ::testing::WithParamInterface<PositionCase> {};

// Slots: 0 grace (-256 before 0), 1 quarter at 0 launching voice 2, 2 voice-2 half at 0, 3 voice-2 half
// at 2048, 4 half at 1024, 5 quarter at 3072.
TEST_P(FinPITGFPtrPositionTest, FindsTheEntryAtAPosition) {
    SetFrame(1, 1, 0,
             {Note(256, FX_ENTRY_GRACE), Note(1024, FX_ENTRY_LAUNCHES_VOICE2), Note(2048, FX_ENTRY_VOICE2),
              Note(2048, FX_ENTRY_VOICE2), Note(2048), Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    const auto& c = GetParam();
    // With slot 0 starting 256 before 0, graceDur -256 picks the grace note and 0 skips it to the
    // main entry in slot 1; at 1024 no voice-2 entry starts, so the voice-1 half in slot 4 answers
    // even when voice 2 is wanted.
    EXPECT_EQ(frame.EntrySlotForDuraPosV1V2Check(c.pos, c.graceDur, c.v1v2Check, c.wantV2), c.slot);
}

INSTANTIATE_TEST_SUITE_P(Cases, FinPITGFPtrPositionTest,
                         ::testing::Values(PositionCase{"FirstAtThePosition", 0, 0x7FFFFFFF, 0, 0, 0},
                                           PositionCase{"MainEntryByGraceOffsetZero", 0, 0, 0, 0, 1},
                                           PositionCase{"GraceEntryByItsOffset", 0, -256, 0, 0, 0},
                                           PositionCase{"VoiceTwoWanted", 0, 0, 1, 1, 2},
                                           PositionCase{"VoiceOneWanted", 0, 0, 1, 0, 1},
                                           PositionCase{"VoiceTwoWantedWhereOnlyVoiceOneStands", 1024,
                                                        0x7FFFFFFF, 1, 1, 4},
                                           PositionCase{"NothingThere", 512, 0x7FFFFFFF, 0, 0, -1}),
                         CaseLabel);

// borrowed decides whether the search runs through the owner itself or through owner.Borrowed().
struct EditedPositionCase {
    const char* name;
    bool borrowed;
    long pos, graceDur;
    short slot;
};

class FinPITGFPtrEditedPositionTest : public EntriesTest,
                                      public ::testing::WithParamInterface<EditedPositionCase> {};

// The second entry of the loaded frame is moved from 1024 to 3072 and made a grace note, unsaved: an owned
// frame is searched as the document holds it (as a cursor on it would read it), a borrowed one as edited.
TEST_P(FinPITGFPtrEditedPositionTest, SearchesAnOwnedFrameAsTheDocumentHoldsIt) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024), Note(2048)});
    const FinPITGFPtr owner(1, 1, 0, 0);
    // Edited in memory only; nothing is saved, so the document still holds the entry at 1024.
    EXENTRY& moved = owner.TGF()->entries[1];
    moved.elapsed = 3072;
    moved.flags |= FX_ENTRY_GRACE;
    const auto& c = GetParam();
    const auto search = [&c](const FinPITGFPtr& frame) {
        return frame.EntrySlotForDuraPosV1V2Check(c.pos, c.graceDur, 0, 0);
    };
    // The owned handle finds slot 1 at 1024 and nothing at 3072; the borrowed one sees the edit,
    // finding slot 1 only as a grace note at 3072 and the third entry at 2048.
    EXPECT_EQ(c.borrowed ? search(owner.Borrowed()) : search(owner), c.slot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FinPITGFPtrEditedPositionTest,
    ::testing::Values(EditedPositionCase{"OwnedAtTheSavedPosition", false, 1024, 0, 1},
                      EditedPositionCase{"OwnedAtTheEditedPosition", false, 3072, -1024, -1},
                      EditedPositionCase{"BorrowedAtTheSavedPosition", true, 1024, 0, -1},
                      EditedPositionCase{"BorrowedAsAGraceNote", true, 3072, -1024, 1},
                      EditedPositionCase{"BorrowedNotAsAMainNote", true, 3072, 0, -1},
                      EditedPositionCase{"BorrowedAtTheNextEntry", true, 2048, 0, 2}),
    CaseLabel);

// Staff 1 has two beats of 1024 in measure 2, so its measure is 2048 against the score's 4096.
TEST_F(FinPITGFPtrTest, PositionsOnAStaffWithItsOwnTimeAreInScoreTime) {
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 1, 2, 2, 1024));
    SetFrame(1, 2, 0, {Note(1024), Note(1024)});
    const FinPITGFPtr frame(1, 2, 0, 0);
    // The second quarter starts at 1024 in staff time, scaled by 4096 / 2048 = 2 to 2048 in score
    // time; 1024 finds nothing.
    EXPECT_EQ(frame.EntrySlotForDuraPosV1V2Check(2048, 0x7FFFFFFF, 0, 0), 1);
    EXPECT_EQ(frame.EntrySlotForDuraPosV1V2Check(1024, 0x7FFFFFFF, 0, 0), -1);
    // The borrowed handle takes the owner's durations, so it scales positions the same way.
    EXPECT_EQ(frame.Borrowed().EntrySlotForDuraPosV1V2Check(2048, 0x7FFFFFFF, 0, 0), 1);
}

struct KeptDurationCase {
    const char* name;
    // When set, measure 1 is rewritten to two beats after the first handle has asked for its
    // durations.
    bool rewriteTime;  // measure 1 changes to 2/4 between the two loads
    twobyte staff, measure;
    TimeEdu32 measDuration, staffMeasDuration;
};

class FinPITGFPtrKeptDurationTest : public EntriesTest,
                                    public ::testing::WithParamInterface<KeptDurationCase> {
protected:
    // Writes only the beat count of the measure's spec record, keyed by measure number; the beat
    // length stays as stored, which makes three beats give 3 x 1024 = 3072.
    static void SetBeats(CMPER measure, utwobyte beats) {
        EDataID id{};
        id.other.cmper1 = measure;
        EditRecord<EDTMeasureSpec2005>(EDTMeasureSpec2005_TAG, id, EDTMeasureSpec2005_VERSION,
                                       [beats](EDTMeasureSpec2005& spec) { spec.beats = beats; });
    }
};

// Inside a step a frame handle on staff 1, measure 1 has asked for its durations; a second handle on a place
// gets that place's durations as they stand. Measure 2 is in 3/4, and staff 2 has 2/4 of its own in
// measure 1.
TEST_P(FinPITGFPtrKeptDurationTest, AHandleGetsTheDurationsOfItsPlaceAsTheyStand) {
    SetBeats(2, 3);
    ASSERT_TRUE(FXSim_SetStaffTimeSig(m_doc, 2, 1, 2, 1024));
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(2, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(1024)});
    const auto& c = GetParam();
    // Every handle below is built while this step is alive.
    const FinPIHostAnswers::Step step;
    // The first handle asks for measure 1's durations inside the step, so they may be kept for
    // later handles.
    ASSERT_EQ(FinPITGFPtr(1, 1, 0, 0).MeasDuration(), 4096);
    if (c.rewriteTime) {
        // Expected 2048 afterwards: the later handle reads the rewritten measure instead of
        // reusing the 4096 asked for at 279.
        SetBeats(1, 2);
    }
    const FinPITGFPtr frame(c.staff, c.measure, 0, 0);
    EXPECT_EQ(frame.MeasDuration(), c.measDuration);
    EXPECT_EQ(frame.StaffMeasDuration(), c.staffMeasDuration);
}

// Staff 2 gives 4096 score time but 2048 of its own, and measure 2 in three beats gives 3072.
INSTANTIATE_TEST_SUITE_P(Cases, FinPITGFPtrKeptDurationTest,
                         ::testing::Values(KeptDurationCase{"SamePlace", false, 1, 1, 4096, 4096},
                                           KeptDurationCase{"TimeSignatureWritten", true, 1, 1, 2048, 2048},
                                           KeptDurationCase{"StaffWithItsOwnTime", false, 2, 1, 4096, 2048},
                                           KeptDurationCase{"AnotherMeasure", false, 1, 2, 3072, 3072}),
                         CaseLabel);

TEST_F(FinPITGFPtrTest, NeighbourFramesAreOwnedAndEndAtTheScoresEdges) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(2048)});
    SetFrame(1, 8, 0, {Note(4096)});
    const FinPITGFPtr first(1, 1, 0, 0);
    // The neighbour is loaded as a new frame, so it owns it.
    const FinPITGFPtr next = first.NextTGF();
    EXPECT_EQ(next.Meas(), 2);
    EXPECT_TRUE(next.OwnsTGF());
    EXPECT_EQ(next.PrevTGF().Meas(), 1);
    // Measure 1 has no previous measure, and measure 8 has no next, so both neighbours are null.
    EXPECT_TRUE(first.PrevTGF().IsNull());
    EXPECT_TRUE(FinPITGFPtr(1, 8, 0, 0).NextTGF().IsNull());
    const FinPITGFPtr none = FinPITGFPtr().NextTGF();
    EXPECT_TRUE(none.IsNull());
    // Even a neighbour reached from a default handle carries m_doc as its document.
    EXPECT_EQ(none.ID(), m_doc);
}

TEST_F(FinPITGFPtrTest, SaveWritesTheEntriesBack) {
    SetFrame(1, 1, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    frame.TGF()->entries[0].duration = 2048;
    // Writes the in-memory edit back; the saved actualDuration follows the new duration as well.
    ASSERT_TRUE(frame.SaveTGF());
    EXPECT_EQ(Saved(1, 1, 0).at(0).duration, 2048);
    // Unary plus promotes the field so the check compares and prints a number.
    EXPECT_EQ(+Saved(1, 1, 0).at(0).actualDuration, 2048);
}

TEST_F(FinPITGFPtrTest, SaveRefusesADocumentThatIsNotCurrent) {
    SetFrame(1, 1, 0, {Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    const std::string before = FXSim_DumpDocument(m_doc);
    // Makes a second document current, so m_doc is no longer current when the save is attempted.
    const utwobyte other = NewDocument();
    frame.TGF()->entries[0].duration = 2048;
    EXPECT_FALSE(frame.SaveTGF());
    EXPECT_EQ(PendingFunction(), "FinPITGFPtr::SaveTGF");
    EXPECT_EQ(PendingText(), "Attempted to update a non-current document");
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    // The failed save left the current document as it was and m_doc unchanged.
    EXPECT_EQ(FXSim_DumpDocument(m_doc), before);
}

TEST_F(FinPITGFPtrTest, ReloadWithSaveKeepsTheEditsInAFreshCopy) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPITGFPtr frame(1, 1, 0, 0);
    frame.TGF()->entries[0].duration = 512;
    // With 1 the edits are saved before the fresh load, so the new copy keeps 512 and the old copy
    // is freed.
    ASSERT_TRUE(frame.ReloadTGF(1));
    EXPECT_EQ(frame.TGF()->entries[0].duration, 512);
    EXPECT_EQ(+frame.TGF()->entries[0].actualDuration, 512);
    EXPECT_EQ(FXSim_LoadedFrameCount(), 1u);
}

TEST_F(FinPITGFPtrTest, ReloadWithoutSaveDropsTheEdits) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPITGFPtr frame(1, 1, 0, 0);
    frame.TGF()->entries[0].duration = 512;
    // With 0 nothing is saved, so the fresh copy shows the stored 1024 again.
    ASSERT_TRUE(frame.ReloadTGF(0));
    EXPECT_EQ(frame.TGF()->entries[0].duration, 1024);
}

TEST_F(FinPITGFPtrTest, ReloadKeepsTheOldFrameWhenTheFrameIsGone) {
    SetFrame(1, 1, 0, {Note(1024)});
    FinPITGFPtr frame(1, 1, 0, 0);
    EXTGF2005a* before = frame.TGF();
    ASSERT_TRUE(FXSim_RemoveFrame(m_doc, 1, 1, 0));
    // The frame no longer exists, so reloading fails and the handle keeps its old pointer.
    EXPECT_FALSE(frame.ReloadTGF(0));
    EXPECT_EQ(PendingText(), "Unable to reload.");
    EXPECT_EQ(frame.TGF(), before);
}

TEST_F(FinPITGFPtrTest, ReloadRefusesABorrowedOrNullFrame) {
    SetFrame(1, 1, 0, {Note(1024)});
    EXTGF2005a* loaded = FXBinding::LoadTGF(0, 1, 1, 0, 1);
    FinPITGFPtr borrowed(loaded, 0);
    EXPECT_FALSE(borrowed.ReloadTGF(0));
    EXPECT_EQ(PendingText(), "TGFPtr is not self-destroy.");
    EXPECT_EQ(borrowed.TGF(), loaded);
    // Cleared so the next check sees only the error raised by the second reload.
    ClearPending();

    FinPITGFPtr released(1, 1, 0, 0);
    released.DeleteTGFPtr();
    // Owning but null after DeleteTGFPtr, so the null error is raised rather than the borrowed
    // one.
    EXPECT_FALSE(released.ReloadTGF(0));
    EXPECT_EQ(PendingFunction(), "FinPITGFPtr::ReloadTGF");
    EXPECT_EQ(PendingText(), "TGFPtr is NULL.");
    FXBinding::FreeTGF(loaded);
}

TEST_F(FinPITGFPtrTest, StaffOfANullHandleFailsInsteadOfAnsweringStaffOne) {
    const FinPIStaff staff = FinPITGFPtr().Staff(0);
    EXPECT_FALSE(staff.IsLoaded());
    // The failed lookup does not fall back to staff 1.
    EXPECT_NE(staff.Cmper1(), 1);
    EXPECT_EQ(PendingFunction(), "FinPITGFPtr::Staff");
    EXPECT_EQ(PendingText(), "TGF is null.");
}

TEST_F(FinPITGFPtrTest, StaffIsTheStaffInEffectAtTheFramesMeasure) {
    EditStaff(2, [](EDTStaffSpec2012& spec) { spec.middleLine = -6; });
    SetFrame(2, 4, 0, {Note(1024)});
    // The middle line set on staff 2 shows the staff was read from the document, not defaulted.
    const FinPIStaff staff = FinPITGFPtr(2, 4, 0, 0).Staff(1024);
    ASSERT_TRUE(staff.IsLoaded());
    EXPECT_EQ(staff.Cmper1(), 2);
    EXPECT_EQ(staff.middleLine, -6);
    EXPECT_EQ(Pending(), nullptr);
}

// The staff and the clef in force come from the handle's document whichever document is current when they
// are asked for, inside a step (where they are kept) as outside one; the current document stays current.
class FinPITGFPtrOtherDocumentTest : public FinPITGFPtrTest, public ::testing::WithParamInterface<bool> {};

// Staff 2 gets a bass clef from measure 4 in m_doc only; the handle is then asked from another
// current document, with a step alive or not depending on the parameter.
TEST_P(FinPITGFPtrOtherDocumentTest, StaffAndClefComeFromTheHandlesDocument) {
    constexpr twobyte kBass = 1;
    EditStaff(2, [](EDTStaffSpec2012& spec) { spec.middleLine = -6; });
    FinPIClefChange change(2, 4, -1);
    change.clefIndex = kBass;
    change.position = 0;
    ASSERT_TRUE(change.Commit());
    SetFrame(2, 4, 0, {Note(1024)});
    const FinPITGFPtr frame(2, 4, 0, 0);
    const short bassOffset = FinPIClef(kBass).StaffOffset();
    const short trebleOffset = FinPIClef(0).StaffOffset();
    // The offsets must differ, or the clef checks could not tell which document was read.
    ASSERT_NE(bassOffset, trebleOffset);
    const utwobyte other = NewDocument();
    ASSERT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    std::optional<FinPIHostAnswers::Step> step;
    if (GetParam()) {
        step.emplace();
    }
    // The second round reads whatever the first may have kept inside a step, and must still answer
    // from the handle's document.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(frame.Staff(2, 1024).middleLine, -6);
        EXPECT_EQ(frame.Clef(2, 0).StaffOffset(), bassOffset);
        EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    }
    // The clef at the same place, asked without the handle, reads the current document, which
    // still has the treble clef.
    EXPECT_EQ(FinPIClef(2, 4, 0).StaffOffset(), trebleOffset) << "the other document keeps its own clef";
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, FinPITGFPtrOtherDocumentTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& inStep) {
                             return std::string(inStep.param ? "InAStep" : "OutsideAStep");
                         });

TEST_F(FinPITGFPtrTest, IsMultiLayerWhenAnotherLayerHoldsAFrame) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 2, 0, {Note(1024)});
    // Even an empty frame in another layer makes measure 2 multi-layer.
    SetFrame(1, 2, 2, {});
    EXPECT_FALSE(FinPITGFPtr(1, 1, 0, 0).IsMultiLayer());
    EXPECT_TRUE(FinPITGFPtr(1, 2, 0, 0).IsMultiLayer());
    EXPECT_FALSE(FinPITGFPtr().IsMultiLayer());
}

TEST_F(FinPITGFPtrTest, AnEarlierPendingErrorDoesNotMakeIsMultiLayerFail) {
    SetFrame(1, 2, 0, {Note(1024)});
    SetFrame(1, 2, 1, {Note(1024)});
    // An unrelated error left pending must neither fail the check nor be replaced.
    Raise(FinPIAppError("Earlier", "Unrelated."));
    EXPECT_TRUE(FinPITGFPtr(1, 2, 0, 0).IsMultiLayer());
    EXPECT_EQ(PendingFunction(), "Earlier");
}

TEST_F(FinPITGFPtrTest, IsMultiLayerIsFalseWhenTheHolderIsMissing) {
    SetFrame(1, 1, 0, {Note(1024)});
    SetFrame(1, 1, 1, {Note(1024)});
    const FinPITGFPtr frame(1, 1, 0, 0);
    // With the holder gone, the frame in layer 1 no longer counts.
    ASSERT_TRUE(FXSim_RemoveFrameHolder(m_doc, 1, 1));
    EXPECT_FALSE(frame.IsMultiLayer());
}

TEST_F(FinPITGFPtrTest, IsSameComparesPlacesAndIsEqualComparesEntries) {
    // Measures 1 and 2 have the same entries; measure 3 changes one note, and measure 4 lacks the
    // rest.
    SetFrame(1, 1, 0, {Note(1024, {0, 2}), Rest(1024)});
    SetFrame(1, 2, 0, {Note(1024, {0, 2}), Rest(1024)});
    SetFrame(1, 3, 0, {Note(1024, {0, 3}), Rest(1024)});
    SetFrame(1, 4, 0, {Note(1024, {0, 2})});
    const FinPITGFPtr one(1, 1, 0, 0);
    const FinPITGFPtr oneAgain(1, 1, 0, 0);
    const FinPITGFPtr two(1, 2, 0, 0);
    EXPECT_TRUE(one.IsSame(oneAgain));
    EXPECT_FALSE(one.IsSame(two));
    EXPECT_FALSE(one.IsSame(FinPITGFPtr()));
    // Two null handles count as the same place.
    EXPECT_TRUE(FinPITGFPtr().IsSame(FinPITGFPtr()));
    // IsEqual compares entries, so frames in different measures with the same content are equal.
    EXPECT_TRUE(one.IsEqual(two));
    EXPECT_FALSE(one.IsEqual(FinPITGFPtr(1, 3, 0, 0)));
    EXPECT_FALSE(one.IsEqual(FinPITGFPtr(1, 4, 0, 0)));
}

TEST_F(FinPITGFPtrTest, TupletInformationOnlyAboveHostVersion0A000000) {
    SetFrame(1, 1, 0, {Note(512, 0x00080000), Note(512), Note(512), Note(2048)});
    EDTTuplet2005 tuplet{};
    tuplet.count = 3;
    tuplet.duration = 512;
    tuplet.refCount = 2;
    tuplet.refDuration = 512;
    // The tuplet record is stored on the first entry of staff 1, measure 1, layer 0.
    EDataID id = EntryDetailID(EntryNumber(1, 1, 0, 0), 0);
    ASSERT_TRUE(FXBinding::SaveEData(EDTTuplet2005_TAG, &id, &tuplet, sizeof tuplet, EDTTuplet2005_VERSION));
    const FinPITGFPtr frame(1, 1, 0, 0);
    // At exactly this host version no tuplet information is given; only a higher version gives it.
    FinPI::FinaleVersion = 0x0A000000;
    EXPECT_EQ(frame.GetTupletInfo(0, 0), nullptr);
    FinPI::FinaleVersion = 0x0A000001;
    const EXTUPLETINFO* info = frame.GetTupletInfo(0, 0);
    ASSERT_NE(info, nullptr);
    // A tuplet of three entries starting at slot 0 ends at slot 2.
    EXPECT_EQ(info->lastSlot, 2);
    // Argument pairs that name no saved tuplet give null.
    EXPECT_EQ(frame.GetTupletInfo(0, 1), nullptr);
    EXPECT_EQ(frame.GetTupletInfo(1, 0), nullptr);
}

}  // namespace
