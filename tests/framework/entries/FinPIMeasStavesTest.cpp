/*
 * Tests FinPIMeas emptiness and equality checks for one staff (IsInstEmpty, IsInstEqual) and for a
 * stack of staves (IsStackEmpty, IsStackEqual), and the lead-in widths of measures and staff
 * systems. The fixture builds a three-staff, eight-measure document with fixed frames. Each test
 * then changes notation, measure flags, key, time or metrics and checks the result. Notation comes
 * either from the staff record, where it holds for every measure, or from staff style assignments
 * that cover a span of positions. Many tests also check that no error is left pending.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXMetrics.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIMeas.h"
#include "FinPIPage.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Set in a style's useMask1 so that the style's altNotation is applied over the assigned span.
constexpr utwobyte kStyleUsesNotation = 0x0004;
// The largest fourbyte, used as an end position so that a style assignment runs to the end of its
// end measure.
constexpr fourbyte kToMeasureEnd = 0x7FFFFFFF;

// Builds one single-note entry per duration. The fixture uses 1024 for a quarter, 2048 for a half
// and 4096 for a whole note.
std::vector<EXENTRY> Notes(std::initializer_list<twobyte> durations) {
    std::vector<EXENTRY> entries;
    for (const twobyte duration : durations) {
        EXENTRY entry{};
        entry.duration = duration;
        entry.flags = FX_ENTRY_NOTE;
        entry.noteCount = 1;
        entry.notes[0].harmLevel = 2;
        entries.push_back(entry);
    }
    return entries;
}

// Three staves, eight measures. Staff 1 has four quarters in layer 0 of measures 1, 2, 4 and 5 and two
// halves in measure 3; measure 5 also has a frame in layer 1. Staff 2 has four quarters in measure 2.
// Staff 3 has no frames.
class FinPIMeasStavesTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // m_document keeps the handle that FXSim calls such as SetFrame, FXSim_SetKeySig and
        // FXSim_SetMeasureMetrics write into.
        m_document = NewDocument(3, 8);
        for (const twobyte meas : {1, 2, 4, 5}) {
            SetFrame(1, meas, 0, Notes({1024, 1024, 1024, 1024}));
        }
        SetFrame(1, 3, 0, Notes({2048, 2048}));
        SetFrame(1, 5, 1, Notes({4096}));
        SetFrame(2, 2, 0, Notes({1024, 1024, 1024, 1024}));
    }

    // ASSERT_TRUE in a void helper only returns from the helper, so a failed frame write still
    // lets the test run on.
    void SetFrame(twobyte staff, twobyte meas, twobyte layer, const std::vector<EXENTRY>& entries) {
        ASSERT_TRUE(FXSim_SetFrame(m_document, staff, meas, layer, entries.data(),
                                   static_cast<twobyte>(entries.size())));
    }

    // Writes altNotation into the staff record itself, so the notation covers every measure of
    // that staff, not one span.
    static void SetNotation(CMPER staff, utwobyte type) {
        FinPIStaff record(staff, 0, 0);
        record.altNotation = type;
        ASSERT_TRUE(record.Save());
    }

    // Assigns a new staff style that takes over the alternate notation (type) to the staff from
    // (startMeas, startPos) through (endMeas, endPos).
    void AssignNotation(CMPER staff, utwobyte type, twobyte startMeas, fourbyte startPos, twobyte endMeas,
                        fourbyte endPos) {
        // Every call makes a new style number, starting at 1, so several assignments on one staff
        // each bring their own style.
        const auto number = static_cast<CMPER>(++m_styles);
        EDTStaffStyle2012 style{};
        style.useMask1 = kStyleUsesNotation;
        style.altNotation = type;
        EDataID styleId{};
        styleId.other.cmper1 = number;
        ASSERT_TRUE(
            FX_SaveEData(EDTStaffStyle2012_TAG, &styleId, &style, sizeof style, EDTStaffStyle2012_VERSION));
        EDTStaffStyleAssign assign{};
        assign.style = static_cast<twobyte>(number);
        assign.startMeasure = startMeas;
        assign.startPosition = startPos;
        assign.endMeasure = endMeas;
        assign.endPosition = endPos;
        EDataID assignId{};
        assignId.other.cmper1 = staff;
        assignId.other.inci = -1;
        ASSERT_TRUE(FX_SaveEData(EDTStaffStyleAssign_TAG, &assignId, &assign, sizeof assign,
                                 EDTStaffStyleAssign_VERSION));
    }

    // Replaces the measure record's whole flags2 value and saves it.
    static void SetMeasureFlags(CMPER meas, utwobyte flags2) {
        FinPIMeas record(meas);
        record.flags2 = flags2;
        ASSERT_TRUE(record.Save());
    }

    utwobyte m_document = 0;
    int m_styles = 0;
};

struct EmptyStavesCase {
    const char* name;
    CMPER staff;
    utwobyte notation;
    bool empty;
};

class InstEmptyTest : public FinPIMeasStavesTest, public ::testing::WithParamInterface<EmptyStavesCase> {};

// Notation goes on the staff record, then measure 1 is checked. Frames make staff 1 non-empty and
// staff 3 has none. The cases named for blank notation make staff 1 empty despite its frames.
// Slashes and repeat make frameless staff 3 non-empty, and the other notation leaves the frames to
// decide.
TEST_P(InstEmptyTest, FramesAndNotationDecide) {
    const auto& c = GetParam();
    SetNotation(c.staff, c.notation);
    EXPECT_EQ(FinPIMeas(1).IsInstEmpty(c.staff) != 0, c.empty);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Staves, InstEmptyTest,
                         ::testing::Values(EmptyStavesCase{"WithFrames", 1, 0, false},
                                           EmptyStavesCase{"WithoutFrames", 3, 0, true},
                                           EmptyStavesCase{"BlankNotationHidesFrames", 1, 6, true},
                                           EmptyStavesCase{"SlashesWithoutFrames", 3, 1, false},
                                           EmptyStavesCase{"RepeatWithoutFrames", 3, 3, false},
                                           EmptyStavesCase{"OtherNotationLooksAtFrames", 3, 2, true},
                                           EmptyStavesCase{"BlankNotationOfAnotherLayer", 1, 0x0016, true}),
                         CaseLabel);

struct StyledEmptyCase {
    const char* label;
    CMPER staff;
    utwobyte notation;
    twobyte startMeas;
    fourbyte startPos;
    twobyte endMeas;
    fourbyte endPos;
    // Refers to the staff's measure 2, the one the test checks.
    bool empty;  // staff's measure 2
};

class StyledInstEmptyTest : public FinPIMeasStavesTest,
                            public ::testing::WithParamInterface<StyledEmptyCase> {};

// Every state of the staff through the measure counts, not only the one at its start.
TEST_P(StyledInstEmptyTest, EveryStaffStateOfTheMeasureDecides) {
    const auto& c = GetParam();
    AssignNotation(c.staff, c.notation, c.startMeas, c.startPos, c.endMeas, c.endPos);
    EXPECT_EQ(FinPIMeas(2).IsInstEmpty(c.staff) != 0, c.empty);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StyledInstEmptyTest,
    ::testing::Values(StyledEmptyCase{"SlashesFromMidMeasure", 3, 1, 2, 2048, 2, kToMeasureEnd, false},
                      StyledEmptyCase{"RepeatFromMidMeasureToALaterOne", 3, 3, 2, 1024, 4, 1023, false},
                      StyledEmptyCase{"SlashesEndingMidMeasure", 3, 1, 1, 0, 2, 1023, false},
                      StyledEmptyCase{"SlashesOnlyInTheNextMeasure", 3, 1, 3, 0, 3, kToMeasureEnd, true},
                      StyledEmptyCase{"BlankFromMidMeasureOverFrames", 1, 6, 2, 2048, 2, kToMeasureEnd, true},
                      StyledEmptyCase{"OtherNotationFromMidMeasure", 3, 2, 2, 2048, 2, kToMeasureEnd, true}),
    CaseLabel);

// Blank covers positions 0 to 1023 and slashes 1024 to the end. The result is empty, so the
// earlier state settles it before the slashes are seen.
TEST_F(FinPIMeasStavesTest, TheFirstStateThatDecidesWins) {
    AssignNotation(1, 6, 2, 0, 2, 1023);
    AssignNotation(1, 1, 2, 1024, 2, kToMeasureEnd);
    EXPECT_TRUE(FinPIMeas(2).IsInstEmpty(1));
}

// Without a region every staff is looked at. Measure 1 has frames on staff 1, measure 2 on staves
// 1 and 2, and measure 6 has none on any staff.
TEST_F(FinPIMeasStavesTest, StackEmptyWithoutARegionStartsAtSlotOne) {
    EXPECT_FALSE(FinPIMeas(1).IsStackEmpty(nullptr));
    EXPECT_TRUE(FinPIMeas(6).IsStackEmpty(nullptr));
    EXPECT_FALSE(FinPIMeas(2).IsStackEmpty(nullptr));
}

// The lower region takes slots 2 to 3: only measure 2 has a frame there, on staff 2. A region
// given from slot 3 back to slot 1 still reaches staff 1's frames in measure 1. After SetList,
// list 5 holds only staff 3, so its slots show measure 1 empty.
TEST_F(FinPIMeasStavesTest, StackEmptyLooksOnlyAtTheRegionsSlots) {
    const EREGION lower{{0, 2, 1, 0}, {0, 3, 1, kEnd}};
    const EREGION reversed{{0, 3, 1, 0}, {0, 1, 1, kEnd}};
    EXPECT_TRUE(FinPIMeas(1).IsStackEmpty(&lower));
    EXPECT_FALSE(FinPIMeas(2).IsStackEmpty(&lower));
    EXPECT_FALSE(FinPIMeas(1).IsStackEmpty(&reversed));
    SetList(5, {3});
    const EREGION otherList{{5, 1, 1, 0}, {5, 4, 1, kEnd}};
    EXPECT_TRUE(FinPIMeas(1).IsStackEmpty(&otherList));
}

// The measure is made while the first document is current, and NewDocument then makes another one
// current. The check still sees staff 1's frames from the measure's own document and leaves the
// new document current afterwards.
TEST_F(FinPIMeasStavesTest, StackEmptyReadsTheMeasuresDocument) {
    const FinPIMeas meas(1);
    const utwobyte other = NewDocument(3, 8);
    EXPECT_FALSE(meas.IsStackEmpty(nullptr));
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
}

struct EqualCase {
    const char* name;
    CMPER meas, other, staff;
    bool equal;
};

class InstEqualTest : public FinPIMeasStavesTest, public ::testing::WithParamInterface<EqualCase> {};

// Measures 1 and 2 of staff 1 hold the same four quarters, while measure 3 holds two halves. On
// staff 2 only measure 2 has a frame, and staff 3 has none in any measure. Measures 4 and 5 match
// in layer 0, but measure 5 also has layer 1.
TEST_P(InstEqualTest, ComparesTimeKeyNotationAndFrames) {
    const auto& c = GetParam();
    EXPECT_EQ(FinPIMeas(c.meas).IsInstEqual(FinPIMeas(c.other), c.staff) != 0, c.equal);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Measures, InstEqualTest,
                         ::testing::Values(EqualCase{"SameEntries", 1, 2, 1, true},
                                           EqualCase{"Itself", 3, 3, 1, true},
                                           EqualCase{"OtherEntries", 2, 3, 1, false},
                                           EqualCase{"OneFrameMissing", 1, 2, 2, false},
                                           EqualCase{"NeitherHasFrames", 1, 3, 3, true},
                                           EqualCase{"AnotherLayer", 4, 5, 1, false}),
                         CaseLabel);

TEST_F(FinPIMeasStavesTest, DifferentTimeSignaturesAreNeverEqual) {
    // The time signature changes at measure 2, so frameless staff 3 is still unequal across
    // measures 1 and 2.
    SetTime(2, 3);
    EXPECT_FALSE(FinPIMeas(1).IsInstEqual(FinPIMeas(2), 3));
}

TEST_F(FinPIMeasStavesTest, DifferentKeysAreNeverEqual) {
    // After the key change at measure 2, measures 4 and 1 still compare equal.
    ASSERT_TRUE(FXSim_SetKeySig(m_document, 2, 2));
    EXPECT_FALSE(FinPIMeas(1).IsInstEqual(FinPIMeas(2), 1));
    EXPECT_TRUE(FinPIMeas(4).IsInstEqual(FinPIMeas(1), 1));
}

struct FlagsCase {
    const char* name;
    CMPER flagged;
    utwobyte flags2;
    bool equal;
};

class MeasureFlagsTest : public FinPIMeasStavesTest, public ::testing::WithParamInterface<FlagsCase> {};

// Measures 1 and 2 of staff 1 are otherwise equal.
TEST_P(MeasureFlagsTest, FlagsKeepNeighboursApart) {
    const auto& c = GetParam();
    SetMeasureFlags(c.flagged, c.flags2);
    EXPECT_EQ(FinPIMeas(1).IsInstEqual(FinPIMeas(2), 1) != 0, c.equal);
    EXPECT_EQ(FinPIMeas(2).IsInstEqual(FinPIMeas(1), 1) != 0, c.equal);
}

INSTANTIATE_TEST_SUITE_P(Flags, MeasureFlagsTest,
                         ::testing::Values(FlagsCase{"EarlierBoth", 1, 0x0001, false},
                                           FlagsCase{"EarlierToNext", 1, 0x0004, false},
                                           FlagsCase{"EarlierToPrevious", 1, 0x0008, true},
                                           FlagsCase{"LaterBoth", 2, 0x0001, false},
                                           FlagsCase{"LaterToPrevious", 2, 0x0008, false},
                                           FlagsCase{"LaterToNext", 2, 0x0004, true}),
                         CaseLabel);

TEST_F(FinPIMeasStavesTest, AMeasureEqualsItselfWhateverItsFlags) {
    // 0x000D sets all three flag bits used above; a measure compared with itself is still equal.
    SetMeasureFlags(1, 0x000D);
    EXPECT_TRUE(FinPIMeas(1).IsInstEqual(FinPIMeas(1), 1));
}

struct NotationEqualCase {
    const char* name;
    utwobyte notation;
    bool equal;
};

class NotationEqualTest : public FinPIMeasStavesTest,
                          public ::testing::WithParamInterface<NotationEqualCase> {};

// Measures 2 and 3 of staff 1 hold different entries.
TEST_P(NotationEqualTest, TheOtherMeasuresNotationDecidesFirst) {
    SetNotation(1, GetParam().notation);
    EXPECT_EQ(FinPIMeas(2).IsInstEqual(FinPIMeas(3), 1) != 0, GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(Notations, NotationEqualTest,
                         ::testing::Values(NotationEqualCase{"Plain", 0, false},
                                           NotationEqualCase{"Slashes", 1, true},
                                           NotationEqualCase{"Repeat", 3, true},
                                           NotationEqualCase{"Blank", 6, false},
                                           NotationEqualCase{"BlankWithRests", 4, false}),
                         CaseLabel);

struct StyledEqualCase {
    const char* label;
    CMPER staff, meas, other;
    // Each pair is a notation and its start position in the other measure; it runs until one
    // before the next pair's start, and the last one to the measure's end.
    std::vector<std::pair<utwobyte, fourbyte>> notationFrom;  // in the other measure, each to the next
    bool equal;
};

class StyledInstEqualTest : public FinPIMeasStavesTest,
                            public ::testing::WithParamInterface<StyledEqualCase> {};

// Staff 1: measures 1 and 2 hold the same entries, measures 2 and 3 different ones. Staff 3 has no frames.
TEST_P(StyledInstEqualTest, EveryStaffStateOfTheOtherMeasureDecides) {
    // For {{1, 0}, {6, 2048}} this makes two assignments: slashes over positions 0 to 2047 and
    // blank from 2048 to kToMeasureEnd.
    const auto& c = GetParam();
    const auto& states = c.notationFrom;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The last state runs to kToMeasureEnd; any earlier state ends one position before the
        // next state starts.
        const fourbyte end = i + 1 < states.size() ? states[i + 1].second - 1 : kToMeasureEnd;
        AssignNotation(c.staff, states[i].first, static_cast<twobyte>(c.other), states[i].second,
                       static_cast<twobyte>(c.other), end);
    }
    EXPECT_EQ(FinPIMeas(c.meas).IsInstEqual(FinPIMeas(c.other), c.staff) != 0, c.equal);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, StyledInstEqualTest,
    ::testing::Values(StyledEqualCase{"RepeatFromMidMeasure", 1, 2, 3, {{3, 2048}}, true},
                      StyledEqualCase{"BlankFromMidMeasure", 3, 1, 2, {{6, 2048}}, false},
                      StyledEqualCase{"BlankWithRestsFromMidMeasure", 3, 1, 2, {{4, 1024}}, false},
                      StyledEqualCase{"SlashesThroughTheWholeMeasure", 1, 2, 3, {{1, 0}, {1, 2048}}, true},
                      StyledEqualCase{"SlashesOnlyFromMidMeasure", 1, 2, 3, {{1, 2048}}, false},
                      StyledEqualCase{"SlashesThenBlank", 1, 1, 2, {{1, 0}, {6, 2048}}, false}),
    CaseLabel);

// Slot 1 alone shows measures 1 and 2 equal, but with no region staff 2 differs. Measures 6 and 7
// have no frames at all. The region from slot 3 back to slot 2 includes staff 2, which tells
// measures 1 and 2 apart, while measures 1 and 4 both lack staff 2 and 3 frames.
TEST_F(FinPIMeasStavesTest, StackEqualComparesEveryStaffOfTheSlots) {
    const EREGION firstStaff{{0, 1, 1, 0}, {0, 1, 1, kEnd}};
    EXPECT_TRUE(FinPIMeas(1).IsStackEqual(FinPIMeas(2), &firstStaff));
    EXPECT_FALSE(FinPIMeas(1).IsStackEqual(FinPIMeas(2), nullptr));
    EXPECT_TRUE(FinPIMeas(6).IsStackEqual(FinPIMeas(7), nullptr));
    const EREGION lower{{0, 3, 1, 0}, {0, 2, 1, kEnd}};
    EXPECT_FALSE(FinPIMeas(1).IsStackEqual(FinPIMeas(2), &lower));
    EXPECT_TRUE(FinPIMeas(1).IsStackEqual(FinPIMeas(4), &lower));
}

// Measure metrics: left edges of measures in page coordinates, widths.
class LeadInTest : public FinPIMeasStavesTest {
protected:
    // An edgeScale of 10000 means no scaling; every measure is placed in system 1 with
    // unscaledScale and stretch at 10000.
    void SetMetrics(twobyte staff, twobyte meas, Evpu32 left, twobyte width, fourbyte edgeScale = 10000,
                    twobyte rightEdgeAdd = 0) {
        EMeasureMetrics metrics{};
        metrics.rightEdgeAdd = rightEdgeAdd;
        metrics.system = 1;
        metrics.unscaledScale = 10000;
        metrics.edgeScale = edgeScale;
        metrics.stretch = 10000;
        metrics.left = left;
        metrics.width = width;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(m_document, staff, meas, &metrics));
    }
};

// The gap is the next left edge minus the previous measure's end: 350 - (100 + 200) = 50.
TEST_F(LeadInTest, InsideASystemTheGapAfterThePreviousMeasure) {
    SetMetrics(1, 1, 100, 200);
    SetMetrics(1, 2, 350, 180);
    const FinPIStaffSystem system(1);
    EXPECT_EQ(FinPIMeas(2).LeadInWidth(system, 1), 50);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// rightEdgeAdd extends the previous measure, so 350 - (100 + 200 + 20) = 30.
TEST_F(LeadInTest, ThePreviousMeasureEndsAtItsRightEdge) {
    SetMetrics(1, 1, 100, 200, 10000, 20);
    SetMetrics(1, 2, 350, 180);
    EXPECT_EQ(FinPIMeas(2).LeadInWidth(FinPIStaffSystem(1), 1), 350 - (100 + 200 + 20));
}

// List 1 holds staves 1 and 3 only, so staff 2 gets 0 and a pending FinPIAppError naming the
// function and its reason.
TEST_F(LeadInTest, AStaffOutsideTheSystemHasNoLeadIn) {
    SetList(1, {1, 3});
    const FinPIStaffSystem system(1);
    EXPECT_EQ(FinPIMeas(2).LeadInWidth(system, 2), 0);
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->FunctionName(),
              KeptName("Evpu32 FinPIMeas::LeadInWidth(const FinPIStaffSystem&, CMPER) const"));
    EXPECT_STREQ(error->Text(), "Inst is not visible in this staff system.");
}

struct SystemLeadInCase {
    const char* name;
    twobyte pagePercent;
    utwobyte pageFlags;
    fourbyte edgeScale;
};

class SystemLeadInTest : public LeadInTest, public ::testing::WithParamInterface<SystemLeadInCase> {};

// The first measure's left edge less the page and system margins at the page's reduction.
TEST_P(SystemLeadInTest, FirstMeasureOfASystem) {
    const auto& c = GetParam();
    SetMetrics(1, 1, 700, 200, c.edgeScale);
    FinPIPage page(1);
    page.percent = c.pagePercent;
    page.flags = c.pageFlags;
    ASSERT_TRUE(page.Save());
    FinPIStaffSystem system(1);
    system.leftMargin = 30;
    ASSERT_TRUE(system.Save());
    // The page margin is scaled by f, which is 1 at 100 percent or with flag 0x0002 and p/100
    // otherwise. The system margin of 30 is always scaled by p/100, and the whole result is
    // divided back by the edge scale s. For Reduced, p = 80 gives 700 - 0.8 * leftMargin - 24.
    const float p = c.pagePercent;
    const float s = c.edgeScale / 10000.0f;
    const float f = (p == 100.0f || (c.pageFlags & 0x0002)) ? 1.0f : p / 100.0f;
    const auto expected =
        static_cast<Evpu32>(std::round((700 * s - f * page.leftMargin - 30 * p / 100.0f) / s));
    EXPECT_EQ(system.LeadInWidth(1), expected);
    // The system's lead-in and that of its first measure must agree.
    EXPECT_EQ(FinPIMeas(1).LeadInWidth(system, 1), expected);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pages, SystemLeadInTest,
                         ::testing::Values(SystemLeadInCase{"FullSize", 100, 0, 10000},
                                           SystemLeadInCase{"Reduced", 80, 0, 10000},
                                           SystemLeadInCase{"ReducedHoldingMargins", 80, 0x0002, 10000},
                                           SystemLeadInCase{"Scaled", 80, 0, 12500}),
                         CaseLabel);

TEST_F(LeadInTest, SystemLeadInOfAStaffOutsideTheSystem) {
    // Staff 2 is not in list 1, so the system's lead-in is 0 with a pending error naming the
    // system's function.
    SetList(1, {1, 3});
    EXPECT_EQ(FinPIStaffSystem(1).LeadInWidth(2), 0);
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->FunctionName(), KeptName("Evpu32 FinPIStaffSystem::LeadInWidth(CMPER) const"));
}

}  // namespace
