/*
 * Tests the staff record reader against a fresh three-staff test document, covering loading, the
 * composite staff at a measure position, where a staff-style state ends, and the staff-line
 * geometry helpers. A load at measure 0 reads the plain staff record, while a nonzero measure and
 * position read the read-only composite that is in force there. A missing staff does not throw. It
 * leaves a pending error that the tests inspect through FinPIPendingError::Peek. The parameterized
 * suites only set customLine and lineCount on a staff that is never saved, then check the line,
 * distance and in-staff queries case by case.
 */
#include "FinPIStaff.h"

#include <ostream>

#include "CaseNames.h"
#include "FinPIException.h"
#include "FinPIStaffStyleRanges.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

class FinPIStaffTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // Staff 4 in the loading test is missing because only staves 1 to 3 are created here.
        NewDocument(3, 4);
    }
};

TEST_F(FinPIStaffTest, LoadsTheStaffAndParksAMissingOne) {
    // Measure 0 with position 0 selects the staff's own writable record, as the tag check
    // confirms.
    const FinPIStaff staff(2, 0, 0);
    EXPECT_TRUE(staff.IsLoaded());
    EXPECT_TRUE(staff.IsWritable());
    EXPECT_EQ(staff.Tag(), static_cast<EXTAG>(EDTStaffSpec2012_TAG));
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    const FinPIStaff missing(4, 0, 0);
    EXPECT_FALSE(missing.IsLoaded());
    // The failed load of staff 4 leaves no exception behind, only a pending error naming the
    // constructor that parked it.
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIStaff::FinPIStaff");
}

TEST_F(FinPIStaffTest, AStaffAtAMeasureIsTheReadOnlyCompositeInEffectThere) {
    FinPIStaff plain(2, 0, 0);
    plain.altNotation = 0x0013;
    plain.lineCount = 5;
    // The composite read on the next line must see these values, so they are saved first. With no
    // style assigned, it takes them unchanged: 0x0013 comes back as type 3, layer 1, and 5 lines
    // give a bottom line of -8.
    ASSERT_TRUE(plain.Save());
    const FinPIStaff composite(2, 3, 1024);
    ASSERT_TRUE(composite.IsLoaded());
    EXPECT_FALSE(composite.IsWritable());
    EXPECT_EQ(composite.Tag(), static_cast<EXTAG>(CompositeStaff_TAG));
    EXPECT_EQ(composite.AltNotationType(), 3);
    EXPECT_EQ(composite.AltNotationLayer(), 1);
    EXPECT_EQ(composite.GetBotStaffLine(), -8);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// Staff 2: slashes from measure 2 position 1024 to measure 3 position 2047, a repeat over the whole of
// measure 3 from position 3072 on.
class StaffStateEndTest : public FinPIStaffTest {
protected:
    void SetUp() override {
        FinPIStaffTest::SetUp();
        Assign(1, 1, 2, 1024, 3, 2047);
        Assign(2, 3, 3, 3072, 3, 0x7FFFFFFF);
    }

    // Each call saves a style record under number style with the given notation, then adds an
    // assignment of that style to staff 2 over the given span.
    static void Assign(CMPER style, utwobyte notation, twobyte startMeas, fourbyte startPos, twobyte endMeas,
                       fourbyte endPos) {
        EDTStaffStyle2012 record{};
        record.useMask1 = 0x0004;
        record.altNotation = notation;
        EDataID styleId{};
        styleId.other.cmper1 = style;
        ASSERT_TRUE(
            FX_SaveEData(EDTStaffStyle2012_TAG, &styleId, &record, sizeof record, EDTStaffStyle2012_VERSION));
        EDTStaffStyleAssign assign{};
        assign.style = static_cast<twobyte>(style);
        assign.startMeasure = startMeas;
        assign.startPosition = startPos;
        assign.endMeasure = endMeas;
        assign.endPosition = endPos;
        EDataID assignId{};
        assignId.other.cmper1 = 2;
        assignId.other.inci = -1;
        ASSERT_TRUE(FX_SaveEData(EDTStaffStyleAssign_TAG, &assignId, &assign, sizeof assign,
                                 EDTStaffStyleAssign_VERSION));
    }
};

TEST_F(StaffStateEndTest, AStateEndsBeforeTheNextStyleOrWithTheStyleInForce) {
    struct Point {
        twobyte meas;
        TimeEdu32 pos;
        twobyte notation;
        TimeEdu32 end;
    };
    // With slashes over 2:1024 to 3:2047 and a repeat from 3:3072, 2:0 ends at 1023, just before
    // the slashes start. At 3:0 the slashes run to 2047. At 3:2048 the gap runs to 3071. A state
    // that carries on past the barline, like 1:0 or 2:1024, reports kEndOfMeasure.
    for (const Point& p : {Point{1, 0, 0, FinPIStaff::kEndOfMeasure}, Point{2, 0, 0, 1023},
                           Point{2, 1024, 1, FinPIStaff::kEndOfMeasure}, Point{3, 0, 1, 2047},
                           Point{3, 2048, 0, 3071}, Point{3, 3072, 3, FinPIStaff::kEndOfMeasure}}) {
        const FinPIStaff state(2, p.meas, p.pos);
        EXPECT_EQ(state.AltNotationType(), p.notation) << p.meas << ":" << p.pos;
        EXPECT_EQ(state.StateEnd(), p.end) << p.meas << ":" << p.pos;
    }
    // Staff 1 has no assignments and measure 0 reads the plain record, so neither state has an end
    // inside the measure.
    EXPECT_EQ(FinPIStaff(1, 3, 0).StateEnd(), FinPIStaff::kEndOfMeasure);
    EXPECT_EQ(FinPIStaff(2, 0, 0).StateEnd(), FinPIStaff::kEndOfMeasure);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// The state found at a place holds across barlines until a style starts or the one in force stops.
TEST_F(StaffStateEndTest, AStateLastsAcrossBarlinesUntilAStyleStartsOrStops) {
    using Place = FinPIStaffStyleRanges::Place;
    // StateLast answers this place when no style starts or stops anywhere after the queried place
    // on the staff.
    constexpr Place kNoEnd{0x7FFF, FinPIStaff::kEndOfMeasure};
    struct Point {
        Place place;
        Place last;
    };
    const FinPIStaffStyleRanges ranges(2);
    // At 1:0 the unstyled state crosses the barline and lasts to 2:1023. At 4:0 nothing follows,
    // so the answer is kNoEnd.
    for (const Point& p : {Point{{1, 0}, {2, 1023}}, Point{{2, 1023}, {2, 1023}}, Point{{2, 1024}, {3, 2047}},
                           Point{{3, 0}, {3, 2047}}, Point{{3, 2048}, {3, 3071}},
                           Point{{3, 3072}, {3, FinPIStaff::kEndOfMeasure}}, Point{{4, 0}, kNoEnd}}) {
        const Place last = ranges.StateLast(p.place);
        EXPECT_EQ(last, p.last) << p.place.measure << ":" << p.place.position << " -> " << last.measure << ":"
                                << last.position;
        // EndIn turns the last place into the end within the queried measure, matching StateEnd. A
        // last place in a later measure gives kEndOfMeasure, for example 3:2047 queried from
        // measure 2.
        EXPECT_EQ(FinPIStaffStyleRanges::EndIn(last, p.place.measure),
                  FinPIStaff(2, p.place.measure, p.place.position).StateEnd());
    }
    EXPECT_EQ(FinPIStaffStyleRanges(1).StateLast({1, 0}), kNoEnd);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// A style that starts a later measure ends the state at the end of the measure before it.
TEST_F(FinPIStaffTest, AStyleThatStartsAMeasureEndsTheStateWithTheMeasureBefore) {
    EDTStaffStyleAssign assign{};
    assign.style = 1;
    assign.startMeasure = 3;
    assign.endMeasure = 3;
    assign.endPosition = FinPIStaff::kEndOfMeasure;
    EDataID id{};
    id.other.cmper1 = 1;
    id.other.inci = -1;
    ASSERT_TRUE(
        FX_SaveEData(EDTStaffStyleAssign_TAG, &id, &assign, sizeof assign, EDTStaffStyleAssign_VERSION));
    // The assignment starts at measure 3, position 0, so the state begun at 1:512 is reported as
    // lasting through the whole of measure 2, not as ending at a position in measure 3.
    const FinPIStaffStyleRanges::Place last = FinPIStaffStyleRanges(1).StateLast({1, 512});
    EXPECT_EQ(last, (FinPIStaffStyleRanges::Place{2, FinPIStaff::kEndOfMeasure}));
    EXPECT_EQ(FinPIStaffStyleRanges::EndIn(last, 2), FinPIStaff::kEndOfMeasure);
    EXPECT_EQ(FinPIStaffStyleRanges::EndIn(last, 1), FinPIStaff::kEndOfMeasure);
}

struct LinesCase {
    const char* name;
    utwobyte customLine, lineCount;
    twobyte top, bottom;
};

class StaffLinesTest : public FinPIStaffTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(StaffLinesTest, TopAndBottomLines) {
    const auto& c = GetParam();
    FinPIStaff staff(1, 0, 0);
    staff.customLine = c.customLine;
    staff.lineCount = c.lineCount;
    // With customLine 0, five lines give top 0 and bottom -8, two steps per line. One line and no
    // lines both give 0 and 0.
    EXPECT_EQ(staff.GetTopStaffLine(), c.top);
    EXPECT_EQ(staff.GetBotStaffLine(), c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Staves, StaffLinesTest,
                         ::testing::Values(LinesCase{"FiveLines", 0, 5, 0, -8},
                                           LinesCase{"OneLine", 0, 1, 0, 0}, LinesCase{"NoLines", 0, 0, 0, 0},
                                           LinesCase{"CustomOnlyBit15Below", 0x0001, 0x8000, -30, -30},
                                           LinesCase{"CustomAboveAndBelow", 0x0001 | 0x8000, 0x001F, 2, -8},
                                           LinesCase{"CustomOnlyAbove", 0x0001 | 0x4000 | 0x0400, 0, 12, 4}),
                         CaseLabel);

struct DistanceCase {
    const char* name;
    utwobyte customLine, lineCount;
    long evpu;
    long distance;
    short onLine;
};

class StaffDistanceTest : public FinPIStaffTest, public ::testing::WithParamInterface<DistanceCase> {};

// Distances are in EVPU, with 12 per step: the five-line bottom at -8 steps is -96. Above the top
// the result is the plain height, for example 30. Inside it is 0. Below the bottom it is negative,
// so -100 gives -4. With no lines the result is plus or minus 0x7FFFFFFF, signed by the side.
TEST_P(StaffDistanceTest, EVPUDistanceFromTheNearestOuterLine) {
    const auto& c = GetParam();
    FinPIStaff staff(1, 0, 0);
    staff.customLine = c.customLine;
    staff.lineCount = c.lineCount;
    // Starting from -1 shows that the call always writes onLine, with 1 only when the position
    // falls exactly on an outer line. The null call after it shows the out-parameter is optional.
    short onLine = -1;
    EXPECT_EQ(staff.EVPUDistanceFromStaff(c.evpu, &onLine), c.distance);
    EXPECT_EQ(onLine, c.onLine);
    EXPECT_EQ(staff.EVPUDistanceFromStaff(c.evpu, nullptr), c.distance);
}

INSTANTIATE_TEST_SUITE_P(
    Staves, StaffDistanceTest,
    ::testing::Values(DistanceCase{"Above", 0, 5, 30, 30, 0}, DistanceCase{"OnTheTopLine", 0, 5, 0, 0, 1},
                      DistanceCase{"Inside", 0, 5, -50, 0, 0},
                      DistanceCase{"OnTheBottomLine", 0, 5, -96, 0, 1},
                      DistanceCase{"Below", 0, 5, -100, -4, 0},
                      DistanceCase{"NoLinesAbove", 0, 0, 5, 0x7FFFFFFF, 0},
                      DistanceCase{"NoLinesBelow", 0, 0, -5, -0x7FFFFFFF, 0},
                      DistanceCase{"CustomAboveAndBelow", 0x0001 | 0x8000, 0x001F, -100, -4, 0},
                      DistanceCase{"CustomTopOnlyBelowZero", 0x0001 | 0x0002, 0, -10, -10, 0},
                      DistanceCase{"CustomTopOnlyAbove", 0x0001 | 0x0002, 0, 400, 0, 0},
                      DistanceCase{"CustomTopOnlyOnTop", 0x0001 | 0x0002, 0, 360, 0, 1},
                      DistanceCase{"CustomTopOnlyAtZero", 0x0001 | 0x0002, 0, 0, 0, 1}),
    CaseLabel);

struct LineInStaffCase {
    const char* name;
    utwobyte customLine, lineCount;
    short position;
    tbool inStaff;
};

class StaffLineInStaffTest : public FinPIStaffTest, public ::testing::WithParamInterface<LineInStaffCase> {};

TEST_P(StaffLineInStaffTest, APositionIsInTheStaffWhenItsDistanceIsZero) {
    const auto& c = GetParam();
    FinPIStaff staff(1, 0, 0);
    staff.customLine = c.customLine;
    staff.lineCount = c.lineCount;
    // Positions here are steps, not EVPU: five lines accept -8 and reject 2, and no lines reject
    // even 0.
    EXPECT_EQ(staff.IsLineInStaff(c.position), c.inStaff);
}

// With custom lines above the staff only, no bottom line is found: every position at or above 0 counts,
// even one above the top line.
INSTANTIATE_TEST_SUITE_P(Staves, StaffLineInStaffTest,
                         ::testing::Values(LineInStaffCase{"FiveLinesAbove", 0, 5, 2, 0},
                                           LineInStaffCase{"FiveLinesBottom", 0, 5, -8, 1},
                                           LineInStaffCase{"CustomTopOnlyAboveTheTop", 0x0003, 0, 40, 1},
                                           LineInStaffCase{"CustomTopOnlyOnTheTop", 0x0003, 0, 30, 1},
                                           LineInStaffCase{"CustomTopOnlyBelowZero", 0x0003, 0, -2, 0},
                                           LineInStaffCase{"CustomAboveAndBelowBeyond", 0x0001 | 0x8000,
                                                           0x001F, 4, 0},
                                           LineInStaffCase{"NoLines", 0, 0, 0, 0}),
                         CaseLabel);

}  // namespace
