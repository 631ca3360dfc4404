/*
 * Checks how a numbering region turns measure numbers into shown text and reads such text back,
 * for digit, letter and framed styles, including how little buffer room is accepted. It also
 * covers measures left out of the count, lookups across several regions, the order in which alike
 * regions follow one another, multimeasure rest ranges, and copying, creating and comparing
 * regions. Each test stores regions with PutNumberingRegion in a fresh one-staff, 40-measure
 * document and reads them back through Loaded before calling the methods under test.
 */
#include "FinPIMeasNumberRegion.h"

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPIMultimeasureRest.h"
#include "NumberingRegions.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

class FinPIMeasNumberRegionTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(1, 40);
    }

    static std::u16string Shown(const FinPIMeasNumberRegion& region, long number, ufourbyte size = 40) {
        // Prefilled with '?' so the string ends where DisplayNumString put its terminator. The
        // size may be smaller than the buffer, which tests short room.
        eUniChar16 buffer[40];
        std::fill(std::begin(buffer), std::end(buffer), u'?');
        region.DisplayNumString(buffer, size, number);
        return std::u16string(buffer);
    }

    static FinPIMeasNumberRegion Loaded(CMPER number) {
        FinPIMeasNumberRegion region(number);
        // A failed load is reported, but the unloaded region is still returned.
        EXPECT_TRUE(region.Load());
        return region;
    }

    utwobyte m_document = 0;
};

struct StyleCase {
    const char* label;
    NumberingStyle style;
    long number;
    const char16_t* text;
};

class NumberingBothWaysTest : public FinPIMeasNumberRegionTest,
                              public ::testing::WithParamInterface<StyleCase> {};

TEST_P(NumberingBothWaysTest, ANumberIsShownAsItsTextAndTheTextReadsBackAsTheNumber) {
    const StyleCase& c = GetParam();
    // NumberingRegion(1, 41, ...) covers all 40 measures, since the end measure is exclusive.
    PutNumberingRegion(1, NumberingRegion(1, 41, 1, c.style));
    const FinPIMeasNumberRegion region = Loaded(1);
    EXPECT_EQ(Shown(region, c.number), c.text);
    const std::u16string text = c.text;
    // The text's length is passed, so no terminator is read. nullptr asks for no in-region result.
    EXPECT_EQ(region.GetDisplayNumValue(text.c_str(), static_cast<ufourbyte>(text.size()), nullptr),
              c.number);
}

constexpr NumberingStyle kDigits{u'0', 10, 0x80, u"", u""};
constexpr NumberingStyle kLetters{u'a', 26, 0, u"", u""};
constexpr NumberingStyle kRepeated{u'a', 26, 0x20, u"", u""};
constexpr NumberingStyle kZeroLetters{u'A', 26, 0x80, u"", u""};
constexpr NumberingStyle kFramed{u'0', 10, 0x80, u"m.", u")"};

// Letters count without a zero: 27 = 1×26 + 1 is aa, 53 = 2×26 + 1 is ba, and 702 = 26×26 + 26 is
// zz. Repeated letters add one copy every 26: for 28, (28-1)/26 = 1 extra copy of letter (28-1)%26
// = b, giving bb. kZeroLetters has A for zero, so 26 = 1×26 + 0 is BA.
INSTANTIATE_TEST_SUITE_P(Styles, NumberingBothWaysTest,
                         ::testing::Values(StyleCase{"DigitsOne", kDigits, 1, u"1"},
                                           StyleCase{"DigitsTen", kDigits, 10, u"10"},
                                           StyleCase{"DigitsHundredTwenty", kDigits, 120, u"120"},
                                           StyleCase{"DigitsNegative", kDigits, -3, u"-3"},
                                           StyleCase{"LettersFirst", kLetters, 1, u"a"},
                                           StyleCase{"LettersLast", kLetters, 26, u"z"},
                                           StyleCase{"LettersTwoFirst", kLetters, 27, u"aa"},
                                           StyleCase{"LettersTwoEndOfFirstRun", kLetters, 52, u"az"},
                                           StyleCase{"LettersTwoSecondRun", kLetters, 53, u"ba"},
                                           StyleCase{"LettersTwoLast", kLetters, 702, u"zz"},
                                           StyleCase{"LettersThree", kLetters, 703, u"aaa"},
                                           StyleCase{"RepeatedFirst", kRepeated, 1, u"a"},
                                           StyleCase{"RepeatedLast", kRepeated, 26, u"z"},
                                           StyleCase{"RepeatedTwice", kRepeated, 27, u"aa"},
                                           StyleCase{"RepeatedTwiceSecond", kRepeated, 28, u"bb"},
                                           StyleCase{"RepeatedThrice", kRepeated, 53, u"aaa"},
                                           StyleCase{"ZeroLettersZero", kZeroLetters, 0, u"A"},
                                           StyleCase{"ZeroLettersLast", kZeroLetters, 25, u"Z"},
                                           StyleCase{"ZeroLettersTwo", kZeroLetters, 26, u"BA"},
                                           StyleCase{"PrefixAndSuffix", kFramed, 12, u"m.12)"},
                                           StyleCase{"PrefixAndSuffixNegative", kFramed, -4, u"m.-4)"}),
                         CaseLabel);

class NoLetterForZeroTest : public FinPIMeasNumberRegionTest,
                            public ::testing::WithParamInterface<StyleCase> {};

// Without a zero digit no character stands for 0: the number is shown in decimal, in whatever room the
// prefix and suffix leave.
TEST_P(NoLetterForZeroTest, ZeroIsShownAsAPlainNumber) {
    const StyleCase& c = GetParam();
    PutNumberingRegion(1, NumberingRegion(1, 41, 1, c.style));
    // None of these styles has a symbol for zero, so 0 falls back to decimal inside the prefix and
    // suffix.
    EXPECT_EQ(Shown(Loaded(1), c.number), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, NoLetterForZeroTest,
    ::testing::Values(StyleCase{"Letters", kLetters, 0, u"0"}, StyleCase{"Repeated", kRepeated, 0, u"0"},
                      StyleCase{"Framed", NumberingStyle{u'a', 26, 0, u"m.", u")"}, 0, u"m.0)"},
                      StyleCase{"RepeatedFramed", NumberingStyle{u'a', 26, 0x20, u"m.", u")"}, 0, u"m.0)"},
                      StyleCase{"DigitsWithoutZero", NumberingStyle{u'1', 9, 0, u"", u""}, 0, u"0"}),
    CaseLabel);

struct RoomCase {
    const char* label;
    long number;
    ufourbyte size;
    const char16_t* text;
};

class NumberRoomTest : public FinPIMeasNumberRegionTest, public ::testing::WithParamInterface<RoomCase> {};

// A number is shown whole with its sign and terminator, or not at all.
TEST_P(NumberRoomTest, ANumberWithoutRoomForItsTerminatorAndSignIsRefusedNeverCut) {
    // kFramed wraps numbers in m. and ), so the whole text for 120 needs 7 characters with its
    // terminator.
    PutNumberingRegion(1, NumberingRegion(1, 41, 1, kFramed));
    EXPECT_EQ(Shown(Loaded(1), GetParam().number, GetParam().size), GetParam().text);
}

// m.120 plus a terminator fits in 6, but the suffix does not. With 5 there is no room for the
// terminator, so # is written instead of a cut text. -12 needs one more place for its sign. With 2
// the prefix is dropped and 7 stands alone, and size 1 holds only the terminator.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NumberRoomTest,
    ::testing::Values(RoomCase{"Fits", 120, 6, u"m.120"}, RoomCase{"FitsWithSuffix", 120, 7, u"m.120)"},
                      RoomCase{"NoRoomForTerminator", 120, 5, u"#"}, RoomCase{"NoRoomForSign", -12, 5, u"#"},
                      RoomCase{"SignFits", -12, 6, u"m.-12"}, RoomCase{"PrefixLeftOut", 7, 2, u"7"},
                      RoomCase{"OnlyTheTerminator", 7, 1, u""}),
    CaseLabel);

TEST_F(FinPIMeasNumberRegionTest, ATextWithoutThePrefixOrSuffixIsNoNumberOfTheRegion) {
    PutNumberingRegion(1, NumberingRegion(1, 41, 1, kFramed));
    const FinPIMeasNumberRegion region = Loaded(1);
    // A missing suffix, a missing prefix, no digits or a stray character each read as 0.
    for (const std::u16string text : {u"12)", u"m.12", u"m.)", u"m.1x)"}) {
        EXPECT_EQ(region.GetDisplayNumValue(text.c_str(), static_cast<ufourbyte>(text.size()), nullptr), 0)
            << std::string(text.begin(), text.end());
    }
}

TEST_F(FinPIMeasNumberRegionTest, MeasuresLeftOutOfTheCountAreSkippedBothWays) {
    // The region covers measures 10-20, numbered from 1.
    PutNumberingRegion(1, NumberingRegion(10, 21, 1));
    FinPIMeasNumberRegion region = Loaded(1);
    EXPECT_EQ(region.EffectiveMeasNum(10), 1);
    EXPECT_EQ(region.EffectiveMeasNum(15), 6);
    // Measure 12 no longer gets a number, so 15 drops to 5. RawNum maps 5 back to 15, while 2 is
    // still measure 11.
    LeaveOutOfCount(12);
    EXPECT_EQ(region.EffectiveMeasNum(15), 5);
    EXPECT_EQ(region.RawNum(5), 15);
    EXPECT_EQ(region.RawNum(2), 11);
    short inRegion = 0;
    // The flag tells whether the value is among the region's numbers. 5 is, but 40 is beyond its
    // ten counted measures, and 40 is still returned.
    EXPECT_EQ(region.GetDisplayNumValue(u"5", 1, &inRegion), 5);
    EXPECT_EQ(inRegion, 1);
    EXPECT_EQ(region.GetDisplayNumValue(u"40", 2, &inRegion), 40);
    EXPECT_EQ(inRegion, 0);
}

TEST_F(FinPIMeasNumberRegionTest, AMeasureOutsideEveryRegionIsShownByItsPlainNumber) {
    PutNumberingRegion(1, NumberingRegion(1, 11, 1, kLetters));
    eUniChar16 text[16] = {};
    twobyte region = -1;
    // Measure 25 lies outside region 1 (measures 1-10), so the call gives false, the plain number
    // and region 0.
    EXPECT_FALSE(FinPIMeasNumberRegion::GetDisplayNum(25, text, 16, &region));
    EXPECT_EQ(std::u16string(text), u"25");
    EXPECT_EQ(region, 0);
    EXPECT_TRUE(FinPIMeasNumberRegion::GetDisplayNum(3, text, 16, &region));
    EXPECT_EQ(std::u16string(text), u"c");
    EXPECT_EQ(region, 1);
}

TEST_F(FinPIMeasNumberRegionTest, ADescriptionFindsItsMeasureInTheRegionAskedForOrInAny) {
    PutNumberingRegion(1, NumberingRegion(1, 11, 1));
    PutNumberingRegion(2, NumberingRegion(11, 41, 1, kLetters));
    twobyte meas = -1;
    // Region 0 searches every region. c is the third letter of region 2, which starts at measure
    // 11, so the measure is 13.
    EXPECT_TRUE(FinPIMeasNumberRegion::GetRawNumFromDescription(meas, u"c", 1, 0));
    EXPECT_EQ(meas, 13);
    EXPECT_TRUE(FinPIMeasNumberRegion::GetRawNumFromDescription(meas, u"3", 1, 1));
    EXPECT_EQ(meas, 3);
    // Region 2 shows letters, so 3 is none of its numbers, and meas is reset to 0.
    EXPECT_FALSE(FinPIMeasNumberRegion::GetRawNumFromDescription(meas, u"3", 1, 2));
    EXPECT_EQ(meas, 0);
}

TEST_F(FinPIMeasNumberRegionTest, ATextShownByTwoRegionsNamesMoreThanOneMeasure) {
    PutNumberingRegion(1, NumberingRegion(1, 21, 1));
    PutNumberingRegion(2, NumberingRegion(21, 41, 1));
    // Both regions number from 1, so 12 is shown by measure 12 and by measure 32.
    EXPECT_TRUE(FinPIMeasNumberRegion::IsNumMultiDisplay(u"12", 2));
    EXPECT_TRUE(FinPIMeasNumberRegion::IsNumMultiDisplay(u"12", 0));

    // Renumbered from 21, region 2 shows 21-40, so it shares no text with region 1's 1-20.
    PutNumberingRegion(2, NumberingRegion(21, 41, 21));
    EXPECT_FALSE(FinPIMeasNumberRegion::IsNumMultiDisplay(u"12", 1));
    EXPECT_FALSE(FinPIMeasNumberRegion::IsNumMultiDisplay(u"25", 2));
}

TEST_F(FinPIMeasNumberRegionTest, TheNextRegionInSequenceIsTheNearestLaterOnePresentedAlike) {
    // Regions are stored out of measure order, and only region 2 differs in style.
    EDTMeasNumberRegion2012 bold = NumberingRegion(11, 21, 1);
    bold.scoreColumn.style0 = 1;
    PutNumberingRegion(1, NumberingRegion(21, 31, 1));
    PutNumberingRegion(2, bold);
    PutNumberingRegion(3, NumberingRegion(1, 11, 1));
    PutNumberingRegion(4, NumberingRegion(31, 41, 1));
    FinPIMeasNumberRegion region = Loaded(3);
    // From region 3 (measures 1-10), the next alike is region 1 (21-30), passing over region 2 at
    // 11-20.
    ASSERT_TRUE(region.LoadNextInSequence());
    EXPECT_EQ(region.RegionNumber(), 1);
    ASSERT_TRUE(region.LoadNextInSequence());
    EXPECT_EQ(region.RegionNumber(), 4);
    // After region 4 there is none, and the failed step leaves the region unloaded.
    EXPECT_FALSE(region.LoadNextInSequence());
    EXPECT_FALSE(region.IsLoaded());
}

TEST_F(FinPIMeasNumberRegionTest, ARestRangeIsShownInTheViewsBrackets) {
    EDTMeasNumberRegion2012 record = NumberingRegion(1, 41, 1, kLetters);
    record.scoreColumn.brackets[0] = u'[';
    record.scoreColumn.brackets[1] = u']';
    PutNumberingRegion(1, record);
    const FinPIMeasNumberRegion region = Loaded(1);
    eUniChar16 text[40] = {};
    // Measures 2 and 28 show b and ab (26 + 2). The 1 asks for the view's brackets; 0 leaves them
    // out.
    EXPECT_EQ(std::u16string(region.MultimeasRestDesc(text, 40, 2, 28, 1, FinPIMeasNumberRegion::kScoreView)),
              u"[b-ab]");
    EXPECT_EQ(std::u16string(region.MultimeasRestDesc(text, 40, 2, 28, 0, FinPIMeasNumberRegion::kScoreView)),
              u"b-ab");
    // With size 4 the text is cut to three characters and a terminator, whereas DisplayNumString
    // writes # rather than cut.
    EXPECT_EQ(std::u16string(region.MultimeasRestDesc(text, 4, 2, 28, 1, FinPIMeasNumberRegion::kScoreView)),
              u"[b-");
}

TEST_F(FinPIMeasNumberRegionTest, CopiedAttributesKeepTheRegionsIdentifier) {
    EDTMeasNumberRegion2012 record = NumberingRegion(5, 9, 3, kLetters);
    record.identifier = 7;
    PutNumberingRegion(1, record);
    EDTMeasNumberRegion2012 other = NumberingRegion(1, 5, 1);
    other.identifier = 9;
    PutNumberingRegion(2, other);
    FinPIMeasNumberRegion target = Loaded(2);
    // Region 1's measures and base are taken, but the target keeps its own identifier 9.
    ASSERT_TRUE(target.CopyAttributes(Loaded(1)));
    EXPECT_EQ(target.identifier, 9);
    EXPECT_EQ(target.firstMeasure, 5);
    EXPECT_EQ(target.base, 26);

    // A record of another type is refused, with the failed cast as the pending text.
    EXPECT_FALSE(target.CopyAttributes(FinPIMultimeasureRest(1, 0)));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FinPIMeasNumberRegionTest, ACreatedRegionGetsAnIdentifierNoOtherRegionHas) {
    EDTMeasNumberRegion2012 record = NumberingRegion(1, 5, 1);
    record.identifier = 4;
    PutNumberingRegion(1, record);
    FinPIMeasNumberRegion created;
    created.firstMeasure = 5;
    created.endMeasure = 9;
    created.identifier = 4;
    // Create adds the region as number 2 and gives it an identifier other than 4, which region 1
    // already holds; here it becomes 5.
    ASSERT_TRUE(created.Create());
    EXPECT_EQ(created.RegionNumber(), 2);
    EXPECT_EQ(Loaded(2).identifier, 5);
}

struct SameNumberingCase {
    const char* label;
    NumberingStyle other;
    short compareNumbering;
    bool same;
};

class SameNumberingTest : public FinPIMeasNumberRegionTest,
                          public ::testing::WithParamInterface<SameNumberingCase> {};

// Asked to, two presentations differ by the zero character and the base of their numbers.
TEST_P(SameNumberingTest, TheNumberingCountsWhenAskedFor) {
    const SameNumberingCase& c = GetParam();
    PutNumberingRegion(1, NumberingRegion(1, 11, 1, kDigits));
    PutNumberingRegion(2, NumberingRegion(11, 41, 1, c.other));
    // Both orders are checked, so the comparison gives the same answer whichever region asks.
    EXPECT_EQ(Loaded(1).ArePrimaryStaticColumnsTheSame(Loaded(2), 1, 0, c.compareNumbering) != 0, c.same);
    EXPECT_EQ(Loaded(2).ArePrimaryStaticColumnsTheSame(Loaded(1), 1, 0, c.compareNumbering) != 0, c.same);
}

INSTANTIATE_TEST_SUITE_P(
    Numbering, SameNumberingTest,
    ::testing::Values(SameNumberingCase{"TheSameDigits", kDigits, 1, true},
                      SameNumberingCase{"AnotherZeroCharacter", {u'1', 10, 0x80, u"", u""}, 1, false},
                      SameNumberingCase{"AnotherBase", {u'0', 8, 0x80, u"", u""}, 1, false},
                      SameNumberingCase{"AnotherBaseNotAskedFor", {u'0', 8, 0x80, u"", u""}, 0, true},
                      SameNumberingCase{"LettersNotAskedFor", kLetters, 0, true}),
    CaseLabel);

}  // namespace
