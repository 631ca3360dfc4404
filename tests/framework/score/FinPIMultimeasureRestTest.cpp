/*
 * Checks how a multimeasure rest keeps its measure range and its settings. Commit writes the
 * record with word8 held to the number of measures covered, and InitFromPrefs and CopyAttributes
 * fill in settings while leaving the rest's own end alone. CenterOfShapeScaled places the shape,
 * and Description writes out the range in the numbering of the measure-number regions. Rest builds
 * a rest held only in memory, and Stored reads back what Commit wrote, so each read must come
 * after the commit it checks.
 */
#include "FinPIMultimeasureRest.h"

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIMeasNumberRegion.h"
#include "NumberingRegions.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

class FinPIMultimeasureRestTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(1, 30);
    }

    // Builds a rest from measure first up to, but not including, end. The 0 is passed to the
    // constructor as given. Rest(5, 9) covers measures 5 to 8, which is four measures.
    static FinPIMultimeasureRest Rest(CMPER first, twobyte end) {
        FinPIMultimeasureRest rest(first, 0);
        rest.endMeasure = end;
        return rest;
    }

    // A region of plain numbers from 1 whose rest ranges stand in the given brackets, loaded.
    static FinPIMeasNumberRegion BracketedRegion(char16_t left, char16_t right) {
        EDTMeasNumberRegion2012 record = NumberingRegion(1, 11, 1);
        record.scoreColumn.brackets[0] = left;
        record.scoreColumn.brackets[1] = right;
        PutNumberingRegion(1, record);
        FinPIMeasNumberRegion region(1);
        EXPECT_TRUE(region.Load());
        return region;
    }

    // Reads the stored record keyed by the first measure straight through FX_LoadEData, bypassing
    // the class, so a test sees exactly what Commit wrote. A failed load is flagged, but a zeroed
    // record is still returned.
    static EDTMultimeasureRest Stored(CMPER first) {
        EDTMultimeasureRest record{};
        EDataID id{};
        id.other.cmper1 = first;
        ufourbyte size = sizeof record;
        EXPECT_TRUE(FX_LoadEData(EDTMultimeasureRest_TAG, &id, &record, &size, EDTMultimeasureRest_VERSION));
        return record;
    }

    utwobyte m_document = 0;
};

// Rest(5, 9) covers four measures, so a word8 of 10 is stored as 4 while the end is stored
// unchanged. A value already within the count, such as 3, is stored as set.
TEST_F(FinPIMultimeasureRestTest, ACommittedRestCountsNoMoreThanItsMeasures) {
    FinPIMultimeasureRest rest = Rest(5, 9);
    rest.word8 = 10;
    ASSERT_TRUE(rest.Commit());
    EXPECT_EQ(Stored(5).word8, 4);
    EXPECT_EQ(Stored(5).endMeasure, 9);

    rest.word8 = 3;
    ASSERT_TRUE(rest.Commit());
    EXPECT_EQ(Stored(5).word8, 3);
}

// A score holds up to measure 32767: a rest over its last measures ends at 32768, which the record holds
// unsigned.
TEST_F(FinPIMultimeasureRestTest, ARestOverTheLastMeasuresOfTheLongestScoreCountsThem) {
    constexpr CMPER kFirst = 32760;
    const utwobyte end = 32768;
    FinPIMultimeasureRest rest(kFirst, 0);
    rest.endMeasure = end;
    // EndMeasure returns the unsigned 32768 untouched. The last measure is one before it and the
    // count is 32768 - 32760 = 8, so nothing wraps to a negative value.
    EXPECT_EQ(rest.EndMeasure(), end);
    EXPECT_EQ(rest.LastMeasure(), 32767);
    EXPECT_EQ(rest.MeasureCount(), 8);

    rest.word8 = 2;
    ASSERT_TRUE(rest.Commit());
    EXPECT_EQ(Stored(kFirst).word8, 2);
    EXPECT_EQ(Stored(kFirst).endMeasure, end);
    // Over the count again: 10 is held to the eight measures.
    rest.word8 = 10;
    ASSERT_TRUE(rest.Commit());
    EXPECT_EQ(Stored(kFirst).word8, 8);

    FinPIMultimeasureRest copy(kFirst, 0);
    copy.endMeasure = end;
    // CopyAttributes takes settings from the other rest but not its end, so the copy keeps 32768
    // rather than 9.
    ASSERT_TRUE(copy.CopyAttributes(Rest(5, 9)));
    EXPECT_EQ(copy.EndMeasure(), end);
    FinPIMultimeasureRest target = Rest(5, 9);
    // The target keeps its end of 9. word8 arrives as 8: not 10, and not the target's own count of
    // 4.
    ASSERT_TRUE(target.CopyAttributes(rest));
    EXPECT_EQ(target.EndMeasure(), 9);
    EXPECT_EQ(target.word8, 8);
}

TEST_F(FinPIMultimeasureRestTest, ANewRestTakesTheDocumentsDefaultsButNotItsEnd) {
    EDTMMRestDefaultPrefs defaults{};
    defaults.width = 240;
    defaults.word2 = 99;
    defaults.word4 = 4;
    defaults.shape = 6;
    // words8 holds 10 to 15. The checks below show its first entry landing in word8 and its last
    // in word18.
    for (twobyte i = 0; i < 6; ++i) {
        defaults.words8[i] = static_cast<twobyte>(10 + i);
    }
    defaults.word20 = 7;
    defaults.flags = 0x0001;
    EDataID id{};
    ASSERT_TRUE(FX_SaveEData(EDTMMRestDefaultPrefs_TAG, &id, &defaults, sizeof defaults,
                             EDTMMRestDefaultPrefs_VERSION));
    // word20 is set beforehand to show that InitFromPrefs clears it to 0 rather than taking the
    // defaults' 7. The end of 8 survives.
    FinPIMultimeasureRest rest = Rest(3, 8);
    rest.word20 = 5;
    ASSERT_TRUE(rest.InitFromPrefs());
    EXPECT_EQ(rest.width, 240);
    EXPECT_EQ(rest.endMeasure, 8);
    EXPECT_EQ(rest.word4, 4);
    EXPECT_EQ(rest.shape, 6);
    EXPECT_EQ(rest.word8, 10);
    EXPECT_EQ(rest.word18, 15);
    EXPECT_EQ(rest.word20, 0);
    EXPECT_EQ(rest.flags, 0x0001);
}

TEST_F(FinPIMultimeasureRestTest, DefaultsThatCannotBeReadAreReported) {
    // The simulator makes the defaults load fail. InitFromPrefs then returns false, leaves width
    // at 17 and parks a pending error naming itself.
    FXSim_FailCall("FX_LoadEData", 0, EDTMMRestDefaultPrefs_TAG, 0);
    FinPIMultimeasureRest rest = Rest(3, 8);
    rest.width = 17;
    EXPECT_FALSE(rest.InitFromPrefs());
    EXPECT_EQ(rest.width, 17);
    EXPECT_EQ(PendingFunction(), "FinPIMultimeasureRest::InitFromPrefs");
    EXPECT_EQ(PendingText(), "Unable to get Multimeas Rest prefs");
}

TEST_F(FinPIMultimeasureRestTest, CopiedSettingsKeepTheRestsOwnEnd) {
    FinPIMultimeasureRest source = Rest(10, 20);
    source.width = 300;
    source.flags = 1;
    FinPIMultimeasureRest target = Rest(4, 12);
    ASSERT_TRUE(target.CopyAttributes(source));
    EXPECT_EQ(target.endMeasure, 12);
    EXPECT_EQ(target.width, 300);
    EXPECT_EQ(target.flags, 1);
    // Only the settings move: the target's first measure stays 4.
    EXPECT_EQ(target.FirstMeasure(), 4);

    // A source of another class is refused with a pending error rather than copied.
    EXPECT_FALSE(target.CopyAttributes(FinPIMeasNumberRegion(1)));
    EXPECT_EQ(PendingFunction(), "FinPIMultimeasureRest::CopyAttributes");
    EXPECT_EQ(PendingText(), "Invalid source input.");
}

// One row of the center table: the rest fields set before the call, the scale passed to
// CenterOfShapeScaled and the expected result.
struct CenterCase {
    const char* label;
    twobyte width;
    utwobyte flags;
    twobyte word10;
    twobyte adjustments[2];
    double scale;
    long center;
};

class CenterOfShapeTest : public FinPIMultimeasureRestTest,
                          public ::testing::WithParamInterface<CenterCase> {};

TEST_P(CenterOfShapeTest, IsHalfTheScaledWidthShiftedByTheMeanAdjustment) {
    const CenterCase& c = GetParam();
    FinPIMultimeasureRest rest = Rest(5, 9);
    rest.width = c.width;
    rest.flags = c.flags;
    rest.word10 = c.word10;
    rest.word16 = c.adjustments[0];
    rest.word18 = c.adjustments[1];
    EXPECT_EQ(rest.CenterOfShapeScaled(c.scale), c.center);
}

// Rest(5, 9) covers four measures. In EvenWidth, half of 240 is 120 and the mean of 0 and 1 moves
// it to 121. In NegativeMeanTruncates, 100 with a mean of -1.5 taken as -1 gives 99. In
// ScaledHalfAwayFromZero, 241 at scale 0.5 ends at 61. With flags 1 and word10 3, below the four
// measures, the mean of 6 is left out (120); with word10 4 it is added (126).
INSTANTIATE_TEST_SUITE_P(
    Shapes, CenterOfShapeTest,
    ::testing::Values(CenterCase{"EvenWidth", 240, 0, 0, {0, 1}, 1.0, 121},
                      CenterCase{"OddWidth", 239, 0, 0, {0, 1}, 1.0, 121},
                      CenterCase{"ScaledHalfAwayFromZero", 241, 0, 0, {0, 0}, 0.5, 61},
                      CenterCase{"NegativeMeanTruncates", 200, 0, 0, {-4, 1}, 1.0, 99},
                      CenterCase{"CenteredWhileFewerThanTheMeasures", 240, 1, 3, {6, 6}, 1.0, 120},
                      CenterCase{"CenteredFlagButAsManyAsTheMeasures", 240, 1, 4, {6, 6}, 1.0, 126}),
    CaseLabel);

// Region 1 numbers plainly from 1 in square brackets. A rest over 3 to 6 reads [3-6] and sets
// crosses to 0, and one over only measure 3 shows a single number. A last argument of 1 gives the
// same text here.
TEST_F(FinPIMultimeasureRestTest, ARestIsDescribedByTheNumbersTheRegionsShow) {
    const FinPIMeasNumberRegion region = BracketedRegion(u'[', u']');
    eUniChar16 text[64] = {};
    short crosses = -1;
    EXPECT_EQ(std::u16string(Rest(3, 7).Description(text, 64, region, 0, &crosses)), u"[3-6]");
    EXPECT_EQ(crosses, 0);
    EXPECT_EQ(std::u16string(Rest(3, 4).Description(text, 64, region, 0, &crosses)), u"[3]");
    EXPECT_EQ(std::u16string(Rest(3, 7).Description(text, 64, region, 1, &crosses)), u"[3-6]");
}

TEST_F(FinPIMultimeasureRestTest, ARestOverTwoRegionsIsDescribedInBothParts) {
    const FinPIMeasNumberRegion region = BracketedRegion(u'[', u']');
    // A second region from measure 11 numbers with letters starting at a, as the expectations
    // show.
    EDTMeasNumberRegion2012 second = NumberingRegion(11, 31, 1, {u'a', 26, 0, u"", u""});
    second.scoreColumn.brackets[0] = u'[';
    second.scoreColumn.brackets[1] = u']';
    PutNumberingRegion(2, second);
    eUniChar16 text[64] = {};
    short crosses = 0;
    // Measures 8 to 13 split at the region boundary: 8-10 in the first region and a-c in the
    // second, joined by a comma, and crosses reports 1.
    EXPECT_EQ(std::u16string(Rest(8, 14).Description(text, 64, region, 0, &crosses)), u"[8-10, a-c]");
    EXPECT_EQ(crosses, 1);
    EXPECT_EQ(std::u16string(Rest(9, 12).Description(text, 64, region, 0, &crosses)), u"[9-10, a]");
    // With a buffer of 6 units, the text is cut to the five characters [8-10 that fit before the
    // terminator.
    EXPECT_EQ(std::u16string(Rest(8, 14).Description(text, 6, region, 0, &crosses)), u"[8-10");
}

TEST_F(FinPIMultimeasureRestTest, ARestOutlastingTheRegionsIsDescribedPlainly) {
    const FinPIMeasNumberRegion region = BracketedRegion(u'(', u')');
    eUniChar16 text[64] = {};
    short crosses = -1;
    // Only region 1 is put here, yet measures 8 to 13 are numbered on plainly inside its round
    // brackets, and crosses is 0.
    EXPECT_EQ(std::u16string(Rest(8, 14).Description(text, 64, region, 0, &crosses)), u"(8-13)");
    EXPECT_EQ(crosses, 0);
}

}  // namespace
