/*
 * Checks FinPIRegion's comparison and trimming methods on spans from ScoreTest::Span in a
 * three-staff, eight-measure document. Each parameterized suite runs one method over (self, other)
 * pairs and checks the result; for trims it also checks the Start and End points afterwards.
 * Measure numbers decide first, and positions decide only within the same measure. Adjacency knows
 * the measure length, so ending at kEnd or at the last EDU both touch position 0 of the next
 * measure. Regions of different documents are refused by every method, which then leaves the
 * trimmed region as built.
 */
#include <ostream>

#include "CaseNames.h"
#include "FinPIRegion.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

class FinPIRegionCompareTest : public ScoreTest {
protected:
    // Regions built after this call belong to the new document. The different-documents test
    // relies on that when it calls NewDocument again.
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(3, 8);
    }
};

// result is the expected truth of the method called on self with other.
struct PairCase {
    const char* label;
    EREGION self;
    EREGION other;
    bool result;
};

// The four suites share PairCase but call different methods, so each needs its own fixture class
// to instantiate.
class OverlapTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<PairCase> {};
class ContainsTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<PairCase> {};
class RightAdjacentTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<PairCase> {};
class LeftAdjacentTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(OverlapTest, ComparesMeasuresThenPositions) {
    const auto& c = GetParam();
    // != 0 turns the method's integer result into a bool before it is compared with result.
    EXPECT_EQ(FinPIRegion(c.self).OverlapsRegion(FinPIRegion(c.other)) != 0, c.result);
}

TEST_P(ContainsTest, ComparesMeasuresThenPositions) {
    const auto& c = GetParam();
    EXPECT_EQ(FinPIRegion(c.self).ContainsRegion(FinPIRegion(c.other)) != 0, c.result);
}

// Staff 1 has 4/4 measures of 4096 EDU.
TEST_P(RightAdjacentTest, OtherContinuesThisRegionWithoutAGap) {
    const auto& c = GetParam();
    EXPECT_EQ(FinPIRegion(c.self).RightAdjacentRegion(FinPIRegion(c.other), 1) != 0, c.result);
}

TEST_P(LeftAdjacentTest, OtherEndsRightBeforeThisRegion) {
    const auto& c = GetParam();
    EXPECT_EQ(FinPIRegion(c.self).LeftAdjacentRegion(FinPIRegion(c.other), 1) != 0, c.result);
}

using S = ScoreTest;

// Ends are inclusive: self ending at 3,100 and other starting at 3,100 share that position and
// overlap, while a start at 3,101 does not. Other ending at 4,0 touches self's start, but ending
// anywhere in measure 3 misses it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, OverlapTest,
    ::testing::Values(PairCase{"SharingOnePosition", S::Span(2, 0, 3, 100), S::Span(3, 100, 5, 0), true},
                      PairCase{"OtherStartsJustAfter", S::Span(2, 0, 3, 100), S::Span(3, 101, 5, 0), false},
                      PairCase{"OtherEndsInAnEarlierMeasure", S::Span(4, 0, 5, 0), S::Span(1, 0, 3, S::kEnd),
                               false},
                      PairCase{"OtherEndsAtTheStart", S::Span(4, 0, 5, 0), S::Span(1, 0, 4, 0), true},
                      PairCase{"OtherInside", S::Span(2, 0, 6, 0), S::Span(3, 0, 4, 0), true}),
    CaseLabel);

// ContainsRegion holds only when other starts no earlier and ends no later than self, so a region
// contains itself. One EDU either way (start 99 instead of 100, end 1 instead of 0) breaks it.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ContainsTest,
    ::testing::Values(PairCase{"OtherInside", S::Span(2, 0, 6, 0), S::Span(3, 0, 4, 0), true},
                      PairCase{"SameRegion", S::Span(2, 100, 6, 0), S::Span(2, 100, 6, 0), true},
                      PairCase{"OtherStartsEarlier", S::Span(2, 100, 6, 0), S::Span(2, 99, 6, 0), false},
                      PairCase{"OtherEndsLater", S::Span(2, 100, 6, 0), S::Span(2, 100, 6, 1), false},
                      PairCase{"OtherAround", S::Span(3, 0, 4, 0), S::Span(2, 0, 6, 0), false}),
    CaseLabel);

// Self ending at 2,2000 is continued by other starting at 2,2001, while 2,2002 leaves one EDU
// uncovered. Ending at 2,4095 reaches the measure's end but 2,4094 does not. An overlapping other
// still counts when it ends later than self.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RightAdjacentTest,
    ::testing::Values(
        PairCase{"NextMeasure", S::Span(1, 0, 2, S::kEnd), S::Span(3, 0, 4, S::kEnd), true},
        PairCase{"FromTheLastEduToTheNextMeasure", S::Span(1, 0, 2, 4095), S::Span(3, 0, 4, S::kEnd), true},
        PairCase{"OneEduShortOfTheMeasureEnd", S::Span(1, 0, 2, 4094), S::Span(3, 0, 4, S::kEnd), false},
        PairCase{"OtherStartsOneEduLate", S::Span(1, 0, 2, S::kEnd), S::Span(3, 1, 4, S::kEnd), false},
        PairCase{"MeasureSkipped", S::Span(1, 0, 2, S::kEnd), S::Span(4, 0, 4, S::kEnd), false},
        PairCase{"NextPosition", S::Span(1, 0, 2, 2000), S::Span(2, 2001, 4, 0), true},
        PairCase{"PositionSkipped", S::Span(1, 0, 2, 2000), S::Span(2, 2002, 4, 0), false},
        PairCase{"OtherOverlapsAndEndsLater", S::Span(1, 0, 2, 2000), S::Span(1, 500, 4, 0), true},
        // Other must end after this region.
        PairCase{"OtherEndsWithThisRegion", S::Span(1, 0, 2, 2000), S::Span(2, 1000, 2, 2000), false}),
    CaseLabel);

// The right-adjacent cases with the roles swapped: self starting at 3,2001 follows other ending at
// 3,2000, and self starting at 3,0 follows other ending at 2,kEnd or 2,4095 but not 2,4094.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LeftAdjacentTest,
    ::testing::Values(
        PairCase{"PreviousMeasure", S::Span(3, 0, 4, 0), S::Span(1, 0, 2, S::kEnd), true},
        PairCase{"PreviousMeasureToItsLastEdu", S::Span(3, 0, 4, 0), S::Span(1, 0, 2, 4095), true},
        PairCase{"OneEduShortOfTheMeasureEnd", S::Span(3, 0, 4, 0), S::Span(1, 0, 2, 4094), false},
        PairCase{"ThisStartsOneEduLate", S::Span(3, 1, 4, 0), S::Span(1, 0, 2, S::kEnd), false},
        PairCase{"MeasureSkipped", S::Span(3, 0, 4, 0), S::Span(1, 0, 1, S::kEnd), false},
        PairCase{"PreviousPosition", S::Span(3, 2001, 4, 0), S::Span(1, 0, 3, 2000), true},
        PairCase{"PositionSkipped", S::Span(3, 2002, 4, 0), S::Span(1, 0, 3, 2000), false},
        PairCase{"OtherOverlapsAndStartsEarlier", S::Span(3, 2002, 4, 0), S::Span(1, 0, 5, 0), true},
        // Other must start before this region.
        PairCase{"OtherStartsWithThisRegion", S::Span(3, 0, 4, 0), S::Span(3, 0, 5, 0), false}),
    CaseLabel);

TEST_F(FinPIRegionCompareTest, RegionsOfDifferentDocumentsNeverCompare) {
    const FinPIRegion first(Span(1, 0, 4, kEnd));
    NewDocument(3, 8);
    // second is built after the new document, so it belongs to that document while first stays
    // with the earlier one.
    FinPIRegion second(Span(2, 0, 3, kEnd));
    EXPECT_FALSE(first.ValidRegionForComparison(second));
    EXPECT_FALSE(first.OverlapsRegion(second));
    EXPECT_FALSE(first.ContainsRegion(second));
    // This other region is built in the new document, so first refuses it. The next check builds
    // both sides in the new document, and there they are adjacent.
    EXPECT_FALSE(first.RightAdjacentRegion(FinPIRegion(Span(5, 0, 6, 0)), 1));
    EXPECT_TRUE(FinPIRegion(Span(1, 0, 4, kEnd)).RightAdjacentRegion(FinPIRegion(Span(5, 0, 6, 0)), 1));
    EXPECT_FALSE(FinPIRegion(Span(5, 0, 6, 0)).LeftAdjacentRegion(first, 1));
    EXPECT_FALSE(second.TrimToRegion(first));
    // The refused trim leaves second's start and end as built; the checks after the two remainder
    // trims confirm the same.
    EXPECT_EQ(second.Start(), Point(0, 1, 2, 0));
    EXPECT_FALSE(second.TrimToRightRemainder(first, 1));
    EXPECT_FALSE(second.TrimToLeftRemainder(first, 1));
    EXPECT_EQ(second.End(), Point(0, 2, 3, kEnd));
}

// start and end are checked whether or not the trim succeeded. Every row with result false expects
// the points of self as built.
struct TrimCase {
    const char* name;
    EREGION self;
    EREGION other;
    bool result;
    EMUSICPOINT start;
    EMUSICPOINT end;
};

class TrimTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(TrimTest, TrimToRegion) {
    const auto& c = GetParam();
    FinPIRegion region(c.self);
    EXPECT_EQ(region.TrimToRegion(FinPIRegion(c.other)) != 0, c.result);
    EXPECT_EQ(region.Start(), c.start);
    EXPECT_EQ(region.End(), c.end);
}

// Self keeps the later start and the earlier end of the two regions. With the same measures, 500
// beats 100 for the start, and 100 beats 200 for the end.
INSTANTIATE_TEST_SUITE_P(
    Trims, TrimTest,
    ::testing::Values(TrimCase{"Inside", S::Span(1, 0, 4, S::kEnd), EREGION{{0, 3, 2, 100}, {0, 3, 3, 200}},
                               true, S::Point(0, 1, 2, 100), S::Point(0, 2, 3, 200)},
                      TrimCase{"SameMeasuresKeepTheNarrowerPositions", S::Span(2, 500, 3, 100),
                               S::Span(2, 100, 3, 200), true, S::Point(0, 1, 2, 500), S::Point(0, 2, 3, 100)},
                      TrimCase{"Outside", S::Span(1, 0, 2, 0), S::Span(3, 0, 4, 0), true,
                               S::Point(0, 1, 3, 0), S::Point(0, 2, 2, 0)}),
    CaseLabel);

class RightRemainderTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(RightRemainderTest, KeepsThePartAfterTheOtherRegion) {
    const auto& c = GetParam();
    FinPIRegion region(c.self);
    EXPECT_EQ(region.TrimToRightRemainder(FinPIRegion(c.other), 1) != 0, c.result);
    EXPECT_EQ(region.Start(), c.start);
    EXPECT_EQ(region.End(), c.end);
}

// The remainder starts one EDU after other's end: other ending at 1023 gives a start of 1024, and
// other ending at kEnd moves the start to position 0 of the next measure. The call fails and keeps
// the region when other misses self or ends after it.
INSTANTIATE_TEST_SUITE_P(
    Trims, RightRemainderTest,
    ::testing::Values(TrimCase{"InsideAMeasure", S::Span(2, 0, 4, S::kEnd), S::Span(1, 0, 2, 1023), true,
                               S::Point(0, 1, 2, 1024), S::Point(0, 2, 4, S::kEnd)},
                      TrimCase{"AtAMeasureEnd", S::Span(2, 0, 4, S::kEnd), S::Span(1, 0, 2, S::kEnd), true,
                               S::Point(0, 1, 3, 0), S::Point(0, 2, 4, S::kEnd)},
                      TrimCase{"AtTheLastEdu", S::Span(2, 0, 4, S::kEnd), S::Span(1, 0, 2, 4095), true,
                               S::Point(0, 1, 2, 4096), S::Point(0, 2, 4, S::kEnd)},
                      TrimCase{"NoOverlap", S::Span(3, 0, 4, S::kEnd), S::Span(1, 0, 2, 1023), false,
                               S::Point(0, 1, 3, 0), S::Point(0, 2, 4, S::kEnd)},
                      TrimCase{"OtherEndsLater", S::Span(2, 0, 3, 0), S::Span(1, 0, 4, 0), false,
                               S::Point(0, 1, 2, 0), S::Point(0, 2, 3, 0)}),
    CaseLabel);

class LeftRemainderTest : public FinPIRegionCompareTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(LeftRemainderTest, KeepsThePartBeforeTheOtherRegion) {
    const auto& c = GetParam();
    FinPIRegion region(c.self);
    EXPECT_EQ(region.TrimToLeftRemainder(FinPIRegion(c.other), 1) != 0, c.result);
    EXPECT_EQ(region.Start(), c.start);
    EXPECT_EQ(region.End(), c.end);
}

// The remainder ends one EDU before other's start: other starting at 2,512 gives an end of 2,511,
// and other starting at 2,0 gives an end at 1,kEnd. The call fails and keeps the region when other
// misses self or starts before it.
INSTANTIATE_TEST_SUITE_P(
    Trims, LeftRemainderTest,
    ::testing::Values(TrimCase{"InsideAMeasure", S::Span(1, 0, 3, S::kEnd), S::Span(2, 512, 4, 0), true,
                               S::Point(0, 1, 1, 0), S::Point(0, 2, 2, 511)},
                      TrimCase{"AtAMeasureStart", S::Span(1, 0, 3, S::kEnd), S::Span(2, 0, 4, 0), true,
                               S::Point(0, 1, 1, 0), S::Point(0, 2, 1, S::kEnd)},
                      TrimCase{"AtTheFirstMeasure", S::Span(0, 0, 3, S::kEnd), S::Span(1, 0, 2, S::kEnd),
                               true, S::Point(0, 1, 0, 0), S::Point(0, 2, 1, 0)},
                      TrimCase{"NoOverlap", S::Span(1, 0, 1, S::kEnd), S::Span(2, 512, 4, 0), false,
                               S::Point(0, 1, 1, 0), S::Point(0, 2, 1, S::kEnd)},
                      TrimCase{"OtherStartsFirst", S::Span(2, 0, 3, 0), S::Span(1, 0, 4, 0), false,
                               S::Point(0, 1, 2, 0), S::Point(0, 2, 3, 0)}),
    CaseLabel);

}  // namespace
