#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"

namespace {

using case_names::PrintTo;

// Staff 1, measure 1 holds four beamed eighths on the positions -6 .. -3 as the engine lays them out;
// measure 2 holds two quarters whose metrics the tests set outright.
class FinPIEntryGeometryTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
        FinPIMetricsCache::InitCache();
        SetFrame(1, 1, 0, {Note(512, {4}), Note(512, {5}), Note(512, {6}), Note(512, {7})});
        SetFrame(1, 2, 0,
                 {Note(1024, FX_ENTRY_STEM_FROZEN), Note(1024, FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP)});
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    static FinPIEntryPtr At(twobyte measure, short slot) {
        return FinPIEntryPtr(slot, FinPITGFPtr(1, measure, 0, 0));
    }

    // Gives an entry of measure 2 a first rectangle, a stem rectangle and the horizontal adjustment.
    void Place(std::size_t slot, ERECT entryRect, ERECT stemRect, twobyte adjust = 0) const {
        EEntryMetrics em{};
        em.entryRect = entryRect;
        em.stemRect = stemRect;
        em.stemSideAdjust = adjust;
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 2, EntryNumber(1, 2, 0, slot), &em));
        FinPIMetricsCache::InitCache();
    }
    void Place(std::size_t slot, Evpu32 left, Evpu32 right, twobyte adjust = 0) const {
        Place(slot, ERECT{left, 0, right, -24}, ERECT{left, 0, right, -24}, adjust);
    }
    // Measure 2's metrics: left edge, width and the host's addition, and the three scales.
    void Measure(Evpu32 left, twobyte width, twobyte rightEdgeAdd, fourbyte stretch, fourbyte systemScale,
                 fourbyte edgeScale) const {
        EMeasureMetrics mm{};
        mm.system = 1;
        mm.left = left;
        mm.width = width;
        mm.rightEdgeAdd = rightEdgeAdd;
        mm.stretch = stretch;
        mm.unscaledScale = systemScale;
        mm.edgeScale = edgeScale;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &mm));
        FinPIMetricsCache::InitCache();
    }
};

// The worked example of the layout: entries at x 120, 174, 228, 282, each 24 wide, in a measure 480 wide.
TEST_F(FinPIEntryGeometryTest, TheLaidOutExampleGivesItsDistances) {
    EXPECT_EQ(At(1, 0).HorizDistanceTo(At(1, 1), 0, 0), 78);
    EXPECT_EQ(At(1, 0).HorizDistToEdge(0, 0, 0), 432);
    EXPECT_EQ(At(1, 0).HorizDistToEdge(1, 0, 0), -24);
    // The stems of up-stem entries stand on the noteheads' right: 198 - 144.
    EXPECT_EQ(At(1, 0).HorizDistanceTo(At(1, 1), 1, 0), 54);
    EXPECT_EQ(Pending(), nullptr);
}

struct DistanceCase {
    const char* label;
    fourbyte stretch;
    fourbyte systemScale;
    Evpu32 thisLeft;
    Evpu32 otherRight;
    short unscaled;
    Evpu32 distance;
};

class FinPIHorizDistanceTest : public FinPIEntryGeometryTest,
                               public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(FinPIHorizDistanceTest, TakesTheScalesOutAndRoundsHalfAwayFromZero) {
    const DistanceCase& c = GetParam();
    Measure(0, 480, 0, c.stretch, c.systemScale, 10000);
    Place(0, c.thisLeft, c.thisLeft + 24);
    Place(1, c.otherRight - 24, c.otherRight);
    EXPECT_EQ(At(2, 0).HorizDistanceTo(At(2, 1), 0, c.unscaled), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, FinPIHorizDistanceTest,
    ::testing::Values(DistanceCase{"StretchedMeasure", 15000, 10000, 100, 220, 0, 80},
                      DistanceCase{"UnscaledKeepsTheSystemScale", 15000, 5000, 100, 220, 1, 80},
                      DistanceCase{"ScaledTakesTheSystemScaleOut", 15000, 5000, 100, 220, 0, 160},
                      DistanceCase{"NegativeWholeDistance", 10000, 10000, 130, 100, 0, -30},
                      DistanceCase{"NegativeHalf", 20000, 10000, 161, 100, 0, -31},
                      DistanceCase{"PositiveHalf", 20000, 10000, 100, 161, 0, 31}),
    CaseLabel);

TEST_F(FinPIEntryGeometryTest, TheAdjustmentCountsForADownStemHereAndAnUpStemThere) {
    Measure(0, 480, 0, 10000, 10000, 10000);
    // Slot 0 has its stem frozen down, slot 1 up.
    Place(0, 100, 124, 10);
    Place(1, 196, 220, 6);
    EXPECT_EQ(At(2, 0).HorizDistanceTo(At(2, 1), 0, 0), 220 - 6 - 10 - 100);
    // The other way round neither adjustment applies: the distance runs from slot 1's left to slot 0's right.
    EXPECT_EQ(At(2, 1).HorizDistanceTo(At(2, 0), 0, 0), 124 - 196);
    // The stems' distance knows no adjustment.
    EXPECT_EQ(At(2, 0).HorizDistanceTo(At(2, 1), 1, 0), 220 - 100);
}

struct EdgeCase {
    const char* label;
    short toLeftEdge;
    short secondRect;
    short unscaled;
    twobyte rightEdgeAdd;
    fourbyte stretch;
    fourbyte systemScale;
    fourbyte edgeScale;
    Evpu32 distance;
};

class FinPIHorizDistToEdgeTest : public FinPIEntryGeometryTest,
                                 public ::testing::WithParamInterface<EdgeCase> {};

// The measure starts at 100 and is 480 wide; the entry's first rectangle spans 161 to 185, its stem 130 to
// 500.
TEST_P(FinPIHorizDistToEdgeTest, MeasuresFromTheChosenSideToTheMeasuresEdge) {
    const EdgeCase& c = GetParam();
    Measure(100, 480, c.rightEdgeAdd, c.stretch, c.systemScale, c.edgeScale);
    Place(0, ERECT{161, 0, 185, -24}, ERECT{130, 0, 500, -24});
    EXPECT_EQ(At(2, 0).HorizDistToEdge(c.toLeftEdge, c.secondRect, c.unscaled), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, FinPIHorizDistToEdgeTest,
    ::testing::Values(EdgeCase{"LeftEdge", 1, 0, 0, 0, 10000, 10000, 10000, -61},
                      EdgeCase{"LeftEdgeHalfRoundsAway", 1, 0, 0, 0, 20000, 10000, 10000, -31},
                      EdgeCase{"LeftEdgeOfTheStem", 1, 1, 0, 0, 10000, 10000, 10000, -30},
                      EdgeCase{"RightEdgeWithTheHostsAddition", 0, 0, 0, 6, 10000, 10000, 10000, 586 - 185},
                      EdgeCase{"RightEdgeOfTheStem", 0, 1, 0, 6, 10000, 10000, 10000, 586 - 500},
                      EdgeCase{"ScaledEdge", 0, 1, 0, 6, 10000, 10000, 5000, 293 - 500},
                      EdgeCase{"SystemScaleTakenOut", 0, 1, 0, 6, 10000, 5000, 10000, 2 * (586 - 500)},
                      EdgeCase{"SystemScaleKept", 0, 1, 1, 6, 10000, 5000, 10000, 586 - 500}),
    CaseLabel);

TEST_F(FinPIEntryGeometryTest, AHiddenEntrysErrorIsNotReplaced) {
    SetFrame(1, 3, 0, {Note(1024), Note(1024, FX_ENTRY_HIDDEN)});
    EXPECT_EQ(At(3, 0).HorizDistanceTo(At(3, 1), 0, 0), 0);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
    ClearPending();
    EXPECT_EQ(At(3, 1).HorizDistToEdge(1, 0, 0), 0);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
}

struct MissingCase {
    const char* label;
    const char* function;
    // Runs the operation from slot 0 of measure 2 towards slot 1.
    void (*run)(FinPIEntryPtr& entry, const FinPIEntryPtr& other);
};

class FinPIMissingMetricsTest : public FinPIEntryGeometryTest,
                                public ::testing::WithParamInterface<MissingCase> {};

// A measure without width has no metrics: the host's answer cannot be used and parks nothing itself.
TEST_P(FinPIMissingMetricsTest, TheOperationNamesItselfAndTheEntry) {
    Measure(0, 0, 0, 10000, 10000, 10000);
    FinPIEntryPtr entry = At(2, 0);
    GetParam().run(entry, At(2, 1));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29992);
    EXPECT_EQ(PendingFunction(), GetParam().function);
    EXPECT_EQ(entry.Entry()->posOffset, 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, FinPIMissingMetricsTest,
                         ::testing::Values(MissingCase{"HorizDistanceTo", "FinPIEntryPtr::HorizDistanceTo",
                                                       [](FinPIEntryPtr& e, const FinPIEntryPtr& o) {
                                                           EXPECT_EQ(e.HorizDistanceTo(o, 0, 0), 0);
                                                       }},
                                           MissingCase{"HorizDistToEdge", "FinPIEntryPtr::HorizDistToEdge",
                                                       [](FinPIEntryPtr& e, const FinPIEntryPtr&) {
                                                           EXPECT_EQ(e.HorizDistToEdge(0, 0, 0), 0);
                                                       }},
                                           MissingCase{"VerticalAlignTo", "FinPIEntryPtr::VerticalAlignTo",
                                                       [](FinPIEntryPtr& e, const FinPIEntryPtr& o) {
                                                           EXPECT_FALSE(e.VerticalAlignTo(o));
                                                       }},
                                           MissingCase{"SystemExtentRect", "FinPIEntryPtr::SystemExtentRect",
                                                       [](FinPIEntryPtr& e, const FinPIEntryPtr&) {
                                                           ERECT rect{};
                                                           EXPECT_FALSE(e.SystemExtentRect(rect, 0));
                                                       }}),
                         CaseLabel);

struct AlignCase {
    const char* label;
    twobyte pageUnitsSwitch;
    fourbyte stretch;
    Evpu32 otherLeft;  // this entry's left edge is at 100
    twobyte startOffset;
    twobyte offset;
};

class FinPIVerticalAlignTest : public FinPIEntryGeometryTest,
                               public ::testing::WithParamInterface<AlignCase> {};

// The shift is the distance between the entries' left edges, with the measure's stretch taken out.
TEST_P(FinPIVerticalAlignTest, ShiftsThisEntrysOffsetInTheLoadedFrame) {
    const AlignCase& c = GetParam();
    EditRecord<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, EDataID{}, EDTMiscDocPrefs_VERSION,
                                [&](EDTMiscDocPrefs& prefs) { prefs.words58[3] = c.pageUnitsSwitch; });
    Measure(0, 480, 0, c.stretch, 10000, 10000);
    Place(0, 100, 124);
    Place(1, c.otherLeft, c.otherLeft + 24);
    FinPIEntryPtr entry = At(2, 0);
    entry.Entry()->posOffset = c.startOffset;
    ASSERT_TRUE(entry.VerticalAlignTo(At(2, 1)));
    EXPECT_EQ(entry.Entry()->posOffset, c.offset);
    EXPECT_EQ(Saved(1, 2, 0).at(0).posOffset, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Preference, FinPIVerticalAlignTest,
    ::testing::Values(AlignCase{"InMeasureUnits", 0, 12000, 136, 0, 30},
                      AlignCase{"InPageUnits", 1, 12000, 136, 0, 36},
                      AlignCase{"AddedToTheOffset", 0, 12000, 136, -50, -20},
                      AlignCase{"SaturatesInsteadOfWrapping", 0, 12000, 136, 32760, 32767},
                      // 37 / 1.2 = 30.83 and 35 / 1.2 = 29.17: to the nearest.
                      AlignCase{"RoundsUpAboveAHalf", 0, 12000, 137, 0, 31},
                      AlignCase{"RoundsDownBelowAHalf", 0, 12000, 135, 0, 29},
                      AlignCase{"RoundsLeftwardShiftsToTheNearest", 0, 12000, 63, 0, -31},
                      // 5 / 2 = 2.5 and -5 / 2 = -2.5: halves away from zero.
                      AlignCase{"HalfAwayFromZeroRightward", 0, 20000, 105, 0, 3},
                      AlignCase{"HalfAwayFromZeroLeftward", 0, 20000, 95, 0, -3}),
    CaseLabel);

// Inside a step the page-units switch is read once while no preference is written: a failing read of the
// preferences goes unnoticed, and a write of the switch between two alignments gives the new shift.
TEST_F(FinPIEntryGeometryTest, AlignmentsInAStepReadTheSwitchAgainOnlyAfterAPreferenceIsWritten) {
    const auto setSwitch = [](twobyte value) {
        EditRecord<EDTMiscDocPrefs>(EDTMiscDocPrefs_TAG, EDataID{}, EDTMiscDocPrefs_VERSION,
                                    [value](EDTMiscDocPrefs& prefs) { prefs.words58[3] = value; });
    };
    setSwitch(0);
    Measure(0, 480, 0, 12000, 10000, 10000);
    Place(0, 100, 124);
    Place(1, 136, 160);
    const auto aligned = [] {
        FinPIEntryPtr entry = At(2, 0);
        entry.Entry()->posOffset = 0;
        EXPECT_TRUE(entry.VerticalAlignTo(At(2, 1)));
        return entry.Entry()->posOffset;
    };
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(aligned(), 30);
    // 36 EVPU in page units, 30 with the stretch of 1.2 taken out.
    setSwitch(1);
    EXPECT_EQ(aligned(), 36);
    FXSim_FailCall("FX_LoadEData", 0, EDTMiscDocPrefs_TAG, 0);
    EXPECT_EQ(aligned(), 36);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIEntryGeometryTest, AligningWithoutAFrameDoesNothing) {
    FinPIEntryPtr entry = At(2, 0);
    EXPECT_FALSE(entry.VerticalAlignTo(FinPIEntryPtr()));
    EXPECT_FALSE(FinPIEntryPtr().VerticalAlignTo(entry));
    EXPECT_EQ(Pending(), nullptr);
}

}  // namespace
