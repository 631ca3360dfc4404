/*
 * Tests that a region's points are carried into the measure that actually holds them, and that a
 * region is shifted onto a new place. In the fixture, measure 2 is shorter than the rest, so
 * carrying across it shows real per-measure durations are used. NormalizeEndpoint works on one
 * point, Normalize works on both and writes them only together, and ShiftRegionToStartAt moves a
 * region to the cursor of a place region. That move keeps the slot count and the selected
 * duration, and a failed shift leaves the region as it was.
 */
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIRegion.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Eight measures; measure 2 is 3/4 (3072 EDU), the others 4/4 (4096 EDU).
class FinPIRegionNormalizeTest : public ScoreTest {
protected:
    // Making measure 2 three beats long gives it 3072 EDU, and every carried position in this file
    // is worked out from that.
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 8);
        SetTime(2, 3);
    }

    utwobyte m_document = 0;
};

// meas and pos are the point before the call and the two flags are passed through. newMeas and
// newPos are checked only when result is true.
struct EndpointCase {
    const char* name;
    twobyte meas;
    TimeEdu32 pos;
    bool endAtMeasureEnd, stepBack;
    bool result;
    twobyte newMeas;
    TimeEdu32 newPos;
};

class NormalizeEndpointTest : public FinPIRegionNormalizeTest,
                              public ::testing::WithParamInterface<EndpointCase> {};

TEST_P(NormalizeEndpointTest, BringsThePointIntoTheMeasureThatHoldsIt) {
    const auto& c = GetParam();
    // The region only runs the call; the point being normalised is separate and sits in list 0,
    // slot 2.
    const FinPIRegion region(Span(1, 0, 1, kEnd));
    EMUSICPOINT point = Point(0, 2, c.meas, c.pos);
    EXPECT_EQ(region.NormalizeEndpoint(point, c.endAtMeasureEnd, c.stepBack) != 0, c.result);
    if (c.result) {
        EXPECT_EQ(point, Point(0, 2, c.newMeas, c.newPos));
    }
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// OneMeasureOn: 5000 - 4096 = 904 into measure 2. TwoMeasuresOn: 10 EDU beyond measures 1 and 2.
// With no measure 9, measure 8 at 5000 fails, or steps back to its last EDU, 4095.
// NegativeCarriedBack: 3072 - 10 = 3062 in measure 2. NegativeTwoMeasuresBack: -3082 = -(3072 +
// 10), so 4096 - 10 = 4086 in measure 1. Before measure 1 it fails, or steps back to 1,0.
INSTANTIATE_TEST_SUITE_P(
    Points, NormalizeEndpointTest,
    ::testing::Values(EndpointCase{"Inside", 1, 100, false, false, true, 1, 100},
                      EndpointCase{"MeasureEndKept", 1, 4096, true, false, true, 1, 4096},
                      EndpointCase{"MeasureEndCarried", 1, 4096, false, false, true, 2, 0},
                      EndpointCase{"OneMeasureOn", 1, 5000, false, false, true, 2, 904},
                      EndpointCase{"TwoMeasuresOn", 1, 4096 + 3072 + 10, false, false, true, 3, 10},
                      EndpointCase{"PastTheLastMeasure", 8, 5000, false, false, false, 0, 0},
                      EndpointCase{"PastTheLastMeasureSteppedBack", 8, 5000, false, true, true, 8, 4095},
                      EndpointCase{"NegativeCarriedBack", 3, -10, false, false, true, 2, 3062},
                      EndpointCase{"NegativeTwoMeasuresBack", 3, -3082, false, false, true, 1, 4086},
                      EndpointCase{"NegativeBeforeTheFirstMeasure", 1, -10, false, false, false, 0, 0},
                      EndpointCase{"NegativeBeforeTheFirstSteppedBack", 1, -10, false, true, true, 1, 0}),
    CaseLabel);

TEST_F(FinPIRegionNormalizeTest, NormalizeWritesBothPointsOnlyWhenBothSucceed) {
    // The start 5000 becomes 2,904. The end 9000 loses 4096 for measure 1 and 3072 for measure 2,
    // leaving 1832 in measure 3.
    FinPIRegion region(Span(1, 5000, 1, 9000));
    ASSERT_TRUE(region.Normalize(0, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 2, 904));
    EXPECT_EQ(region.End(), Point(0, 2, 3, 1832));

    // The start alone would carry to 8,904, but the end has no measure 9. Because Normalize fails,
    // neither point is written.
    FinPIRegion failing(Span(7, 5000, 8, 5000));
    EXPECT_FALSE(failing.Normalize(0, 0));
    EXPECT_EQ(failing.Start(), Point(0, 1, 7, 5000));
    EXPECT_EQ(failing.End(), Point(0, 2, 8, 5000));
}

// The first argument keeps an end that stands exactly at its measure's end, here 1,4096. The start
// at that same position is still carried to 2,0.
TEST_F(FinPIRegionNormalizeTest, NormalizeKeepsAnEndAtItsMeasureEndOnlyWhenAsked) {
    FinPIRegion kept(Span(1, 4096, 1, 4096));
    ASSERT_TRUE(kept.Normalize(1, 0));
    EXPECT_EQ(kept.Start(), Point(0, 1, 2, 0));
    EXPECT_EQ(kept.End(), Point(0, 2, 1, 4096));
    FinPIRegion carried(Span(1, 4096, 1, 4096));
    ASSERT_TRUE(carried.Normalize(0, 0));
    EXPECT_EQ(carried.End(), Point(0, 2, 2, 0));
}

// The region is normalised after another document was made current; that document is still current
// once the call returns.
TEST_F(FinPIRegionNormalizeTest, NormalizeReadsTheRegionsDocument) {
    FinPIRegion region(Span(1, 5000, 1, 5000));
    const utwobyte other = NewDocument(3, 8);
    ASSERT_TRUE(region.Normalize(0, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 2, 904));
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
}

// The place is staff 2's single-measure region with its cursor on slot 2, measure 5. The two-slot,
// 2048-EDU region moves to slots 2-3 and ends at 1024 + 2047 = 3071 in the same measure.
TEST_F(FinPIRegionNormalizeTest, ShiftKeepsSlotCountAndSelectedDuration) {
    const FinPIRegion place(2, 5);
    FinPIRegion region(Span(1, 0, 1, 2047));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 1024, 0));
    EXPECT_EQ(region.Start(), Point(0, 2, 5, 1024));
    EXPECT_EQ(region.End(), Point(0, 3, 5, 3071));
}

// Measures 1-2 hold 4096 + 3072 = 7168 EDU, so the last EDU is 7167. Placed at 5,0, it fills
// measure 5 (4096) and ends at 7167 - 4096 = 3071 in measure 6.
TEST_F(FinPIRegionNormalizeTest, ShiftCarriesTheEndIntoLaterMeasures) {
    const FinPIRegion place(1, 5);
    FinPIRegion region(Span(1, 0, 2, kEnd));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 5, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 6, 3071));
}

// The end stood at its measure end, 1,4096, so it stays at the end of measure 3 instead of being
// carried to 4,0.
TEST_F(FinPIRegionNormalizeTest, ShiftKeepsAnEndThatStoodAtItsMeasureEnd) {
    const FinPIRegion place(1, 3);
    FinPIRegion region(Span(1, 0, 1, 4096));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 3, 4096));
}

// The place's cursor is on slot 2 of list 5, so the region takes list 5. Its two slots become 2
// and 3 in the order the list gives them.
TEST_F(FinPIRegionNormalizeTest, ShiftTakesThePlacesListAndKeepsTheRowOrder) {
    SetList(5, {3, 1, 2});
    FinPIRegion place(EREGION{{5, 1, 4, 0}, {5, 3, 4, kEnd}});
    ASSERT_TRUE(place.MoveFirstMeas(2));
    FinPIRegion region(Span(1, 0, 1, 1023));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.Start(), Point(5, 2, 4, 0));
    EXPECT_EQ(region.End(), Point(5, 3, 4, 1023));
}

// A placeSlot of 0 skips MoveFirstMeas, so the place has no valid cursor.
struct ShiftFailureCase {
    const char* name;
    twobyte placeSlot;  // 0: a place without a valid cursor
    twobyte placeMeas;
    EREGION region;
    tbool stepBack;
};

class ShiftFailureTest : public FinPIRegionNormalizeTest,
                         public ::testing::WithParamInterface<ShiftFailureCase> {};

TEST_P(ShiftFailureTest, LeavesTheRegionUnchanged) {
    const auto& c = GetParam();
    // Spreading the place over all of list 0 gives MoveFirstMeas a slot range that holds
    // placeSlot.
    FinPIRegion place(Span(c.placeMeas, 0, c.placeMeas, kEnd));
    place.MaximizeVertical(0);
    if (c.placeSlot > 0) {
        ASSERT_TRUE(place.MoveFirstMeas(c.placeSlot));
    }
    FinPIRegion region(c.region);
    EXPECT_FALSE(region.ShiftRegionToStartAt(place, 0, c.stepBack));
    EXPECT_EQ(region.Start(), c.region.start);
    EXPECT_EQ(region.End(), c.region.end);
    EXPECT_EQ(region.Document().ID(), m_document);
}

// NoSlotForTheEnd: a two-slot region placed at slot 3 would need a fourth slot, and the document
// has three staves. PastTheLastMeasure: two measures from measure 8 need a measure 9, and no step
// back is allowed.
INSTANTIATE_TEST_SUITE_P(
    Failures, ShiftFailureTest,
    ::testing::Values(ShiftFailureCase{"NoCursor", 0, 3, ScoreTest::Span(1, 0, 1, 100), 0},
                      ShiftFailureCase{"NoSlotForTheEnd", 3, 3, ScoreTest::Span(1, 0, 1, 100), 0},
                      ShiftFailureCase{"PastTheLastMeasure", 1, 8, ScoreTest::Span(1, 0, 2, ScoreTest::kEnd),
                                       0}),
    CaseLabel);

// With the step-back flag, the end that has no measure 9 is held at measure 8's last EDU, 4095.
TEST_F(FinPIRegionNormalizeTest, ShiftPastTheLastMeasureStepsBackWhenAsked) {
    const FinPIRegion place(1, 8);
    FinPIRegion region(Span(1, 0, 2, kEnd));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 1));
    EXPECT_EQ(region.Start(), Point(0, 1, 8, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 8, 4095));
}

// The region belongs to the first document and the place to the second. The fixture's document is
// made current again before the shift, and it stays current after the region has moved to the
// place's document.
TEST_F(FinPIRegionNormalizeTest, ShiftMovesTheRegionIntoThePlacesDocument) {
    FinPIRegion region(Span(1, 0, 1, 1023));
    const utwobyte other = NewDocument(3, 8);
    const FinPIRegion place(1, 2);
    ASSERT_TRUE(FX_SetCurrentViriziDocument(m_document, 0x11000000));
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.Document().ID(), other);
    EXPECT_EQ(region.Start(), Point(0, 1, 2, 0));
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), m_document);
}

// The staff cache is built before list 0 is reordered to put staff 3 in slot 1. The post-shift
// answer of 3 shows the cache was dropped.
TEST_F(FinPIRegionNormalizeTest, ShiftDropsTheStaffCache) {
    const FinPIRegion place(1, 3);
    FinPIRegion region(Span(1, 0, 1, 1023));
    ASSERT_TRUE(region.InstCacheCreate());
    SetList(0, {3, 2, 1});
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.Slot2Inst(1), 3);
}

// The region's cached durations were those of its old measures; a shift must not answer with them.
TEST_F(FinPIRegionNormalizeTest, ShiftOverMeasuresOfAnotherLengthReadsTheirOwnDurations) {
    // The region is one 4096-EDU measure. From measure 2 it takes all 3072 EDU there and the
    // remaining 1024 of measure 3, ending at 1023.
    const FinPIRegion place(1, 2);
    FinPIRegion region(Span(1, 0, 1, 4095));
    ASSERT_TRUE(region.DuraCacheCreate());
    ASSERT_TRUE(region.ShiftRegionToStartAt(place, 0, 0));
    EXPECT_EQ(region.Start(), Point(0, 1, 2, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 3, 1023));
    EXPECT_EQ(region.DuraOfMeas(2), 3072);
    EXPECT_EQ(region.DuraOfMeas(3), 4096);
    EXPECT_EQ(region.SelectedDura(), 4096);
}

}  // namespace
