// Go in Pardune's window on small scores: the ties the filters pass get their alteration records, tie
// ends at system breaks are fixed up, and one undo gives the score back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "ParduneTest.h"
#include "ParduneTieTest.h"
#include "SavedSettingsFixture.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

using case_names::PrintTo;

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

TEST_F(ParduneTiePassTest, ASecondGoFollowsTheSystemsLaidOutAfterTheFirst) {
    const utwobyte document =
        ScoreBuilder(1, 8).frame(1, 4, 0, "h0 h0~").frame(1, 5, 0, "h0 h3~").frame(1, 6, 0, "h3 h3").build();
    Select(document, 1, 1, 1, 8);
    ASSERT_TRUE(FXSim_SetKeySig(document, 1, 0x0001));  // G major: F sharp, an altered note
    const auto measuresPerSystem = [document](twobyte measures) {
        FXSimLayoutParams params{};
        FXSim_GetLayoutParams(&params);
        params.measuresPerSystem = measures;
        ASSERT_TRUE(FXSim_SetLayoutParams(&params));
        ASSERT_TRUE(FXSim_UpdateLayout(document));
    };
    measuresPerSystem(3);  // measure 5 inside the second system
    Record record = Everything();
    record.Word(82) = 1;
    record.Word(88) = 1;  // also unaltered notes
    Store(record);
    OpenWindow();
    Click(kWindow, 1);
    Play();
    const FLAG_32 fixed = 0x01000002 | 0x00800000;
    EXPECT_EQ(NoteFlags(document, 5, 0) & fixed, 0u);
    measuresPerSystem(4);  // measure 5 starts the second system
    Click(kWindow, 1);
    Click(kWindow, 2);
    Play();
    EXPECT_EQ(NoteFlags(document, 5, 0) & fixed, fixed);
}

// A stored system-start placement that the system-break dialog's pop-up has no entry for is taken as the
// pop-up's nearest entry, and stored so, as the window's own pop-ups take theirs.
struct StartPlacementCase {
    const char* label;
    twobyte stored;
    twobyte nearest;
    utwobyte localBits;  // of the tie end at the system's start
};

class ParduneStartPlacementTest : public ParduneTieTest,
                                  public ::testing::WithParamInterface<StartPlacementCase> {};

TEST_P(ParduneStartPlacementTest, AStoredValueOutsideThePopUpIsTakenAsItsNearestEntry) {
    const StartPlacementCase& c = GetParam();
    const utwobyte document =
        ScoreBuilder(1, 8).frame(1, 4, 0, "h0 h0~").frame(1, 5, 0, "h0 h3~").frame(1, 6, 0, "h3 h3").build();
    Select(document, 1, 1, 1, 8);
    Record record = Everything();
    record.Word(82) = 1;  // system breaks
    record.Word(84) = 1;  // tie ends at a system's start
    record.Word(88) = 1;  // also unaltered notes
    record.Word(96) = 1;  // their placement changed
    record.Word(98) = c.stored;
    Go(record);
    const auto tie = Tie(document, kTieEnd, 5, 0);
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->localBits & 0x3, c.localBits);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(98), c.nearest);
}

INSTANTIATE_TEST_SUITE_P(Values, ParduneStartPlacementTest,
                         ::testing::Values(StartPlacementCase{"AboveTheEntries", 7, 3, 0x1},
                                           StartPlacementCase{"Zero", 0, 1, 0x0},
                                           StartPlacementCase{"Negative", -2, 1, 0x0},
                                           StartPlacementCase{"AnEntry", 2, 2, 0x3}),
                         CaseLabel);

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

TEST_F(ParduneTiePassTest, AnUnknownSettingStopsTheRunBeforeTheTieIsWritten) {
    struct Case {
        std::size_t offset;
        twobyte value;
        const char* text;
    };
    for (const Case c :
         {Case{16, 7, "Illegal value for choiceDirection"}, Case{20, 9, "Illegal value for choicePlacement"},
          Case{116, 5, "Illegal value for doAvoidStaffLines"}}) {
        const utwobyte document = TiedScore();
        const std::string before = FXSim_DumpDocument(document);
        const std::size_t steps = FXSim_UndoStepCount(document);
        // Direction, placement and contour change, and one of the setters (or avoiding staff lines) is
        // asked for a value it does not know; a saved setting runs without the window, so the value
        // reaches the pass as stored.
        Record record = Direction(3);
        record.Word(18) = 1;
        record.Word(20) = 2;
        record.Word(118) = 1;
        record.Word(120) = 30;
        record.Word(122) = 1024;
        record.Word(c.offset) = c.value;
        std::vector<unsigned char> bytes(ParduneBundle::kRecordBytes);
        std::memcpy(bytes.data(), record.words.data(), ParduneBundle::kRecordBytes);
        StoreSavedSetting(kWindow, 1, {"Odd", 0, 1, 1, bytes});
        // A tie written anyway would take this failure; one never written leaves it for the check below.
        FXSim_FailCall("FX_CreateEData", document, kTieStart, 1);
        FXSim_ClearLogs();
        FXSim_QueueAlertAnswer(1, -1, nullptr);
        m_bundle->Invoke(1, 0);
        EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u) << c.text;
        ASSERT_EQ(FXSim_LogCount("alert"), 1u) << c.text;
        EXPECT_NE(std::string(FXSim_LogLine("alert", 0)).find(c.text), std::string::npos)
            << FXSim_LogLine("alert", 0);
        EXPECT_EQ(FXSim_UndoStepCount(document), steps) << c.text;
        EXPECT_EQ(FXSim_DumpDocument(document), before) << c.text;
        EDataID id{};
        id.entryDetail.entryNumber = SavedEntries(document, 1, 1, 0).at(1).entryNumber;
        id.entryDetail.inci = -1;
        EDTTieMods probe{};
        probe.noteID = 1;
        EXPECT_EQ(FX_CreateEData(kTieStart, &id, &probe, sizeof probe, EDTTieMods_VERSION), 0) << c.text;
    }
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

struct HiddenStaffCase {
    const char* label;
    tbool pageView;
    fourbyte unscaledScale;
    twobyte length;
};

// Staff 2 plays in the first system only (measures 1 to 4); the host leaves it out of the second. The tie
// on its last note has no note to go to and runs to the end of its measure: measure 4 laid out from 100 to
// 500 with 20 added at its right edge, the note at 300 with a notehead 32 wide, the tie inner (it starts
// past the notehead less 6). The span filters take it by that length, in the middle span between 10 below
// and 10 above it.
class ParduneHiddenStaffTest : public ParduneTiePassTest,
                               public ::testing::WithParamInterface<HiddenStaffCase> {
protected:
    static void Save(EXTAG tag, const void* record, ufourbyte size, fourbyte version) {
        EDataID id{};
        ASSERT_TRUE(FX_SaveEData(tag, &id, record, size, version));
    }
};

TEST_P(ParduneHiddenStaffTest, ATieIntoAStaffLeftOutOfTheNextSystemIsMeasuredToItsMeasuresEnd) {
    const HiddenStaffCase& c = GetParam();
    for (const twobyte which : {4, 5, 6}) {
        const utwobyte document = ScoreBuilder(2, 8)
                                      .frame(1, 4, 0, "w0")
                                      .frame(1, 5, 0, "w0")
                                      .frame(2, 4, 0, "h0 h0~")
                                      .frame(2, 5, 0, "")
                                      .build();
        Select(document, 1, 1, 2, 8);
        EDataID row{};
        row.other.cmper1 = 2;
        row.other.inci = 1;
        ASSERT_TRUE(FX_DeleteEData(EDTInstrumentUsed_TAG, &row, EDTInstrumentUsed_VERSION));
        ASSERT_TRUE(FXSim_SetPageView(document, c.pageView));
        EMeasureMetrics mm{};
        mm.system = 1;
        mm.unscaledScale = c.unscaledScale;
        mm.stretch = 10000;
        mm.width = 400;
        mm.left = 100;
        mm.rightEdgeAdd = 20;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(document, 2, 4, &mm));
        EEntryMetrics em{};
        em.notes[0].x = 300;
        em.notes[0].headWidth = 32;
        ASSERT_TRUE(
            FXSim_SetEntryMetrics(document, 2, 4, SavedEntries(document, 2, 4, 0).at(1).entryNumber, &em));
        const EDTTiePlacementPrefs placements{};
        Save(EDTTiePlacementPrefs_TAG, &placements, sizeof placements, EDTTiePlacementPrefs_VERSION);
        EDTTieContourPrefs contours{};
        EDataID prefs{};
        ufourbyte size = sizeof contours;
        ASSERT_TRUE(
            FX_LoadEData(EDTTieContourPrefs_TAG, &prefs, &contours, &size, EDTTieContourPrefs_VERSION));
        contours.word0 = static_cast<twobyte>(c.length - 10);
        contours.word28 = static_cast<twobyte>(c.length + 10);
        Save(EDTTieContourPrefs_TAG, &contours, sizeof contours, EDTTieContourPrefs_VERSION);

        Record record = Direction(3);
        record.Word(24) = which;
        FXSim_ClearLogs();
        Go(record);
        EXPECT_EQ(FXSim_LogCount("alert"), 0u) << which;
        EXPECT_EQ(Tie(document, kTieStart, 4, 1, 1, 2).has_value(), which == 5) << which;
    }
}

// Page view: 500 + 20 - (300 + 32) - 6. Scroll view at half scale: 500 / 0.5 - (300 / 0.5 + 32), plus the
// unscaled 20 - 6.
INSTANTIATE_TEST_SUITE_P(Views, ParduneHiddenStaffTest,
                         ::testing::Values(HiddenStaffCase{"PageView", 1, 10000, 182},
                                           HiddenStaffCase{"ScrollView", 0, 5000, 382}),
                         CaseLabel);

}  // namespace
}  // namespace pardune_test
