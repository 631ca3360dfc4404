/*
 * Exercises FinPIStaffSystem on generated layouts. It covers finding the system that holds a
 * measure and the error parked when none does, a system's slots, its first and last measures,
 * system clef visibility, percentages, staff steps converted to EVPU, staff line offsets and
 * ScaleToPage. Most tests use a three-staff, ten-measure document; UnequalSystemsTest rewrites the
 * systems with uneven sizes to search every measure from every start. Failures are not thrown but
 * parked in FinPIPendingError, so tests Peek it to see whether a call reported one and Discard it
 * before the next check.
 */
#include "FinPIStaffSystem.h"

#include <iterator>
#include <ostream>
#include <utility>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIGfhold.h"
#include "FinPIInstrumentUsed.h"
#include "FinPIMeas.h"
#include "FinPIMiscDocPrefs.h"
#include "FinPIStaff.h"
#include "FinPIStaffEnduction.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Three staves and ten measures laid out four measures to a system: systems 1 (measures 1-4), 2 (5-8)
// and 3 (9-10).
class FinPIStaffSystemTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // The document number is kept for FXSim_AddMeasures, which grows this document after the
        // layout exists.
        m_document = NewDocument(3, 10);
    }

    // The staff gets a standard staff of `lines` lines.
    static void SetLines(CMPER staff, utwobyte lines) {
        FinPIStaff record(staff, 0, 0);
        record.lineCount = lines;
        ASSERT_TRUE(record.Save());
    }

    utwobyte m_document = 0;
};

struct SystemCase {
    const char* label;
    twobyte meas;
    // The system the search begins at; the expected system is never before it.
    CMPER startSystem;
    CMPER system;
};

class FindSystemTest : public FinPIStaffSystemTest, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(FindSystemTest, FindsTheSystemThatHoldsTheMeasure) {
    const auto& c = GetParam();
    // The three-argument constructor searches for the measure, and HoldsMeasure confirms the
    // system found really contains it.
    const FinPIStaffSystem system(c.meas, 0, c.startSystem);
    EXPECT_TRUE(system.IsLoaded());
    EXPECT_EQ(system.Cmper1(), c.system);
    EXPECT_TRUE(system.HoldsMeasure(c.meas));
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Measures, FindSystemTest,
                         ::testing::Values(SystemCase{"FirstMeasure", 1, 1, 1},
                                           SystemCase{"LastOfTheFirstSystem", 4, 1, 1},
                                           SystemCase{"FirstOfTheSecondSystem", 5, 1, 2},
                                           SystemCase{"FromTheSystemItself", 8, 2, 2},
                                           SystemCase{"ThirdSystem", 9, 1, 3},
                                           SystemCase{"ThirdSystemFromItself", 10, 3, 3}),
                         CaseLabel);

TEST_F(FinPIStaffSystemTest, AMeasureInNoSystemGivesTheNumberAfterTheLastAndParksTheLoadError) {
    // Measures 11 and 12 are added after the layout, so measure 11 is in no system.
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 2));
    const FinPIStaffSystem system(11, 0, 1);
    EXPECT_FALSE(system.IsLoaded());
    // The search ends one past the three systems, at 4, without loading, and the constructor parks
    // the failure with the system tag.
    EXPECT_EQ(system.Cmper1(), 4);
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIStaffSystem::FinPIStaffSystem");
    EXPECT_EQ(error->Tag(), static_cast<EXTAG>(EDTStaffSystemSpec2005_TAG));
}

TEST_F(FinPIStaffSystemTest, UpdatingTheLayoutFirstFindsANewMeasure) {
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 2));
    // With the second argument 1, as the test's name has it, the layout is updated first and
    // measure 11 is then found in system 3.
    EXPECT_EQ(FinPIStaffSystem::FindStaffSystemNum(11, 1, 1), 3);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIStaffSystemTest, AStartBeyondTheMeasureRunsPastTheLastSystem) {
    // The search only moves forward: measure 2 is in system 1, so starting at 2 runs past the end
    // to 4 and parks an error.
    EXPECT_EQ(FinPIStaffSystem::FindStaffSystemNum(2, 0, 2), 4);
    EXPECT_NE(FinPIPendingError::Peek(), nullptr);
}

// Sixty measures in fifteen systems of unequal sizes, written over the layout's own systems.
class UnequalSystemsTest : public FinPIStaffSystemTest {
protected:
    // The sizes add up to 60; for example system 2 holds measures 2 to 8.
    static constexpr twobyte kSizes[] = {1, 7, 2, 2, 9, 1, 1, 1, 3, 5, 1, 12, 4, 2, 9};
    static constexpr CMPER kSystems = static_cast<CMPER>(std::size(kSizes));

    void SetUp() override {
        FinPIStaffSystemTest::SetUp();
        // Replaces the fixture's document, so m_document must be updated for the later
        // FXSim_AddMeasures.
        m_document = NewDocument(1, 60);
        twobyte first = 1;
        for (CMPER number = 1; number <= kSystems; ++number) {
            FinPIStaffSystem system(1);
            system.SetCmper1(number);
            system.firstMeasure = first;
            first = static_cast<twobyte>(first + kSizes[number - 1]);
            // endMeasure is the first measure of the next system: system 1 runs from 1 to end 2,
            // system 2 from 2 to end 9.
            system.endMeasure = first;
            ASSERT_TRUE(system.Save());
        }
        ASSERT_EQ(first, 61);
        // Deletes any systems the layout made beyond the fifteen; the lookup that fails to load
        // ends the loop and parks an error, hence the Discard.
        for (CMPER extra = kSystems + 1; FinPIStaffSystem(extra).IsLoaded(); ++extra) {
            ASSERT_TRUE(FinPIStaffSystem(extra).Delete());
        }
        FinPIPendingError::Discard();
    }

    // The system that holds the measure, from the sizes.
    static CMPER Holder(twobyte meas) {
        twobyte end = 1;
        for (CMPER number = 1;; ++number) {
            // No bound is checked, so meas must be at most 60. For measure 8 the end reaches 2
            // after system 1 and 9 after system 2, and 8 < 9 gives 2.
            end = static_cast<twobyte>(end + kSizes[number - 1]);
            if (meas < end) {
                return number;
            }
        }
    }
};

TEST_F(UnequalSystemsTest, EveryMeasureIsFoundFromEveryStartUpToItsSystem) {
    for (twobyte meas = 1; meas <= 60; ++meas) {
        const CMPER holder = Holder(meas);
        for (CMPER start = 1; start <= holder; ++start) {
            EXPECT_EQ(FinPIStaffSystem::FindStaffSystemNum(meas, 0, start), holder)
                << "measure " << meas << " from system " << start;
            EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
        }
    }
}

TEST_F(UnequalSystemsTest, AStartAfterTheMeasuresSystemRunsPastTheLastSystem) {
    // Measures 1, 10, 30 and 50 lie in systems 1, 3, 10 and 14, so each start is past its holder
    // and the search returns 16.
    for (const auto& [meas, start] : {std::pair<twobyte, CMPER>{1, 2}, {10, 4}, {30, 13}, {50, 15}}) {
        EXPECT_EQ(FinPIStaffSystem::FindStaffSystemNum(meas, 0, start), kSystems + 1)
            << "measure " << meas << " from system " << start;
        EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek()), nullptr);
        FinPIPendingError::Discard();
    }
}

TEST_F(UnequalSystemsTest, AMeasureAfterTheLastSystemGivesTheNumberAfterIt) {
    // Measures 61 to 63 follow the last system, so measure 62 gives 16 from any start.
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 3));
    for (const CMPER start : {1, 7, 15}) {
        EXPECT_EQ(FinPIStaffSystem::FindStaffSystemNum(62, 0, start), kSystems + 1) << start;
        EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek()), nullptr);
        FinPIPendingError::Discard();
    }
}

TEST_F(FinPIStaffSystemTest, SlotsFollowTheSystemsOwnList) {
    // System 2 is given a list of staves 1 and 3 only, while system 1 keeps list 1 with all three.
    SetList(2, {1, 3});
    const FinPIStaffSystem first(1);
    EXPECT_EQ(first.IUList(), 1);
    EXPECT_EQ(first.NumSlots(), 3);
    EXPECT_EQ(first.Inst2Slot(2), 2);
    EXPECT_EQ(first.Slot2Inst(3), 3);
    EXPECT_EQ(first.NextInst(1), 2);
    EXPECT_TRUE(first.IsBottomStaff(3));
    EXPECT_FALSE(first.IsBottomStaff(2));

    const FinPIStaffSystem second(2);
    EXPECT_EQ(second.NumSlots(), 2);
    // Slots are one-based, and a staff missing from the list has slot 0. NextInst gives 0 both at
    // the last staff and for a staff outside the list.
    EXPECT_EQ(second.Inst2Slot(2), 0);
    EXPECT_EQ(second.NextInst(1), 3);
    EXPECT_EQ(second.NextInst(3), 0);
    EXPECT_EQ(second.NextInst(2), 0);
    EXPECT_FALSE(second.IsBottomStaff(2));
    EXPECT_TRUE(second.IsBottomStaff(3));
}

TEST_F(FinPIStaffSystemTest, FirstAndLastMeasures) {
    const FinPIStaffSystem system(2);
    // System 2 holds measures 5 to 8.
    EXPECT_TRUE(system.IsFirst(FinPIMeas(5)));
    EXPECT_FALSE(system.IsFirst(FinPIMeas(6)));
    EXPECT_TRUE(system.IsLast(FinPIMeas(8)));
    EXPECT_FALSE(system.IsLast(FinPIMeas(9)));
}

TEST_F(FinPIStaffSystemTest, ASystemThatDoesNotLoadParksTheError) {
    // System 7 does not exist, so loading it parks an error; a default-constructed system attempts
    // no load and parks nothing.
    const FinPIStaffSystem system(7);
    EXPECT_FALSE(system.IsLoaded());
    EXPECT_NE(dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek()), nullptr);
    FinPIPendingError::Discard();
    const FinPIStaffSystem none;
    EXPECT_FALSE(none.IsLoaded());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

struct ClefCase {
    const char* name;
    bool prefsHide, staffHides, holderHides, clefListHides;
    bool firstVisible, secondVisible;
};

class SystemClefTest : public FinPIStaffSystemTest, public ::testing::WithParamInterface<ClefCase> {};

// Staff 2 in systems 1 and 2 (first measures 1 and 5).
TEST_P(SystemClefTest, ShowsTheClefUnlessSomethingHidesIt) {
    const auto& c = GetParam();
    if (c.prefsHide) {
        FinPIMiscDocPrefs prefs;
        ASSERT_TRUE(prefs.Load());
        // With system clefs hidden in the document prefs, only the first system still shows the
        // clef.
        prefs.systemClefsHidden = 1;
        ASSERT_TRUE(prefs.Save());
    }
    if (c.staffHides) {
        FinPIStaff staff(2, 0, 0);
        staff.flags2 |= 0x0008;
        ASSERT_TRUE(staff.Save());
    }
    if (c.holderHides) {
        // The cell of staff 2 in measure 5, the first measure of system 2, so only the second
        // system's clef is affected.
        FinPIGfhold holder(2, 5, 1);
        holder.SetFlag(FinPIGfhold::kLastClefFlag);
        ASSERT_TRUE(holder.Save());
    }
    if (c.clefListHides) {
        FinPIGfhold holder(2, 5, 1);
        holder.SetFlag(FX_GFHOLD_CLEF_LIST);
        holder.SetClef(1);
        ASSERT_TRUE(holder.Save());
        EDTClefExtra clef{};
        clef.flags = 0x0002;
        EDataID id{};
        // Record 1 matches SetClef(1), so the list's first clef is this one.
        id.other.cmper1 = 1;
        ASSERT_TRUE(FX_SaveEData(EDTClefExtra_TAG, &id, &clef, sizeof clef, EDTClefExtra_VERSION));
    }
    EXPECT_EQ(FinPIStaffSystem(1).IsSystemClefVisible(2) != 0, c.firstVisible);
    EXPECT_EQ(FinPIStaffSystem(2).IsSystemClefVisible(2) != 0, c.secondVisible);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Clefs, SystemClefTest,
    ::testing::Values(ClefCase{"Shown", false, false, false, false, true, true},
                      ClefCase{"HiddenAfterTheFirstSystem", true, false, false, false, true, false},
                      ClefCase{"HiddenOnTheStaff", false, true, false, false, false, false},
                      ClefCase{"HiddenByTheMeasuresClef", false, false, true, false, true, false},
                      ClefCase{"HiddenByTheFirstClefOfAList", false, false, false, true, true, false}),
    CaseLabel);

struct PercentCase {
    const char* label;
    twobyte staffPercent, staffHeight, effective;
};

class EffectivePercentTest : public FinPIStaffSystemTest,
                             public ::testing::WithParamInterface<PercentCase> {};

TEST_P(EffectivePercentTest, CombinesPercentAndStaffHeight) {
    FinPIStaffSystem system;
    system.staffPercent = GetParam().staffPercent;
    system.staffHeight = GetParam().staffHeight;
    EXPECT_EQ(system.EffectivePercent(), GetParam().effective);
}

// The result is staffPercent × staffHeight / 6144, truncated: 75 × 4608 / 6144 = 56.25 gives 56,
// and 100 × 4608 / 6144 gives 75.
INSTANTIATE_TEST_SUITE_P(Sizes, EffectivePercentTest,
                         ::testing::Values(PercentCase{"ReducedPercent", 80, 6144, 80},
                                           PercentCase{"ReducedStaffHeight", 100, 4608, 75},
                                           PercentCase{"FullSize", 100, 6144, 100},
                                           PercentCase{"BothReducedRoundedDown", 75, 4608, 56},
                                           PercentCase{"BothHalved", 50, 3072, 25}),
                         CaseLabel);

TEST_F(FinPIStaffSystemTest, StaffPercentNeedsTheFlagAndTheReductionRecord) {
    FinPIStaffEnduction reduction(1, 2, 0);
    reduction.percent = 50;
    ASSERT_TRUE(reduction.Commit());
    FinPIStaffSystem system(1);
    // The reduction record alone is ignored: without kHasStaffReductions the staff stays at 1.0.
    EXPECT_DOUBLE_EQ(system.StaffPercent(2), 1.0);
    system.flags |= FinPIStaffSystem::kHasStaffReductions;
    EXPECT_DOUBLE_EQ(system.StaffPercent(2), 0.5);
    // Staff 3 has no reduction record, so it stays at 1.0 even with the flag set.
    EXPECT_DOUBLE_EQ(system.StaffPercent(3), 1.0);
}

TEST_F(FinPIStaffSystemTest, StaffStepsBecomeEvpuFromTheSystemTop) {
    FinPIInstrumentUsed row(1, 2, 1);
    row.distance = -300;
    ASSERT_TRUE(row.Save());
    FinPIStaffSystem system(1);
    // Each step is 12 EVPU from the staff's -300: -4 gives -300 - 48 = -348 and 2 gives -300 + 24
    // = -276.
    EXPECT_EQ(system.StaffStep2EVPU(-4, 2), -348);
    EXPECT_EQ(system.StaffStep2EVPU(2, 2), -276);

    FinPIStaffEnduction reduction(1, 2, 0);
    reduction.percent = 50;
    ASSERT_TRUE(reduction.Commit());
    system.flags |= FinPIStaffSystem::kHasStaffReductions;
    // At 50 percent a step is 6 EVPU: -4 gives -324 and -3 gives -318.
    EXPECT_EQ(system.StaffStep2EVPU(-4, 2), -324);
    EXPECT_EQ(system.StaffStep2EVPU(-3, 2), -318);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIStaffSystemTest, AStaffOutsideTheSystemHasNoStaffSteps) {
    SetList(2, {1, 3});
    const FinPIStaffSystem system(2);
    // Staff 2 is not in system 2's list, so the result is 0 and an application error is parked.
    EXPECT_EQ(system.StaffStep2EVPU(-4, 2), 0);
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIStaffSystem::StaffStep2EVPU");
    EXPECT_STREQ(error->Text(), "Inst is not in staff system.");
}

TEST_F(FinPIStaffSystemTest, StaffLineOffsetsOfAFiveLineStaff) {
    SetLines(3, 5);
    const FinPIStaffSystem system(1);
    const FinPIStaff staff(3, 0, 0);
    EXPECT_EQ(system.TopStaffLineOffset(staff), -576);
    // The bottom line is four spaces of 24 EVPU, 96 in all, below the top line.
    EXPECT_EQ(system.BotStaffLineOffset(staff), -576 - 96);
}

struct ScaleCase {
    const char* name;
    utwobyte flags;
    ufourbyte hostVersion;
    twobyte staffPercent;
    // top, left, right, distance, word20, staffPercent after ScaleToPage(1.5)
    twobyte top, left, right, distance, word20, percent;
};

class ScaleToPageTest : public FinPIStaffSystemTest, public ::testing::WithParamInterface<ScaleCase> {};

// Margins top -101, left 10, right -21, distance -201, word 20 = 11, staff height 6144.
TEST_P(ScaleToPageTest, ScalesMarginsDistancesAndPercent) {
    const auto& c = GetParam();
    // Set per case because word20 is scaled only for a newer host version.
    FinPI::FinaleVersion = c.hostVersion;
    FinPIStaffSystem system;
    system.topMargin = -101;
    system.leftMargin = 10;
    system.rightMargin = -21;
    system.distance = -201;
    system.word20 = 11;
    system.flags = c.flags;
    system.staffPercent = c.staffPercent;
    system.staffHeight = FinPIStaffSystem::kFullStaffHeight;
    system.ScaleToPage(1.5L);
    EXPECT_EQ(system.topMargin, c.top);
    EXPECT_EQ(system.leftMargin, c.left);
    EXPECT_EQ(system.rightMargin, c.right);
    EXPECT_EQ(system.distance, c.distance);
    EXPECT_EQ(system.word20, c.word20);
    EXPECT_EQ(system.staffPercent, c.percent);
}

// Values scale by 1.5 with halves rounded away from zero: -101 gives -152, -21 gives -32, 11 gives
// 17 and -201 gives -302. Without kScaleHorizontalMargins the left and right margins stay 10 and
// -21; kHoldDistance keeps -201. The version 0x05FFFFFF leaves word20 at 11.
INSTANTIATE_TEST_SUITE_P(
    Systems, ScaleToPageTest,
    ::testing::Values(
        // At full size both flags are set first: horizontal margins scale and the distance is held.
        ScaleCase{"FullSize", 0, 0x11000000, 100, -152, 15, -32, -201, 17, 150},
        ScaleCase{"Reduced", 0, 0x11000000, 80, -152, 10, -21, -302, 17, 120},
        ScaleCase{"ReducedWithHorizontalMargins", FinPIStaffSystem::kScaleHorizontalMargins, 0x11000000, 80,
                  -152, 15, -32, -302, 17, 120},
        ScaleCase{"ReducedHoldingTheDistance", FinPIStaffSystem::kHoldDistance, 0x11000000, 80, -152, 10, -21,
                  -201, 17, 120},
        ScaleCase{"OldHostKeepsWord20", 0, 0x05FFFFFF, 80, -152, 10, -21, -302, 11, 120}),
    CaseLabel);

}  // namespace
