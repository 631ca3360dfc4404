// Measure-number regions as records: deleting one renumbers the regions after it and takes its separately
// placed numbers with it; where numbers are placed; summaries and fonts by name.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIMeas.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIMeasNumberSeparate.h"
#include "FinPIMultimeasureRest.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"
#include "NumberingRegions.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Three staves and twelve measures: systems of four measures.
class RegionRecordsTest : public ScoreTest {
protected:
    // The document number is kept so the score-file test can replace it with the one
    // FXSim_OpenScore returns.
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 12);
    }

    // Regions over measures 1-3, 4-6, 7-9 and 10-12 with identifiers 11 to 14.
    static void PutFourRegions() {
        for (CMPER number = 1; number <= 4; ++number) {
            // End measures are exclusive: number 2 gives NumberingRegion(4, 7, 1), covering 4-6,
            // and each region numbers its measures from 1.
            EDTMeasNumberRegion2012 region = NumberingRegion(static_cast<utwobyte>(number * 3 - 2),
                                                             static_cast<utwobyte>(number * 3 + 1), 1);
            // Distinct identifiers let the tests see which region moved to which number after a
            // delete.
            region.identifier = static_cast<utwobyte>(10 + number);
            PutNumberingRegion(number, region);
        }
    }

    // The identifiers of the regions, in the order of their numbers.
    static std::vector<int> Identifiers() {
        std::vector<int> identifiers;
        // Region 0 is a starting point before the first region; each LoadNext moves to the next
        // stored region.
        FinPIMeasNumberRegion region(0);
        while (region.LoadNext()) {
            identifiers.push_back(region.identifier);
            // Each region's number must equal its position, so any renumbering that leaves a gap
            // or a repeat fails here.
            EXPECT_EQ(region.RegionNumber(), static_cast<twobyte>(identifiers.size()));
        }
        return identifiers;
    }

    static FinPIMeasNumberRegion Loaded(CMPER number) {
        FinPIMeasNumberRegion region(number);
        // EXPECT rather than ASSERT: a failed load is reported, and the unloaded object is still
        // returned.
        EXPECT_TRUE(region.Load());
        return region;
    }

    static void PutSeparate(CMPER staff, CMPER measure, const FinPIMeasNumberRegion& region) {
        // kNewInci makes Commit add a new record for this staff and measure rather than overwrite
        // one.
        FinPIMeasNumberSeparate separate(staff, measure, FinPIViriziData::kNewInci);
        // Form 0 is the plain form, as ASeparateNumberIsFoundByItsRegionAndForm shows. The xOffset
        // of 5 gives the record a placement of its own.
        separate.SetForRegion(region, 0);
        separate.xOffset = 5;
        ASSERT_TRUE(separate.Commit());
    }

    static bool MeasureFlagged(CMPER measure) {
        FinPIMeas meas(measure);
        // The bit stays set while any staff keeps a separate number in the measure, and is cleared
        // once none is left.
        return (meas.flags1 & FinPIMeasNumberSeparate::kMeasureHasSeparateBit) != 0;
    }

    utwobyte m_document = 0;
};

TEST_F(RegionRecordsTest, DeletingARegionMovesTheLaterOnesDownAndLeavesNoDuplicate) {
    PutFourRegions();
    FinPIMeasNumberRegion second = Loaded(2);
    // Regions 3 and 4 move down to numbers 2 and 3, so number 3 now holds the region that began at
    // measure 10, and number 4 is gone.
    ASSERT_TRUE(second.Delete());
    EXPECT_EQ(Identifiers(), (std::vector<int>{11, 13, 14}));
    EXPECT_EQ(Loaded(3).firstMeasure, 10);
    EXPECT_FALSE(FinPIMeasNumberRegion(4).Load());
}

TEST_F(RegionRecordsTest, DeletingTheLastRegionMovesNothing) {
    PutFourRegions();
    FinPIMeasNumberRegion fourth = Loaded(4);
    // With no region after it, deleting the last region renumbers nothing.
    ASSERT_TRUE(fourth.Delete());
    EXPECT_EQ(Identifiers(), (std::vector<int>{11, 12, 13}));
}

TEST_F(RegionRecordsTest, DeletingTheOnlyRegionLeavesNone) {
    PutNumberingRegion(1, NumberingRegion(1, 13, 1));
    FinPIMeasNumberRegion only = Loaded(1);
    ASSERT_TRUE(only.Delete());
    EXPECT_TRUE(Identifiers().empty());
    // Emptying the list of regions parks no error.
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(RegionRecordsTest, ARegionThatCannotBeMovedDownIsReported) {
    PutFourRegions();
    // A failing save of a region record makes the move of region 3 down to number 2 fail during
    // the delete.
    FXSim_FailCall("FX_SaveEData", 0, EDTMeasNumberRegion2012_TAG, 1);
    FinPIMeasNumberRegion second = Loaded(2);
    EXPECT_FALSE(second.Delete());
    // The save's own error came first.
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::Save");
    // Cleared so that the next checks see only the error from the second delete.
    ClearPending();
    // This time a load of a region record fails while the regions after region 1 are being moved
    // down, and Delete parks its own text.
    FXSim_FailCall("FX_LoadEData", 0, EDTMeasNumberRegion2012_TAG, 2);
    FinPIMeasNumberRegion first = Loaded(1);
    EXPECT_FALSE(first.Delete());
    EXPECT_EQ(PendingFunction(), "FinPIMeasNumberRegion::Delete");
    EXPECT_EQ(PendingText(), "Unable to load region for shuffling.");
}

TEST_F(RegionRecordsTest, ADeletedRegionTakesItsSeparateNumbersAndTheMeasureFlagWithIt) {
    PutFourRegions();
    const FinPIMeasNumberRegion second = Loaded(2);
    const FinPIMeasNumberRegion third = Loaded(3);
    // Region 2 gets separate numbers on two staves of measure 5; region 3 gets one at measure 8.
    PutSeparate(1, 5, second);
    PutSeparate(2, 5, second);
    PutSeparate(1, 8, third);
    EXPECT_TRUE(MeasureFlagged(5));
    EXPECT_TRUE(MeasureFlagged(8));

    // A fresh copy is deleted, so second and third keep the values they were loaded with for the
    // lookups that follow.
    FinPIMeasNumberRegion doomed = Loaded(2);
    ASSERT_TRUE(doomed.Delete());
    // Both of region 2's separate numbers are gone. With none left in measure 5, the measure's
    // flag is cleared.
    EXPECT_FALSE(FinPIMeasNumberSeparate(1, 5).LoadFor(second));
    EXPECT_FALSE(FinPIMeasNumberSeparate(2, 5).LoadFor(second));
    EXPECT_FALSE(MeasureFlagged(5));
    // The number placed for old region 3, now renumbered to 2, is still found through the values
    // third was loaded with.
    EXPECT_TRUE(FinPIMeasNumberSeparate(1, 8).LoadFor(third));
    EXPECT_TRUE(MeasureFlagged(8));
}

// Regions read from a score file are told apart as new regions are: deleting one leaves the numbers
// placed separately for another.
TEST_F(RegionRecordsTest, DeletingARegionReadFromAScoreFileLeavesAnothersSeparateNumbers) {
    // A file name made from the process id in the temp directory keeps parallel runs apart. The
    // file is removed as soon as the score has been opened.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("finpi-regions-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << R"({"format": "fxscore", "version": 2, "name": "Regions",)"
                        << R"( "base": {"staves": 3, "measures": 12}, "numbering": [)"
                        << R"({"region": 1, "measures": "1-6", "first": 1},)"
                        << R"( {"region": 2, "measures": "7-12", "first": 1}]})";
    // The opened score replaces the fixture's document for the rest of the test.
    m_document = FXSim_OpenScore(path.string().c_str());
    std::filesystem::remove(path);
    ASSERT_NE(m_document, 0) << FXSim_LastError();
    const FinPIMeasNumberRegion second = Loaded(2);
    // The two regions read from the file carry different identifiers, as created regions do.
    EXPECT_NE(Loaded(1).identifier, second.identifier);
    PutSeparate(1, 8, second);

    FinPIMeasNumberRegion first = Loaded(1);
    ASSERT_TRUE(first.Delete());
    // Deleting region 1 must not remove region 2's separate number or the flag of its measure.
    EXPECT_TRUE(FinPIMeasNumberSeparate(1, 8).LoadFor(second));
    EXPECT_TRUE(MeasureFlagged(8));
}

TEST_F(RegionRecordsTest, TheMeasureFlagStaysWhileAnotherStaffKeepsASeparateNumber) {
    PutFourRegions();
    const FinPIMeasNumberRegion first = Loaded(1);
    PutSeparate(1, 2, first);
    PutSeparate(3, 2, first);
    FinPIMeasNumberSeparate separate(1, 2);
    ASSERT_TRUE(separate.LoadFor(first));
    // Staff 3 still has its separate number in measure 2, so deleting staff 1's number keeps the
    // measure flag.
    ASSERT_TRUE(separate.Delete());
    EXPECT_TRUE(MeasureFlagged(2));
}

TEST_F(RegionRecordsTest, ASeparateNumberIsFoundByItsRegionAndForm) {
    PutFourRegions();
    const FinPIMeasNumberRegion first = Loaded(1);
    const FinPIMeasNumberRegion second = Loaded(2);
    PutSeparate(1, 3, first);
    // A second record at the same staff and measure, for region 2 in form 1, gets Inci 1 and the
    // enclosed bit.
    FinPIMeasNumberSeparate enclosed(1, 3, FinPIViriziData::kNewInci);
    enclosed.SetForRegion(second, 1);
    ASSERT_TRUE(enclosed.Commit());

    FinPIMeasNumberSeparate found(1, 3);
    // Records are matched by region and by the bit asked for, so the search passes over region 1's
    // plain record at Inci 0.
    ASSERT_TRUE(found.LoadForRegionWithFlag(second, FinPIMeasNumberSeparate::kEnclosedBit,
                                            FinPIMeasNumberSeparate::kEnclosedBit));
    EXPECT_EQ(found.Inci(), 1);
    EXPECT_EQ(found.flags, FinPIMeasNumberSeparate::kEnclosedBit);
    // Region 1 has no enclosed record at this staff and measure.
    EXPECT_FALSE(found.LoadForRegionWithFlag(first, FinPIMeasNumberSeparate::kEnclosedBit,
                                             FinPIMeasNumberSeparate::kEnclosedBit));
    ASSERT_TRUE(found.LoadFor(first));
    // LoadFor finds region 1's record, which form 0 marked as plain.
    EXPECT_EQ(found.flags, FinPIMeasNumberSeparate::kPlainBit);
}

TEST_F(RegionRecordsTest, NumbersArePlacedByTheSystemStartOrTheRestAtTheMeasure) {
    EDTMeasNumberRegion2012 record = NumberingRegion(1, 13, 1);
    // Offsets run from 10 to 60, giving the pairs (10, 20), (30, 40) and (50, 60).
    for (twobyte i = 0; i < 6; ++i) {
        record.scoreColumn.offsets[i] = static_cast<twobyte>(10 * (i + 1));
    }
    record.scoreColumn.flags = FinPIMeasNumberRegion::kNumbersOnRestsBit;
    PutNumberingRegion(1, record);
    // A multimeasure rest over measures 7-9 makes measure 7 the start of a rest, which
    // kNumbersOnRestsBit numbers.
    FinPIMultimeasureRest rest(7, 0);
    rest.endMeasure = 9;
    ASSERT_TRUE(rest.Commit());
    const FinPIMeasNumberRegion region = Loaded(1);
    const FinPIStaffSystem second(5, 0, 1);
    // Systems hold four measures, so the second system starts at measure 5.
    ASSERT_EQ(second.firstMeasure, 5);
    // Measure 5 starts the system and takes the first pair.
    EXPECT_EQ(region.EffectiveXDisp(5, second, FinPIMeasNumberRegion::kScoreView), 10);
    EXPECT_EQ(region.EffectiveYDisp(5, second, FinPIMeasNumberRegion::kScoreView), 20);
    // Measure 6 lies inside the system and takes the second pair.
    EXPECT_EQ(region.EffectiveXDisp(6, second, FinPIMeasNumberRegion::kScoreView), 30);
    EXPECT_EQ(region.EffectiveYDisp(6, second, FinPIMeasNumberRegion::kScoreView), 40);
    // Measure 7 starts the rest and takes the third pair.
    EXPECT_EQ(region.EffectiveXDisp(7, second, FinPIMeasNumberRegion::kScoreView), 50);
    EXPECT_EQ(region.EffectiveYDisp(7, second, FinPIMeasNumberRegion::kScoreView), 60);

    FinPIMeasNumberSeparate separate(2, 6);
    // MoveTo stores the target less the measure's own place: 100 - 30 = 70 and 100 - 40 = 60 for
    // measure 6.
    separate.MoveTo(100, 100, region, second);
    EXPECT_EQ(separate.xOffset, 70);
    EXPECT_EQ(separate.yOffset, 60);
    // Only at the rest's measure does a boxed number get the on-rest bit.
    EXPECT_EQ(FinPIMeasNumberSeparateBoxed(2, 7).FlagMaskForBoxed(region),
              FinPIMeasNumberSeparateBoxed::kOnRestBit);
    EXPECT_EQ(FinPIMeasNumberSeparateBoxed(2, 6).FlagMaskForBoxed(region), 0);
}

struct VisibleCase {
    const char* label;
    CMPER staff;
    bool limited;
    utwobyte columnFlags;
    bool visible;
};

class DefaultNumberVisibleTest : public RegionRecordsTest,
                                 public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(DefaultNumberVisibleTest, ShowsOnEveryStaffUnlessLimitedToTheTopOrBottom) {
    const VisibleCase& c = GetParam();
    // The case's column flags choose which of the top and bottom staves still show the number.
    EDTMeasNumberRegion2012 record = NumberingRegion(1, 13, 1);
    record.scoreColumn.flags = c.columnFlags;
    PutNumberingRegion(1, record);
    FinPIStaff staff(c.staff, 0, 0);
    if (c.limited) {
        staff.flags2 |= 0x0400;
    }
    // System 1 holds staves 1 to 3, with staff 1 at the top and staff 3 at the bottom.
    const FinPIStaffSystem system(1, 0, 1);
    EXPECT_EQ(Loaded(1).IsDefaultNumVisibleOnThisStaff(staff, system, FinPIMeasNumberRegion::kScoreView) != 0,
              c.visible);
}

// An unlimited staff shows the number without any column flag. A limited staff shows it only when
// the flag for its own place is set, so the middle staff 2 is hidden even with both flags.
INSTANTIATE_TEST_SUITE_P(
    Staves, DefaultNumberVisibleTest,
    ::testing::Values(
        VisibleCase{"Unlimited", 2, false, 0, true},
        VisibleCase{"LimitedWithoutTopOrBottom", 1, true, 0, false},
        VisibleCase{"TopStaffShown", 1, true, FinPIMeasNumberRegion::kTopStaffBit, true},
        VisibleCase{"MiddleStaffNotShown", 2, true,
                    FinPIMeasNumberRegion::kTopStaffBit | FinPIMeasNumberRegion::kBottomStaffBit, false},
        VisibleCase{"BottomStaffShown", 3, true, FinPIMeasNumberRegion::kBottomStaffBit, true},
        VisibleCase{"BottomStaffNotAsked", 3, true, FinPIMeasNumberRegion::kTopStaffBit, false}),
    CaseLabel);

TEST_F(RegionRecordsTest, ASummaryNamesTheRegionItsMeasuresAndTheirNumbers) {
    // End 10 is exclusive, so the region covers measures 4-9, and six measures counted from 1 in
    // letters run from a to f.
    PutNumberingRegion(2, NumberingRegion(4, 10, 1, {u'a', 26, 0, u"", u""}));
    eUniChar16 text[80] = {};
    EXPECT_EQ(std::u16string(Loaded(2).Description(text, 80)), u"Region 2: measures 4-9, numbered a-f");
    // An unsaved region has no number and is called new. Its end 3 is exclusive, giving measures
    // 1-2, shown in decimal digits.
    FinPIMeasNumberRegion fresh;
    fresh.firstMeasure = 1;
    fresh.endMeasure = 3;
    fresh.base = 10;
    fresh.digitZero = u'0';
    fresh.flags = FinPIMeasNumberRegion::kZeroDigitBit;
    EXPECT_EQ(std::u16string(fresh.Description(text, 80)), u"Region new: measures 1-2, numbered 1-2");
}

TEST_F(RegionRecordsTest, FontsAreSerializedByName) {
    EDTMeasNumberRegion2012 record = NumberingRegion(1, 13, 1);
    record.scoreColumn.font1 = 1;
    PutNumberingRegion(1, record);
    const FinPIMeasNumberRegion region = Loaded(1);
    char name[64] = {};
    // Field 3 reads the score column's font as a name. The returned length is what the put takes
    // back.
    const long length = region.GetSerializedDependentStruct(3, 2, name, sizeof name);
    ASSERT_GT(length, 1);
    FinPIMeasNumberRegion target(1);
    // Put as field 6, the same name sets the part column's font to the same font number.
    ASSERT_TRUE(target.PutSerializedDependentStruct(6, 2, name, length));
    EXPECT_EQ(target.partColumn.font1, 1);
    // Field 8 yields nothing, and field 1 does not take a font name.
    EXPECT_EQ(region.GetSerializedDependentStruct(8, 2, name, sizeof name), 0);
    EXPECT_FALSE(target.PutSerializedDependentStruct(1, 2, name, length));

    // After ChangeToStruct, the same put fails and parks an error code instead of writing the
    // font.
    target.ChangeToStruct(0x10000000);
    EXPECT_FALSE(target.PutSerializedDependentStruct(6, 2, name, length));
    EXPECT_EQ(PendingCode(), 29988);
}

}  // namespace
