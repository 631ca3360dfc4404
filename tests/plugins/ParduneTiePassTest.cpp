// Go in Pardune's window on small scores: the ties the filters pass get their alteration records, tie
// ends at system breaks are fixed up, and one undo gives the score back exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ParduneTieTest.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

class ParduneTiePassTest : public ParduneTieTest {
protected:
    static utwobyte TiedScore() {
        // C4 (even position) tied across the first barline, D4 (odd) tied inside measure 2.
        const utwobyte document =
            ScoreBuilder(1, 8).frame(1, 1, 0, "h0 h0~").frame(1, 2, 0, "h0 q1~ q1").build();
        Select(document, 1, 1, 1, 8);
        return document;
    }
};

TEST_F(ParduneTiePassTest, DirectionIsFrozenOnBothEndsAndUndoGivesTheScoreBack) {
    const utwobyte document = TiedScore();
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    Go(Direction(3));
    for (const auto& [tag, measure, slot] :
         {std::tuple{kTieStart, 1, 1}, std::tuple{kTieEnd, 2, 0}, std::tuple{kTieStart, 2, 1}}) {
        const auto tie = Tie(document, tag, static_cast<twobyte>(measure), static_cast<std::size_t>(slot));
        ASSERT_TRUE(tie) << measure << "/" << slot;
        EXPECT_EQ(tie->direction, kFrozenUnder);
        EXPECT_EQ(tie->localBits & 0x0154, 0x0154);
    }
    // A tie end after the start of its measure is not edited as a tie end.
    EXPECT_FALSE(Tie(document, kTieEnd, 2, 2));
    ASSERT_EQ(FXSim_UndoStepCount(document), steps + 1);
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

// The last two measures of the longest score: the last system ends after measure 32767, so the pass finds
// the system of each and ends after the last.
TEST_F(ParduneTiePassTest, TiesOnTheLastMeasuresOfTheLongestScore) {
    constexpr int kLast = 32767;
    const utwobyte document =
        ScoreBuilder(1, kLast).frame(1, kLast - 1, 0, "h0 h0~").frame(1, kLast, 0, "h0 q1~ q1").build();
    Select(document, 1, kLast - 1, 1, kLast);
    Go(Direction(3));
    for (const auto& [tag, measure, slot] :
         {std::tuple{kTieStart, kLast - 1, 1}, std::tuple{kTieEnd, kLast, 0},
          std::tuple{kTieStart, kLast, 1}}) {
        const auto tie = Tie(document, tag, static_cast<twobyte>(measure), static_cast<std::size_t>(slot));
        ASSERT_TRUE(tie) << measure << "/" << slot;
        EXPECT_EQ(tie->direction, kFrozenUnder);
    }
}

TEST_F(ParduneTiePassTest, RevertSetsEveryExistingRecordBackToAutomatic) {
    const utwobyte document = TiedScore();
    Go(Direction(2));
    ASSERT_EQ(Tie(document, kTieStart, 1, 1)->direction, 0x0800);
    Record revert = Everything();
    revert.Word(28) = 1;
    Go(revert);
    const auto tie = Tie(document, kTieStart, 1, 1);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->direction, 0);
    EXPECT_EQ(tie->startH | tie->endH | tie->startV | tie->endV, 0);
}

TEST_F(ParduneTiePassTest, AutomaticDirectionTouchesOnlyTiesThatHaveARecord) {
    const utwobyte document = TiedScore();
    Record record = Direction(1);
    record.Word(116) = 2;
    Go(record);
    EXPECT_FALSE(Tie(document, kTieStart, 1, 1));
    EXPECT_FALSE(Tie(document, kTieEnd, 2, 0));
}

TEST_F(ParduneTiePassTest, FiltersChooseTheTies) {
    struct Case {
        int offset;
        twobyte value;
        bool firstStart;   // measure 1 slot 1, even position
        bool firstEnd;     // measure 2 slot 0, even position
        bool secondStart;  // measure 2 slot 1, odd position
    };
    for (const Case c :
         {Case{24, 2, true, false, true}, Case{24, 3, false, true, false}, Case{10, 2, true, true, false},
          Case{10, 3, false, false, true}, Case{22, 3, true, true, true}, Case{22, 2, false, false, false}}) {
        const utwobyte document = TiedScore();
        Record record = Direction(3);
        record.Word(static_cast<std::size_t>(c.offset)) = c.value;
        Go(record);
        EXPECT_EQ(Tie(document, kTieStart, 1, 1).has_value(), c.firstStart) << c.offset << "=" << c.value;
        EXPECT_EQ(Tie(document, kTieEnd, 2, 0).has_value(), c.firstEnd) << c.offset << "=" << c.value;
        EXPECT_EQ(Tie(document, kTieStart, 2, 1).has_value(), c.secondStart) << c.offset << "=" << c.value;
    }
}

TEST_F(ParduneTiePassTest, ChainFiltersChooseTheTiesOfAChain) {
    // Measure 1: a chain of three tied notes into measure 2, whose first note then ties to its second.
    struct Case {
        twobyte which;
        bool firstStart;   // measure 1 slot 0: its far note continues the chain
        bool middleStart;  // measure 1 slot 1: ends and starts a tie
        bool lastEnd;      // measure 2 slot 0, as a tie end: it also starts a tie
        bool lastStart;    // measure 2 slot 0, as a tie start: its far note ends the chain
    };
    for (const Case c : {Case{7, false, true, false, true}, Case{8, true, true, true, false}}) {
        const utwobyte document =
            ScoreBuilder(1, 4).frame(1, 1, 0, "h0~ h0~").frame(1, 2, 0, "h0~ h0").build();
        Select(document, 1, 1, 1, 4);
        Record record = Direction(3);
        record.Word(24) = c.which;
        Go(record);
        EXPECT_EQ(Tie(document, kTieStart, 1, 0).has_value(), c.firstStart) << c.which;
        EXPECT_EQ(Tie(document, kTieStart, 1, 1).has_value(), c.middleStart) << c.which;
        EXPECT_EQ(Tie(document, kTieEnd, 2, 0).has_value(), c.lastEnd) << c.which;
        EXPECT_EQ(Tie(document, kTieStart, 2, 0).has_value(), c.lastStart) << c.which;
    }
}

TEST_F(ParduneTiePassTest, SpanFiltersChooseTiesByTheirLength) {
    // A quarter tied inside measure 1, a half inside measure 2, a whole across the barline of measure 3.
    struct Case {
        twobyte which;
        bool quarter;
        bool half;
        bool whole;
    };
    for (const Case c :
         {Case{4, true, false, false}, Case{5, false, true, false}, Case{6, false, false, true}}) {
        const utwobyte document = ScoreBuilder(1, 4)
                                      .frame(1, 1, 0, "q0~ q0 h0")
                                      .frame(1, 2, 0, "h0~ h0")
                                      .frame(1, 3, 0, "w0~")
                                      .frame(1, 4, 0, "w0")
                                      .build();
        Select(document, 1, 1, 1, 4);
        // Up to 150 EVPU a tie is short, from 400 on it is long.
        EDataID id{};
        EDTTieContourPrefs contours{};
        ufourbyte size = sizeof contours;
        ASSERT_TRUE(FX_LoadEData(EDTTieContourPrefs_TAG, &id, &contours, &size, EDTTieContourPrefs_VERSION));
        contours.word0 = 150;
        contours.word28 = 400;
        ASSERT_TRUE(FX_SaveEData(EDTTieContourPrefs_TAG, &id, &contours, sizeof contours,
                                 EDTTieContourPrefs_VERSION));
        Record record = Direction(3);
        record.Word(24) = c.which;
        Go(record);
        EXPECT_EQ(Tie(document, kTieStart, 1, 0).has_value(), c.quarter) << c.which;
        EXPECT_EQ(Tie(document, kTieStart, 2, 0).has_value(), c.half) << c.which;
        EXPECT_EQ(Tie(document, kTieStart, 3, 0).has_value(), c.whole) << c.which;
    }
}

TEST_F(ParduneTiePassTest, PlacementAndOffsetsByPlacementType) {
    const utwobyte document = TiedScore();
    Record record = Everything();
    record.Word(18) = 1;
    record.Word(20) = 2;  // stem side on
    record.Word(30) = 1;
    // Outer under (type 3): start {2, -3}, end {4, -5}.
    record.Word(34 + 3 * 8) = 2;
    record.Word(34 + 3 * 8 + 2) = -3;
    record.Word(34 + 3 * 8 + 4) = 4;
    record.Word(34 + 3 * 8 + 6) = -5;
    Go(record);
    const auto tie = Tie(document, kTieStart, 1, 1);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->localBits & 0x3, 0x3);
    EXPECT_EQ(tie->startH, 2);
    EXPECT_EQ(tie->startV, -3);
    EXPECT_EQ(tie->endH, 4);
    EXPECT_EQ(tie->endV, -5);
    EXPECT_EQ(tie->offsetFlags[0], 0x4000 | 0x1000 | 5);
    EXPECT_EQ(tie->offsetFlags[1], 0x4000 | 0x1000 | 5);
}

TEST_F(ParduneTiePassTest, TieEndsAtASystemStartAreFixedUpAndUndoneInsideSystems) {
    // Four measures per system: measure 5 starts the second system.
    const utwobyte document =
        ScoreBuilder(1, 8).frame(1, 4, 0, "h0 h0~").frame(1, 5, 0, "h0 h3~").frame(1, 6, 0, "h3 h3").build();
    Select(document, 1, 1, 1, 8);
    ASSERT_TRUE(FXSim_SetKeySig(document, 1, 0x0001));  // G major: F sharp, an altered note
    Record record = Everything();
    record.Word(82) = 1;
    record.Word(88) = 1;  // also unaltered notes
    Go(record);
    const FLAG_32 fixed = 0x01000002 | 0x00800000;
    EXPECT_EQ(NoteFlags(document, 5, 0) & fixed, fixed);
    const auto tie = Tie(document, kTieEnd, 5, 0);
    ASSERT_TRUE(tie);
    // C4 ties under from an even position: byte 110.
    EXPECT_EQ(tie->startV, -12);
    // Measure 6's first note ends a tie inside the system: nothing forced there.
    EXPECT_EQ(NoteFlags(document, 6, 0) & fixed, 0u);
}

TEST_F(ParduneTiePassTest, TheContourTakesHeightAndInset) {
    const utwobyte document = TiedScore();
    Record record = Everything();
    record.Word(118) = 1;
    record.Word(120) = 30;
    record.Word(122) = 1024;
    Go(record);
    const auto tie = Tie(document, kTieStart, 1, 1);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->contour[0], 1024);
    EXPECT_EQ(tie->contour[1], 30);
    EXPECT_EQ(tie->contour[2], 1024);
    EXPECT_EQ(tie->contour[3], 30);
    EXPECT_EQ(tie->mode, 0x6000);
}

TEST_F(ParduneTiePassTest, TheSlurFilterPassesOnlyTiesASlurStartsOn) {
    const utwobyte document = ScoreBuilder(1, 4).frame(1, 1, 0, "h0~ h0").frame(1, 2, 0, "h0~ h0").build();
    Select(document, 1, 1, 1, 4);
    // A slur from the first to the second entry of measure 1.
    AddSlur(document, EntryNumber(document, 1, 0), EntryNumber(document, 1, 1));
    Record record = Direction(3);
    record.Word(132) = 1;
    record.Word(124) = 0x1;
    record.Word(126) = 0;
    Go(record);
    EXPECT_TRUE(Tie(document, kTieStart, 1, 0));
    EXPECT_FALSE(Tie(document, kTieStart, 2, 0));
}

TEST_F(ParduneTiePassTest, InsideASystemForcedAccidentalsAndTieEndSettingsAreUndone) {
    const utwobyte document = TiedScore();
    // The tie end of measure 2 as a system start would have left it.
    Record start = Everything();
    start.Word(18) = 1;
    start.Word(20) = 2;
    start.Word(30) = 1;
    start.Word(34 + 3 * 8 + 2) = 6;  // outer under, start vertical
    Go(start);
    const auto before = Tie(document, kTieEnd, 2, 0);
    ASSERT_TRUE(before);
    ASSERT_NE(before->startV, 0);
    ASSERT_EQ(before->localBits & 0x3, 0x3);
    std::vector<EXENTRY> entries = SavedEntries(document, 1, 2, 0);
    entries[0].notes[0].flags |= 0x01800002;
    ASSERT_TRUE(FXSim_SetFrame(document, 1, 2, 0, entries.data(), static_cast<twobyte>(entries.size())));
    Record inside = Everything();
    inside.Word(82) = 1;
    inside.Word(116) = 2;
    Go(inside);
    EXPECT_EQ(NoteFlags(document, 2, 0) & 0x01800002, 0u);
    const auto after = Tie(document, kTieEnd, 2, 0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->startV, 0);
    EXPECT_EQ(after->offsetFlags[0], 0);
    EXPECT_EQ(after->localBits & 0x3, 0);
}

TEST_F(ParduneTiePassTest, AFailedSaveStopsTheRunAndKeepsNothing) {
    const utwobyte document = TiedScore();
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    Store(Direction(3));
    OpenWindow();
    FXSim_FailCall("FX_CreateEData", document, kTieEnd, 1);
    Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    Click(kWindow, 2);
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FXSim_UndoStepCount(document), steps);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(ParduneTiePassTest, WithNothingSelectedAllOpenDocumentsAreEdited) {
    const utwobyte first = ScoreBuilder(1, 4).frame(1, 1, 0, "h0 h0~").frame(1, 2, 0, "w0").build();
    const utwobyte second = ScoreBuilder(1, 4).frame(1, 1, 0, "h0 h0~").frame(1, 2, 0, "w0").build();
    Record record = Direction(3);
    record.Word(142) = 1;
    Go(record, true);
    FX_SetCurrentViriziDocument(first, FX_INTERFACE_VERSION);
    EXPECT_TRUE(Tie(first, kTieStart, 1, 1));
    FX_SetCurrentViriziDocument(second, FX_INTERFACE_VERSION);
    EXPECT_TRUE(Tie(second, kTieStart, 1, 1));
}

}  // namespace
}  // namespace pardune_test
