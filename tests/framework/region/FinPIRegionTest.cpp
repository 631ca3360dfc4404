/*
 * Covers the rest of FinPIRegion's behaviour on a simulated score. This includes its constructors
 * and Init, copying, the measure cursor, and slot checks. It also covers durations in EDU with
 * their cache and the staff cache. Slot and staff lookups in lists, list changes, placeholders and
 * layer mode are tested too. Failures that the code reports are read back as pending application
 * errors through the fixture helper, which also checks the function they name.
 */
#include "FinPIRegion.h"

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Adds one helper that reads the pending application error; it checks the error's function name
// and returns its text.
class FinPIRegionTest : public ScoreTest {
protected:
    // The text of the pending application error, "" when none is pending.
    static std::string PendingAppError(const char* function) {
        // A pending error of any other type is treated as none.
        const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
        if (!error) {
            return "";
        }
        // The expected name is whatever KeptName makes of the given signature, so the test fails
        // if the error came from another function.
        EXPECT_EQ(error->FunctionName(), KeptName(function));
        return error->Text();
    }
};

// The first argument is a staff, here staff 2 in slot 2 of list 0. The region covers its measure
// from 0 to kEnd, and the cursor is already set on it.
TEST_F(FinPIRegionTest, OneStaffOneMeasureCoversTheWholeMeasureWithTheCursorOnIt) {
    NewDocument(3, 8);
    FinPIRegion region(2, 3);
    EXPECT_EQ(region.Start(), Point(0, 2, 3, 0));
    EXPECT_EQ(region.End(), Point(0, 2, 3, kEnd));
    EXPECT_TRUE(region.IsCursorValid());
    EXPECT_EQ(region.CursorSlot(), 2);
    EXPECT_EQ(region.CursorMeas(), 3);
    EXPECT_EQ(region.CursorMeasStart(), 0);
    EXPECT_FALSE(region.IsSingleLayer());
}

// Staff 1 sits in slot 2 of list 5, so both points land there. A single point gets no cursor.
TEST_F(FinPIRegionTest, OneStaffOnePointOfAnotherList) {
    NewDocument(3, 8);
    SetList(5, {3, 1});
    FinPIRegion region(1, 5, 4, 100);
    EXPECT_EQ(region.Start(), Point(5, 2, 4, 100));
    EXPECT_EQ(region.End(), Point(5, 2, 4, 100));
    EXPECT_FALSE(region.IsCursorValid());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// Staff 2 is not in list 5, so construction leaves every field zero and reports the list as
// invalid.
TEST_F(FinPIRegionTest, StaffOutsideTheListLeavesEveryPointZeroAndParksAnError) {
    NewDocument(3, 8);
    SetList(5, {3, 1});
    FinPIRegion region(2, 5, 4, 100);
    EXPECT_EQ(region.Start(), Point(0, 0, 0, 0));
    EXPECT_EQ(region.End(), Point(0, 0, 0, 0));
    EXPECT_EQ(PendingAppError("void FinPIRegion::Init(CMPER, CMPER, const EXMEASRANGE&)"),
              "Invalid IUList [5]");
}

TEST_F(FinPIRegionTest, AFailedInitLeavesTheCursorClear) {
    NewDocument(3, 8);
    // Staff 9 does not exist in this three-staff document, so list 0 is reported as invalid and
    // the cursor stays cleared.
    FinPIRegion region(9, 3);
    EXPECT_FALSE(region.IsCursorValid());
    EXPECT_EQ(region.CursorSlot(), 0);
    EXPECT_EQ(region.Start(), Point(0, 0, 0, 0));
    EXPECT_EQ(PendingAppError("void FinPIRegion::Init(CMPER, CMPER, const EXMEASRANGE&)"),
              "Invalid IUList [0]");
}

TEST_F(FinPIRegionTest, RangeOnAnotherDocumentAsksThatDocumentAndRestoresTheCurrentOne) {
    const utwobyte first = NewDocument(3, 8);
    SetList(5, {3, 1});
    const utwobyte second = NewDocument(2, 4);
    // The range gives start measure 2 at 10 and end measure 6 at 20. The region is built against
    // the first document, which is the only one holding list 5, while the second stays current.
    FinPIRegion region(1, 5, EXMEASRANGE{2, 10, 6, 20}, FinPIDoc(first));
    EXPECT_EQ(region.Document().ID(), first);
    EXPECT_EQ(region.Start(), Point(5, 2, 2, 10));
    EXPECT_EQ(region.End(), Point(5, 2, 6, 20));
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), second);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIRegionTest, GetMeasRangeGivesMeasuresAndPositions) {
    NewDocument(3, 8);
    FinPIRegion region(Span(2, 10, 6, 20));
    EXMEASRANGE range{};
    region.GetMeasRange(range);
    EXPECT_EQ(range.startMeasure, 2);
    EXPECT_EQ(fourbyte{range.startPosition}, 10);
    EXPECT_EQ(range.endMeasure, 6);
    EXPECT_EQ(fourbyte{range.endPosition}, 20);
}

// Init from a host region drops single-layer mode and the cursor. Init(nullptr) leaves the points
// it already holds.
TEST_F(FinPIRegionTest, InitFromAHostRegionLeavesSingleLayerModeAndClearsTheCursor) {
    NewDocument(3, 8);
    FinPIRegion region(2, 3);
    region.SetSingleLayer(2);
    const EREGION host = Span(4, 0, 5, kEnd);
    region.Init(&host);
    EXPECT_FALSE(region.IsSingleLayer());
    EXPECT_EQ(region.Layer(), 0);
    EXPECT_FALSE(region.IsCursorValid());
    EXPECT_EQ(region.Start(), host.start);
    region.Init(nullptr);
    EXPECT_EQ(region.End(), host.end);
}

// The caches are filled before list 0 and measure 1's time change. The copies answer 3 and 2048,
// so they read live data, while the source still answers from its caches. The points, cursor and
// layer mode are copied.
TEST_F(FinPIRegionTest, CopiesStartWithoutCachesAndTheSourceKeepsItsOwn) {
    NewDocument(3, 8);
    FinPIRegion source(Span(1, 0, 2, kEnd));
    source.MoveFirstMeas(2);
    source.SetSingleLayer(1);
    ASSERT_TRUE(source.InstCacheCreate());
    ASSERT_TRUE(source.DuraCacheCreate());
    SetList(0, {3, 2, 1});
    SetTime(1, 2);

    const FinPIRegion copy(source);
    FinPIRegion assigned;
    assigned = source;
    for (const FinPIRegion* region : {&copy, static_cast<const FinPIRegion*>(&assigned)}) {
        EXPECT_EQ(region->Slot2Inst(1), 3);
        EXPECT_EQ(region->DuraOfMeas(1), 2048);
        EXPECT_EQ(region->Start(), source.Start());
        EXPECT_EQ(region->End(), source.End());
        EXPECT_TRUE(region->IsCursorValid());
        EXPECT_EQ(region->CursorSlot(), 2);
        EXPECT_TRUE(region->IsSingleLayer());
        EXPECT_EQ(region->Layer(), 1);
    }
    EXPECT_EQ(source.Slot2Inst(1), 1);
    EXPECT_EQ(source.DuraOfMeas(1), 4096);
}

// After self-assignment the cached 4096 is still returned, although measure 1 has been made two
// beats long.
TEST_F(FinPIRegionTest, SelfAssignmentKeepsTheCaches) {
    NewDocument(3, 8);
    FinPIRegion region(Span(1, 0, 2, kEnd));
    ASSERT_TRUE(region.DuraCacheCreate());
    SetTime(1, 2);
    FinPIRegion& same = region;
    region = same;
    EXPECT_EQ(region.DuraOfMeas(1), 4096);
}

TEST_F(FinPIRegionTest, CopyKeepsTheSourceDocument) {
    const utwobyte first = NewDocument(3, 8);
    FinPIRegion source(Span(1, 0, 2, kEnd));
    NewDocument(2, 4);
    const FinPIRegion copy(source);
    EXPECT_EQ(copy.Document().ID(), first);
}

// Times count from the start point at 1024, so measure 1 begins at -1024. Measure 2 begins at 4096
// - 1024 = 3072 and measure 3 at 3072 + 3072 = 6144. Moving past the last measure clears the
// cursor, and further moves keep failing.
TEST_F(FinPIRegionTest, CursorWalksEachMeasureCountingTimeFromTheStartPoint) {
    NewDocument(3, 8);
    SetTime(2, 3);
    FinPIRegion region(Span(1, 1024, 3, 100));
    ASSERT_TRUE(region.MoveFirstMeas(2));
    EXPECT_EQ(region.CursorMeas(), 1);
    EXPECT_EQ(region.CursorMeasStart(), -1024);
    ASSERT_TRUE(region.MoveNextMeas());
    EXPECT_EQ(region.CursorMeas(), 2);
    EXPECT_EQ(region.CursorMeasStart(), 3072);
    ASSERT_TRUE(region.MoveNextMeas());
    EXPECT_EQ(region.CursorMeas(), 3);
    EXPECT_EQ(region.CursorMeasStart(), 6144);
    EXPECT_FALSE(region.MoveNextMeas());
    EXPECT_FALSE(region.IsCursorValid());
    EXPECT_EQ(region.CursorSlot(), 0);
    EXPECT_EQ(region.CursorMeas(), 0);
    EXPECT_EQ(region.CursorMeasStart(), 0);
    EXPECT_FALSE(region.MoveNextMeas());
}

// Slot 3 lies outside the two-slot region; the failed move also clears the cursor that was valid
// before it.
TEST_F(FinPIRegionTest, CursorRefusesASlotOutsideTheRegion) {
    NewDocument(3, 8);
    FinPIRegion region(Span(1, 0, 3, kEnd));
    ASSERT_TRUE(region.MoveFirstMeas(1));
    EXPECT_FALSE(region.MoveFirstMeas(3));
    EXPECT_FALSE(region.IsCursorValid());
    EXPECT_EQ(region.CursorSlot(), 0);
}

struct SlotCase {
    const char* label;
    twobyte startSlot, endSlot, slot;
    bool valid;
};

class SlotRangeTest : public FinPIRegionTest, public ::testing::WithParamInterface<SlotCase> {};

// The document has four staves, so slot 4 exists in it but still falls outside the region.
TEST_P(SlotRangeTest, ASlotBelongsWhenItLiesBetweenTheTwoInEitherOrder) {
    NewDocument(4, 8);
    const auto& c = GetParam();
    FinPIRegion region(EREGION{{0, c.startSlot, 1, 0}, {0, c.endSlot, 2, kEnd}});
    EXPECT_EQ(region.SlotIsValid(c.slot) != 0, c.valid);
    EXPECT_EQ(region.MoveFirstMeas(c.slot) != 0, c.valid);
}

// Swapping start and end slots gives the same set of valid slots, 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotRangeTest,
    ::testing::Values(SlotCase{"BeforeTheFirst", 1, 3, 0, false}, SlotCase{"First", 1, 3, 1, true},
                      SlotCase{"Last", 1, 3, 3, true}, SlotCase{"AfterTheLast", 1, 3, 4, false},
                      SlotCase{"ReversedBeforeTheFirst", 3, 1, 0, false},
                      SlotCase{"ReversedFirst", 3, 1, 1, true}, SlotCase{"ReversedMiddle", 3, 1, 2, true},
                      SlotCase{"ReversedLast", 3, 1, 3, true},
                      SlotCase{"ReversedAfterTheLast", 3, 1, 4, false}, SlotCase{"OnlySlot", 2, 2, 2, true}),
    CaseLabel);

struct DuraPosCase {
    const char* label;
    TimeEdu32 startPos;
    TimeEdu32 firstPos;  // where the cursor stands before the move
    TimeEdu32 pos;
    TimeEdu32 grace;
    bool valid;
    twobyte meas;
    TimeEdu32 measStart;
};

class MoveToDuraPosTest : public FinPIRegionTest, public ::testing::WithParamInterface<DuraPosCase> {};

// Measures 1 to 3 of 4/4, 3/4, 4/4.
TEST_P(MoveToDuraPosTest, FindsTheMeasureThatHoldsThePosition) {
    NewDocument(3, 8);
    SetTime(2, 3);
    const auto& c = GetParam();
    // Within the region, measures 1-3 hold 4096, 3072 and 4096 EDU, 11264 in all, with times
    // counted from the start position.
    FinPIRegion region(Span(1, c.startPos, 3, kEnd));
    ASSERT_TRUE(region.MoveFirstMeas(1));
    // This first move sets the cursor where each case wants it before the move under test.
    ASSERT_TRUE(region.MoveToDuraPos(c.firstPos, 0));
    EXPECT_EQ(region.MoveToDuraPos(c.pos, c.grace) != 0, c.valid);
    EXPECT_EQ(region.CursorMeas(), c.meas);
    EXPECT_EQ(region.CursorMeasStart(), c.measStart);
}

// Measure 3 starts at 4096 + 3072 = 7168 and the region's last EDU is 11264 - 1 = 11263. With a
// start at 1024, measure 1 ends at 4096 - 1024 = 3072.
INSTANTIATE_TEST_SUITE_P(
    Positions, MoveToDuraPosTest,
    ::testing::Values(DuraPosCase{"InTheFirstMeasure", 0, 0, 100, 0, true, 1, 0},
                      // A grace entry at the end of a measure belongs to it; a plain one to the next.
                      DuraPosCase{"GraceAtTheFirstMeasureEnd", 0, 0, 4096, -1, true, 1, 0},
                      DuraPosCase{"SecondMeasureStart", 0, 0, 4096, 0, true, 2, 4096},
                      DuraPosCase{"InTheSecondMeasure", 0, 0, 5000, 0, true, 2, 4096},
                      DuraPosCase{"ThirdMeasureStart", 0, 0, 7168, 0, true, 3, 7168},
                      DuraPosCase{"LastEduOfTheRegion", 0, 0, 11263, 0, true, 3, 7168},
                      DuraPosCase{"GraceAtTheRegionEnd", 0, 0, 11264, -1, true, 3, 7168},
                      DuraPosCase{"PastTheRegionEnd", 0, 0, 11264, 0, false, 0, 0},
                      DuraPosCase{"NegativePosition", 0, 0, -5, 0, false, 0, 0},
                      // From a later measure: 0 restarts without walking, an earlier position restarts.
                      DuraPosCase{"ZeroFromALaterMeasure", 0, 8000, 0, 0, true, 1, 0},
                      DuraPosCase{"EarlierPositionFromALaterMeasure", 0, 8000, 100, 0, true, 1, 0},
                      DuraPosCase{"EarlierPositionInTheSameMeasure", 0, 8000, 7500, 0, true, 3, 7168},
                      // The first measure starts at minus the start position.
                      DuraPosCase{"GraceAtTheFirstMeasureEndAfterAStartPosition", 1024, 0, 3072, -1, true, 1,
                                  -1024},
                      DuraPosCase{"SecondMeasureAfterAStartPosition", 1024, 0, 3072, 0, true, 2, 3072}),
    CaseLabel);

// No MoveFirstMeas was made, so there is no cursor to move.
TEST_F(FinPIRegionTest, MoveToDuraPosNeedsAValidCursor) {
    NewDocument(3, 8);
    FinPIRegion region(Span(1, 0, 3, kEnd));
    EXPECT_FALSE(region.MoveToDuraPos(0, 0));
    EXPECT_FALSE(region.IsCursorValid());
}

// In the first document measure 1 is 2048 EDU, so 3000 falls in measure 2. In the all-4/4 second
// document it would fall in measure 1.
TEST_F(FinPIRegionTest, MoveToDuraPosReadsTheRegionsDocumentAndRestoresTheCurrentOne) {
    const utwobyte first = NewDocument(3, 8);
    SetTime(1, 2);
    FinPIRegion region(Span(1, 0, 3, kEnd));
    ASSERT_TRUE(region.MoveFirstMeas(1));
    const utwobyte second = NewDocument(3, 8);
    ASSERT_TRUE(region.MoveToDuraPos(3000, 0));
    EXPECT_EQ(region.CursorMeas(), 2);
    EXPECT_EQ(region.CursorMeasStart(), 2048);
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), second);
    EXPECT_NE(first, second);
}

struct SelectedCase {
    const char* label;
    EREGION region;
    twobyte meas;
    TimeEdu32 selected;
};

class SelectedDuraTest : public FinPIRegionTest, public ::testing::WithParamInterface<SelectedCase> {};

// Measure 2 is 3/4, the others 4/4.
TEST_P(SelectedDuraTest, CountsTheSelectedPartOfAMeasure) {
    NewDocument(3, 8);
    SetTime(2, 3);
    const auto& c = GetParam();
    const FinPIRegion region(c.region);
    EXPECT_EQ(region.SelectedDuraOfMeas(c.meas), c.selected);
}

// The end position is inclusive: 512..1535 gives 1024, and 0..2047 gives 2048. From 1024, measure
// 1 keeps 4096 - 1024 = 3072. A start past the measure's end gives 0. Middle measure 2 is all of
// its 3072.
INSTANTIATE_TEST_SUITE_P(
    Measures, SelectedDuraTest,
    ::testing::Values(
        SelectedCase{"WholeMeasure", ScoreTest::Span(1, 0, 1, ScoreTest::kEnd), 1, 4096},
        SelectedCase{"PartOfOneMeasure", ScoreTest::Span(1, 512, 1, 1535), 1, 1024},
        SelectedCase{"StartPastTheMeasureEnd", ScoreTest::Span(1, 5000, 1, ScoreTest::kEnd), 1, 0},
        SelectedCase{"FirstMeasureFromTheStartPosition", ScoreTest::Span(1, 1024, 3, 2047), 1, 3072},
        SelectedCase{"MiddleMeasure", ScoreTest::Span(1, 1024, 3, 2047), 2, 3072},
        SelectedCase{"LastMeasureToTheEndPosition", ScoreTest::Span(1, 1024, 3, 2047), 3, 2048},
        SelectedCase{"LastMeasureToItsEnd", ScoreTest::Span(1, 1024, 3, ScoreTest::kEnd), 3, 4096},
        SelectedCase{"FirstMeasureStartingPastItsEnd", ScoreTest::Span(1, 5000, 2, ScoreTest::kEnd), 1, 0}),
    CaseLabel);

TEST_F(FinPIRegionTest, SelectedDuraAddsEveryMeasureAndTheCursorMeasure) {
    NewDocument(3, 8);
    SetTime(2, 3);
    FinPIRegion region(Span(1, 1024, 3, 2047));
    // 3072 from measure 1 after 1024, all of measure 2, and 2048 in measure 3.
    EXPECT_EQ(region.SelectedDura(), 3072 + 3072 + 2048);
    // Without a cursor there is no current measure, which gives 0; after moving to measure 2 it is
    // that measure's 3072.
    EXPECT_EQ(region.SelectedDuraOfCurrMeas(), 0);
    ASSERT_TRUE(region.MoveFirstMeas(1));
    ASSERT_TRUE(region.MoveNextMeas());
    EXPECT_EQ(region.SelectedDuraOfCurrMeas(), 3072);
}

// Inside a step a measure's duration is kept until a record is written: a time signature the plug-in writes
// between two questions gives the second its new answer.
TEST_F(FinPIRegionTest, ATimeSignatureWrittenBetweenTwoQuestionsInAStepGivesTheNewDuration) {
    NewDocument(3, 8);
    const FinPIRegion region(Span(1, 0, 3, kEnd));
    // The step lasts for the rest of the test. The record is read before it is written, so that
    // only its beat count changes.
    const FinPIHostAnswers::Step step;
    EXPECT_EQ(region.DuraOfMeas(2), 4096);
    EXPECT_EQ(region.DuraOfMeas(3), 4096);
    EDTMeasureSpec2005 spec{};
    EDataID id{};
    id.other.cmper1 = 2;
    ufourbyte size = sizeof spec;
    ASSERT_TRUE(FXBinding::LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION));
    spec.beats = 3;
    ASSERT_TRUE(
        FXBinding::SaveEData(EDTMeasureSpec2005_TAG, &id, &spec, sizeof spec, EDTMeasureSpec2005_VERSION));
    EXPECT_EQ(region.DuraOfMeas(2), 3072);
    EXPECT_EQ(region.DuraOfMeas(3), 4096);
}

TEST_F(FinPIRegionTest, DurationCacheAnswersOnlyForTheMeasuresItCovers) {
    NewDocument(3, 8);
    FinPIRegion region(Span(2, 0, 3, kEnd));
    // The cache covers measures 2-3. Measures 1 and 4 are read live with their new times, and
    // measure 2 keeps its cached 4096 until the cache is disposed.
    ASSERT_TRUE(region.DuraCacheCreate());
    SetTime(1, 1);
    SetTime(2, 2);
    SetTime(4, 3);
    EXPECT_EQ(region.DuraOfMeas(1), 1024);
    EXPECT_EQ(region.DuraOfMeas(2), 4096);
    EXPECT_EQ(region.DuraOfMeas(4), 3072);
    region.DuraCacheDispose();
    EXPECT_EQ(region.DuraOfMeas(2), 2048);
}

TEST_F(FinPIRegionTest, DurationsComeFromTheRegionsDocument) {
    NewDocument(3, 8);
    SetTime(1, 2);
    FinPIRegion region(Span(1, 0, 3, kEnd));
    NewDocument(3, 8);
    EXPECT_EQ(region.DuraOfMeas(1), 2048);
    // The region's document has eight measures, so measure 9 has no duration and gives 0.
    EXPECT_EQ(region.DuraOfMeas(9), 0);
}

TEST_F(FinPIRegionTest, SlotsAndStavesOfTheStartList) {
    NewDocument(3, 8);
    SetList(5, {3, 1});
    FinPIRegion region(EREGION{{5, 1, 1, 0}, {5, 2, 1, kEnd}});
    // The first pass reads the list directly and the second through the staff cache; both must
    // give the same answers. Slots 0 and 3 and staff 2 are not in the list and give 0. The bottom
    // staff is the list's last, 1.
    for (int cached = 0; cached < 2; ++cached) {
        EXPECT_EQ(region.Slot2Inst(0), 0);
        EXPECT_EQ(region.Slot2Inst(1), 3);
        EXPECT_EQ(region.Slot2Inst(2), 1);
        EXPECT_EQ(region.Slot2Inst(3), 0);
        EXPECT_EQ(region.Inst2Slot(1), 2);
        EXPECT_EQ(region.Inst2Slot(3), 1);
        EXPECT_EQ(region.Inst2Slot(2), 0);
        EXPECT_EQ(region.BotListInst(), 1);
        ASSERT_TRUE(region.InstCacheCreate());
    }
}

TEST_F(FinPIRegionTest, StaffCacheHoldsTheStavesOfTheMomentItWasBuilt) {
    NewDocument(3, 8);
    FinPIRegion region(Span(1, 0, 1, kEnd));
    // The cache is built while list 0 still runs 1 to 3. It still answers from that order after
    // the reorder. Once it is disposed, live list {2, 3} has no slot 3.
    ASSERT_TRUE(region.CacheCreate());
    SetList(0, {2, 3});
    EXPECT_EQ(region.Slot2Inst(1), 1);
    EXPECT_EQ(region.Slot2Inst(3), 3);
    EXPECT_EQ(region.Inst2Slot(1), 1);
    region.CacheDispose();
    EXPECT_EQ(region.Slot2Inst(1), 2);
    EXPECT_EQ(region.Slot2Inst(3), 0);
}

TEST_F(FinPIRegionTest, AnEmptyListHasNoBottomStaff) {
    NewDocument(3, 8);
    // List 7 is never filled, so it has no staves.
    FinPIRegion region(EREGION{{7, 1, 1, 0}, {7, 1, 1, kEnd}});
    EXPECT_EQ(region.BotListInst(), 0);
}

struct PlaceholderCase {
    const char* label;
    twobyte inst;
    utwobyte placeholder;
    bool matches;
};

class PlaceholderTest : public FinPIRegionTest, public ::testing::WithParamInterface<PlaceholderCase> {};

// List 5 holds staves 3 and 1: 3 is the top, 1 the bottom.
TEST_P(PlaceholderTest, TopAndBottomPlaceholdersMatchTheListsEnds) {
    NewDocument(3, 8);
    SetList(5, {3, 1});
    const FinPIRegion region(EREGION{{5, 1, 1, 0}, {5, 1, 1, kEnd}});
    const auto& c = GetParam();
    EXPECT_EQ(region.DoesInstMatchTopBotPlaceHolder(c.inst, c.placeholder) != 0, c.matches);
}

// 65535 is the top placeholder and 65534 the bottom one. Casting -1 and -2 to utwobyte gives those
// same values, while staff numbers and 0 match neither.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, PlaceholderTest,
    ::testing::Values(PlaceholderCase{"TopStaffForTheTopPlaceholder", 3, 65535, true},
                      PlaceholderCase{"BottomStaffForTheTopPlaceholder", 1, 65535, false},
                      PlaceholderCase{"BottomStaffForTheBottomPlaceholder", 1, 65534, true},
                      PlaceholderCase{"TopStaffForTheBottomPlaceholder", 3, 65534, false},
                      PlaceholderCase{"TopPlaceholderAsMinusOne", 3, static_cast<utwobyte>(-1), true},
                      PlaceholderCase{"BottomPlaceholderAsMinusTwo", 1, static_cast<utwobyte>(-2), true},
                      PlaceholderCase{"StaffNumberIsNoPlaceholder", 3, 3, false},
                      PlaceholderCase{"ZeroIsNoPlaceholder", 1, 0, false}),
    CaseLabel);

TEST_F(FinPIRegionTest, ChangeToIUListKeepsTheFirstAndLastStaves) {
    NewDocument(3, 8);
    SetList(5, {3, 1, 2});
    FinPIRegion region(EREGION{{0, 1, 2, 10}, {0, 3, 4, 20}});
    ASSERT_TRUE(region.InstCacheCreate());
    // Slots 1 and 3 of list 0 are staves 1 and 3, which list 5 holds in slots 2 and 1. The staff
    // cache is rebuilt from the new list.
    region.ChangeToIUList(5);
    EXPECT_EQ(region.Start(), Point(5, 2, 2, 10));
    EXPECT_EQ(region.End(), Point(5, 1, 4, 20));
    EXPECT_EQ(region.Slot2Inst(1), 3);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIRegionTest, ChangeToIUListTakesSlotOneForAMissingFirstStaff) {
    NewDocument(3, 8);
    SetList(6, {2, 3});
    FinPIRegion region(EREGION{{0, 1, 2, 0}, {0, 3, 2, kEnd}});
    // Staff 1 is missing from list 6, so the start falls back to slot 1 and the error is reported.
    // Staff 3 is found in slot 2.
    region.ChangeToIUList(6);
    EXPECT_EQ(region.Start().slot, 1);
    EXPECT_EQ(region.End().slot, 2);
    EXPECT_EQ(PendingAppError("void FinPIRegion::ChangeToIUList(int)"), "New first slot is zero.");
}

TEST_F(FinPIRegionTest, ChangeToIUListTakesTheLastSlotForAMissingLastStaff) {
    NewDocument(3, 8);
    SetList(6, {2, 1});
    FinPIRegion region(EREGION{{0, 2, 2, 0}, {0, 3, 2, kEnd}});
    // Staff 3 is missing from list 6, so the end takes the list's last slot, 2, and the error is
    // reported. Staff 2 is found in slot 1.
    region.ChangeToIUList(6);
    EXPECT_EQ(region.Start().slot, 1);
    EXPECT_EQ(region.End().slot, 2);
    EXPECT_EQ(PendingAppError("void FinPIRegion::ChangeToIUList(int)"), "New last slot is zero.");
}

TEST_F(FinPIRegionTest, ChangeToAnEmptyListFallsBackToSlotOne) {
    NewDocument(3, 8);
    FinPIRegion region(EREGION{{0, 1, 2, 0}, {0, 3, 2, kEnd}});
    // List 7 is empty, so both slots become 1. The pending error is the one about the first slot.
    region.ChangeToIUList(7);
    EXPECT_EQ(region.Start(), Point(7, 1, 2, 0));
    EXPECT_EQ(region.End(), Point(7, 1, 2, kEnd));
    EXPECT_EQ(PendingAppError("void FinPIRegion::ChangeToIUList(int)"), "New first slot is zero.");
}

TEST_F(FinPIRegionTest, MaximizeVerticalTakesEverySlotOfTheList) {
    NewDocument(3, 8);
    SetList(5, {3, 1});
    FinPIRegion region(EREGION{{0, 2, 2, 10}, {0, 2, 4, 20}});
    // The region spans slots 1 to 2 of list 5 while measures and positions stay the same. For
    // empty list 7 the last slot becomes 0.
    region.MaximizeVertical(5);
    EXPECT_EQ(region.Start(), Point(5, 1, 2, 10));
    EXPECT_EQ(region.End(), Point(5, 2, 4, 20));
    region.MaximizeVertical(7);
    EXPECT_EQ(region.Start(), Point(7, 1, 2, 10));
    EXPECT_EQ(region.End(), Point(7, 0, 4, 20));
}

struct RegionLayerCase {
    const char* label;
    twobyte maxLayers, layer;
    bool accepted;
};

class SingleLayerTest : public FinPIRegionTest, public ::testing::WithParamInterface<RegionLayerCase> {};

TEST_P(SingleLayerTest, AcceptsOnlyALayerTheHostHas) {
    const auto& c = GetParam();
    // The host limit is set before the document is made. Layers 0 to limit - 1 are accepted, and a
    // rejected layer leaves multi-layer mode with layer 0.
    FXSim_SetMaxLayers(c.maxLayers);
    NewDocument(3, 8);
    FinPIRegion region(Span(1, 0, 2, kEnd));
    region.SetSingleLayer(c.layer);
    EXPECT_EQ(region.IsSingleLayer() != 0, c.accepted);
    EXPECT_EQ(region.Layer(), c.accepted ? c.layer : 0);
    region.SetMultiLayer();
    EXPECT_FALSE(region.IsSingleLayer());
    EXPECT_EQ(region.Layer(), 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, SingleLayerTest,
                         ::testing::Values(RegionLayerCase{"NegativeLayer", 4, -1, false},
                                           RegionLayerCase{"FirstLayer", 4, 0, true},
                                           RegionLayerCase{"LastOfFourLayers", 4, 3, true},
                                           RegionLayerCase{"PastTheLastOfFourLayers", 4, 4, false},
                                           RegionLayerCase{"LastOfEightLayers", 8, 7, true},
                                           RegionLayerCase{"PastTheLastOfEightLayers", 8, 8, false}),
                         CaseLabel);

}  // namespace
