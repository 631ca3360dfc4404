/*
 * Tests how an entry cursor works out the beam group it sits in within one frame. GetBeamSlots
 * reports the group's first and last slot, IsInBeam and BeamMustStartHere answer from the same
 * entries, and Beam() wraps the group as a FinPIBeam. Each test first fills a frame with SetFrame
 * and then asks fresh cursors built by At. SetUp runs JoinBeams(1) before any frame exists, and
 * one test turns staff 2's beaming off the same way before its frame is set. The last write test
 * checks that answers given inside a FinPIHostAnswers::Step follow writes made during that step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIBeam.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"

namespace {

using case_names::PrintTo;

class FinPIEntryBeamsTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
    }
    // The cursor points at the slot of the frame that SetFrame fills for this staff in measure 1;
    // each call builds a new cursor, so no answer carries over between calls.
    FinPIEntryPtr At(short slot, twobyte staff = 1) const {
        return FinPIEntryPtr(slot, FinPITGFPtr(staff, 1, 0, 0));
    }
};

// A cursor is put at `slot`, and `first` and `last` are the slots its group must report.
struct GroupCase {
    const char* name;
    std::vector<EXENTRY> entries;
    short slot, first, last;
};

class FinPIEntryGroupTest : public FinPIEntryBeamsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(FinPIEntryGroupTest, FindsTheBeamGroupInTheFrame) {
    const auto& c = GetParam();
    SetFrame(1, 1, 0, c.entries);
    // -5 is no slot, so a result that still reads -5 shows that GetBeamSlots did not write that
    // value.
    short first = -5;
    short last = -5;
    At(c.slot).GetBeamSlots(&first, &last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    // IsInBeam must be true exactly when the group spans more than one slot, so a lone entry such
    // as a quarter is not in a beam.
    EXPECT_EQ(At(c.slot).IsInBeam() != 0, c.first != c.last);
}

using E = EntriesTest;

// Durations: 512 is an eighth, 1024 a quarter and 256 a sixteenth, as the case names use them. For
// example, a beam start flag on slot 2 of four eighths splits them into 0–1 and 2–3. A hidden
// entry inside a run keeps the run whole, but at either end it drops out. Grace entries group
// apart from the main entries, a voice-two entry does not split voice one, and a rest between
// eighths stays inside their group.
INSTANTIATE_TEST_SUITE_P(
    Groups, FinPIEntryGroupTest,
    ::testing::Values(
        GroupCase{"SecondOfFourWithABreakAtTheThird",
                  {E::Note(512), E::Note(512), E::Note(512, FX_ENTRY_BEAM_START), E::Note(512)},
                  1,
                  0,
                  1},
        GroupCase{"FourthOfFourWithABreakAtTheThird",
                  {E::Note(512), E::Note(512), E::Note(512, FX_ENTRY_BEAM_START), E::Note(512)},
                  3,
                  2,
                  3},
        GroupCase{"HiddenEntryInsideContinuesTheBeam",
                  {E::Note(512), E::Note(512, FX_ENTRY_HIDDEN), E::Note(512)},
                  0,
                  0,
                  2},
        GroupCase{"HiddenEntryAtTheStartEndsTheGroup",
                  {E::Note(512, FX_ENTRY_HIDDEN), E::Note(512), E::Note(512)},
                  1,
                  1,
                  2},
        GroupCase{"HiddenEntryAtTheEndEndsTheGroup",
                  {E::Note(512), E::Note(512), E::Note(512, FX_ENTRY_HIDDEN)},
                  0,
                  0,
                  1},
        GroupCase{"EighthBeforeAQuarterStandsAlone", {E::Note(512), E::Note(1024), E::Note(512)}, 0, 0, 0},
        GroupCase{"EighthAfterAQuarterStandsAlone", {E::Note(512), E::Note(1024), E::Note(512)}, 2, 2, 2},
        GroupCase{"GraceEntryStaysOutOfTheMainGroup",
                  {E::Note(512, FX_ENTRY_GRACE), E::Note(512), E::Note(512)},
                  1,
                  1,
                  2},
        GroupCase{"GraceEntriesFormTheirOwnGroup",
                  {E::Note(256, FX_ENTRY_GRACE), E::Note(256, FX_ENTRY_GRACE), E::Note(512)},
                  0,
                  0,
                  1},
        GroupCase{"VoiceTwoInsideDoesNotBreakVoiceOne",
                  {E::Note(512, FX_ENTRY_LAUNCHES_VOICE2), E::Note(512, FX_ENTRY_VOICE2), E::Note(512)},
                  0,
                  0,
                  2},
        GroupCase{"RestBetweenEighths", {E::Note(512), E::Rest(512), E::Note(512)}, 2, 0, 2},
        GroupCase{"QuarterIsAGroupOfItsOwn", {E::Note(1024), E::Note(512)}, 0, 0, 0}),
    CaseLabel);

// Staff 2 is as a new document made it: its eighths beam together.
TEST_F(FinPIEntryBeamsTest, ANewStaffBeamsByTheUsualRules) {
    SetFrame(2, 1, 0, {Note(512), Note(512), Note(512), Note(512)});
    // Every slot must report the same whole group, 0–3, and none of them may force a beam start,
    // slot 0 included.
    for (short slot = 0; slot < 4; ++slot) {
        short first = -5;
        short last = -5;
        At(slot, 2).GetBeamSlots(&first, &last);
        EXPECT_EQ(first, 0) << slot;
        EXPECT_EQ(last, 3) << slot;
        EXPECT_FALSE(At(slot, 2).BeamMustStartHere()) << slot;
    }
}

TEST_F(FinPIEntryBeamsTest, WithoutTheStaffsBeamingBitsEveryEntryStandsAlone) {
    // This must come before SetFrame, because the frame is then read under the staff's cleared
    // bits.
    JoinBeams(2, false);
    SetFrame(2, 1, 0, {Note(512), Note(512), Note(512), Note(512)});
    for (short slot = 0; slot < 4; ++slot) {
        short first = 0;
        short last = 0;
        At(slot, 2).GetBeamSlots(&first, &last);
        EXPECT_EQ(first, slot);
        EXPECT_EQ(last, slot);
        // With the staff's beaming off, every slot has to start its own beam.
        EXPECT_TRUE(At(slot, 2).BeamMustStartHere());
    }
}

TEST_F(FinPIEntryBeamsTest, ABeamMustStartAtLongEntriesAndAtTheBeamStartFlag) {
    SetFrame(1, 1, 0, {Note(512), Note(512, FX_ENTRY_BEAM_START), Note(1024)});
    // Slot 0 is an unflagged eighth, slot 1 carries the beam start flag, and slot 2 is a quarter,
    // so only slot 0 need not start a beam.
    EXPECT_FALSE(At(0).BeamMustStartHere());
    EXPECT_TRUE(At(1).BeamMustStartHere());
    EXPECT_TRUE(At(2).BeamMustStartHere());
    // A default-built cursor points at no entry and still answers that a beam starts here.
    EXPECT_TRUE(FinPIEntryPtr().BeamMustStartHere());
}

TEST_F(FinPIEntryBeamsTest, ANullCursorIsItsOwnGroup) {
    short first = 0;
    short last = 0;
    // A cursor on no entry reports -1 for both ends, so callers can tell it apart from every real
    // slot.
    FinPIEntryPtr().GetBeamSlots(&first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_FALSE(FinPIEntryPtr().IsBeamContinuable(0, 0));
}

// The group of the second entry after each write a plug-in may make between two questions: the frame saved
// with a beam start at the third entry, then the staff's record with its beaming bit cleared.
std::vector<std::pair<short, short>> GroupsThroughWrites(twobyte staff) {
    // Each question builds a new cursor and frame, so the answer comes from the document as
    // written so far and not from an earlier cursor.
    const auto groupOfSecond = [staff] {
        std::pair<short, short> group{-5, -5};
        FinPIEntryPtr(1, FinPITGFPtr(staff, 1, 0, 0)).GetBeamSlots(&group.first, &group.second);
        return group;
    };
    // The first group is asked before any write.
    std::vector<std::pair<short, short>> groups{groupOfSecond()};
    FinPITGFPtr frame(staff, 1, 0, 0);
    // A beam start at slot 2 cuts the four eighths, so slot 1's group ought to shrink from 0–3 to
    // 0–1.
    frame.TGF()->entries[2].flags |= FX_ENTRY_BEAM_START;
    EXPECT_TRUE(frame.SaveTGF());
    groups.push_back(groupOfSecond());
    EDataID id = OtherId(static_cast<CMPER>(staff), 0);
    EDTStaffSpec2012 spec{};
    // The size is passed in and out, so LoadEData is given room for the whole record.
    ufourbyte size = sizeof spec;
    EXPECT_TRUE(FXBinding::LoadEData(EDTStaffSpec2012_TAG, &id, &spec, &size, EDTStaffSpec2012_VERSION));
    // The record is read whole and saved whole, so only the beaming bit changes.
    spec.flags3 = static_cast<utwobyte>(spec.flags3 & ~FX_STAFF3_BEAMS_ACROSS_BARLINES);
    EXPECT_TRUE(
        FXBinding::SaveEData(EDTStaffSpec2012_TAG, &id, &spec, sizeof spec, EDTStaffSpec2012_VERSION));
    groups.push_back(groupOfSecond());
    return groups;
}

// Inside a step each question after a write gets the group the written document gives, as staff 1 gives
// it asked outside any step.
TEST_F(FinPIEntryBeamsTest, AWriteBetweenTwoQuestionsGivesTheNewGroup) {
    // Both staves get the same four eighths, so their answers can be compared one to one.
    for (const twobyte staff : {1, 2}) {
        SetFrame(staff, 1, 0, {Note(512), Note(512), Note(512), Note(512)});
    }
    // Staff 1 is asked outside any step, which gives the reference answers.
    const std::vector<std::pair<short, short>> fresh = GroupsThroughWrites(1);
    // Both writes must change the answer, or the comparison below would pass even if a step handed
    // back stale groups.
    ASSERT_NE(fresh.at(0), fresh.at(1));
    ASSERT_NE(fresh.at(1), fresh.at(2));
    // The step lives until the end of the test, so all of staff 2's questions are asked inside it.
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(GroupsThroughWrites(2), fresh);
    // No error may be left waiting after the step's questions.
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIEntryBeamsTest, TheBeamRunsFromTheGroupsFirstToItsLastEntry) {
    // The quarter at slot 3 ends the eighths' group, so the beam covers slots 0–2, three notes.
    SetFrame(1, 1, 0, {Note(512), Note(512), Note(512), Note(1024)});
    // A beam is asked from a middle slot and still runs from the group's first entry to its last.
    const FinPIBeam beam = At(1).Beam();
    EXPECT_EQ(beam.Start().Slot(), 0);
    EXPECT_EQ(beam.End().Slot(), 2);
    EXPECT_TRUE(beam.IsSameFrame());
    EXPECT_EQ(beam.GetNumberOfNotes(), 3);
    EXPECT_TRUE(beam.IsEntryInBeam(At(2)));
    EXPECT_FALSE(beam.IsEntryInBeam(At(3)));
}

}  // namespace
