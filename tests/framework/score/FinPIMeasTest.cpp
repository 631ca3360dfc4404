/*
 * Covers FinPIMeas, which wraps one measure record. The tests check loading by measure number,
 * errors parked in FinPIPendingError instead of thrown, the text that names a measure, and reading
 * a measure back from such text, with and without numbering regions. They also check InitMeas,
 * beat positions, the last-measure test, the system and page a measure lies on, and the static
 * mask helpers. The fixtures start from a three-staff, ten-measure document; MeasureKindTest has
 * none, since its helpers read only the mask.
 */
#include "FinPIMeas.h"

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "NumberingRegions.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Three staves and ten measures: systems of four measures, two systems to a page.
class FinPIMeasTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 10);
    }

    static std::u16string Description(const FinPIMeas& meas, ufourbyte size = 32) {
        // Prefilled with '#' and sized to the whole buffer by default. A smaller size checks how
        // Description cuts its text.
        eUniChar16 buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        return meas.Description(buffer, size);
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIMeasTest, LoadsTheMeasureItNames) {
    // Measure 3 gets three beats of 512.
    SetTime(3, 3, 512);
    const FinPIMeas meas(3);
    EXPECT_TRUE(meas.IsLoaded());
    EXPECT_EQ(meas.MeasureNumber(), 3);
    EXPECT_EQ(meas.beats, 3);
    EXPECT_EQ(meas.beatLength, 512);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIMeasTest, AMissingMeasureParksTheLoadError) {
    // Measure 11 lies past the ten measures the document has.
    const FinPIMeas meas(11);
    EXPECT_FALSE(meas.IsLoaded());
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIMeas::FinPIMeas");
    EXPECT_EQ(error->Tag(), static_cast<EXTAG>(EDTMeasureSpec2005_TAG));
}

TEST_F(FinPIMeasTest, WithoutAMeasureNothingIsLoaded) {
    // Without a measure number the constructor loads nothing, and so parks nothing.
    const FinPIMeas meas;
    EXPECT_FALSE(meas.IsLoaded());
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIMeasTest, DescriptionIsThePlainNumberWithoutNumberingRegions) {
    EXPECT_EQ(Description(FinPIMeas(7)), u"7");
    // With room for only one character and its terminator, 10 is cut to 1.
    EXPECT_EQ(Description(FinPIMeas(10), 2), u"1");
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIMeasTest, DescriptionWithoutLoadingParksAnErrorAndStillWrites) {
    FinPIMeas meas;
    // InitMeas sets measure 4 from text without loading it.
    ASSERT_TRUE(meas.InitMeas(u"4", 1));
    // Description still writes the number, but it parks an application error naming itself.
    EXPECT_EQ(Description(meas), u"4");
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->FunctionName(),
              KeptName("eUniChar16* FinPIMeas::Description(eUniChar16*, UniChar_len_t) const"));
    EXPECT_STREQ(error->Text(), "Description called without loading.");
}

struct DescriptionCase {
    const char* label;
    const char16_t* text;
    bool found;
    twobyte meas;
};

class MeasFromDescriptionTest : public FinPIMeasTest,
                                public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(MeasFromDescriptionTest, ReadsTheMeasureATextNames) {
    const auto& c = GetParam();
    const std::u16string text(c.text);
    // Starts at -5, so both a found number and the failure value 1 show as changes.
    twobyte meas = -5;
    EXPECT_EQ(FinPIMeas::GetMeasFromDescription(meas, text.c_str(), static_cast<ufourbyte>(text.size())) != 0,
              c.found);
    EXPECT_EQ(meas, c.meas);
}

// A leading #, blanks around the number and a plus sign are accepted. A numeric part before a
// colon is passed over even with no regions, but abc:5 and :5 fail. Zero, a minus sign and 40000
// are refused, and each failure sets meas to 1.
INSTANTIATE_TEST_SUITE_P(Texts, MeasFromDescriptionTest,
                         ::testing::Values(DescriptionCase{"HashAndNumber", u"#7", true, 7},
                                           DescriptionCase{"Number", u"12", true, 12},
                                           DescriptionCase{"NumberWithBlanks", u" 12 ", true, 12},
                                           DescriptionCase{"NumberAfterAColon", u"2:12", true, 12},
                                           DescriptionCase{"Letters", u"abc", false, 1},
                                           DescriptionCase{"Empty", u"", false, 1},
                                           DescriptionCase{"Blanks", u"  ", false, 1},
                                           DescriptionCase{"HashAlone", u"#", false, 1},
                                           DescriptionCase{"LettersBeforeAColon", u"abc:5", false, 1},
                                           DescriptionCase{"NothingBeforeAColon", u":5", false, 1},
                                           DescriptionCase{"Zero", u"0", false, 1},
                                           DescriptionCase{"BeyondTheLargestMeasure", u"#40000", false, 1},
                                           DescriptionCase{"PlusSign", u"+9", true, 9},
                                           DescriptionCase{"MinusSign", u"-9", false, 1}),
                         CaseLabel);

TEST_F(FinPIMeasTest, DescriptionLengthBoundsTheText) {
    twobyte meas = 0;
    // Only the first two characters are read, so 123 counts as 12.
    EXPECT_TRUE(FinPIMeas::GetMeasFromDescription(meas, u"123", 2));
    EXPECT_EQ(meas, 12);
}

// Region 1 numbers measures 1-5 from 9, region 2 measures 6-10 from 12, in letters from measure 9 on
// (region 3): "12" and "13" are shown twice.
class NumberedMeasuresTest : public FinPIMeasTest {
protected:
    void SetUp() override {
        FinPIMeasTest::SetUp();
        // End measures are exclusive: measures 1-5 show 9-13, measures 6-8 show 12-14, and
        // measures 9-10 show a-b.
        PutNumberingRegion(1, NumberingRegion(1, 6, 9));
        PutNumberingRegion(2, NumberingRegion(6, 9, 12));
        PutNumberingRegion(3, NumberingRegion(9, 11, 1, {u'a', 26, 0, u"", u""}));
    }
};

TEST_F(NumberedMeasuresTest, AMeasureIsDescribedByTheNumberItsRegionShows) {
    // Measure 1 shows 9, which no other measure shows, so it needs no region prefix.
    EXPECT_EQ(Description(FinPIMeas(1)), u"9");
    // 12 is shown by measure 4 and by measure 6, so each gets its region number as a prefix.
    EXPECT_EQ(Description(FinPIMeas(4)), u"1:12");
    EXPECT_EQ(Description(FinPIMeas(6)), u"2:12");
    // 14 is also the plain number of a measure no region holds.
    EXPECT_EQ(Description(FinPIMeas(8)), u"2:14");
    // b appears only once.
    EXPECT_EQ(Description(FinPIMeas(10)), u"b");
    LeaveOutOfCount(8);
    // Left out of the count, measure 8 has no shown number, so it is named by # and its raw
    // number.
    EXPECT_EQ(Description(FinPIMeas(8)), u"#8");
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(NumberedMeasuresTest, ADescriptionNamesTheMeasureItsRegionShowsSo) {
    const struct {
        const char16_t* text;
        twobyte meas;
    } cases[] = {{u"2:12", 6}, {u"1:12", 4}, {u"12", 4}, {u"14", 8}, {u"a", 9}, {u"3:b", 10}, {u"#4", 4}};
    for (const auto& c : cases) {
        const std::u16string text(c.text);
        twobyte meas = 0;
        EXPECT_TRUE(
            FinPIMeas::GetMeasFromDescription(meas, text.c_str(), static_cast<ufourbyte>(text.size())))
            << std::string(text.begin(), text.end());
        EXPECT_EQ(meas, c.meas) << std::string(text.begin(), text.end());
    }
}

TEST_F(FinPIMeasTest, InitMeasTakesTheNumberUnloadedOrChangesNothing) {
    FinPIMeas meas(3);
    ASSERT_TRUE(meas.IsLoaded());
    // Unreadable text returns false and keeps measure 3 loaded.
    EXPECT_FALSE(meas.InitMeas(u"x", 1));
    EXPECT_EQ(meas.MeasureNumber(), 3);
    EXPECT_TRUE(meas.IsLoaded());
    // Readable text sets measure 6 but drops the loaded data, so beats reads 0.
    ASSERT_TRUE(meas.InitMeas(u"#6", 2));
    EXPECT_EQ(meas.MeasureNumber(), 6);
    EXPECT_FALSE(meas.IsLoaded());
    EXPECT_EQ(meas.beats, 0);
}

struct BeatCase {
    const char* label;
    utwobyte beats, beatLength, flags1;
    TimeEdu32 pos;
    double beat;
};

class BeatValueTest : public FinPIMeasTest, public ::testing::WithParamInterface<BeatCase> {};

TEST_P(BeatValueTest, CountsBeatsFromOne) {
    const auto& c = GetParam();
    // Measure 2 gets the case's time signature. flags1 is set after loading, so the case's bits
    // replace the loaded ones.
    SetTime(2, c.beats, c.beatLength);
    FinPIMeas meas(2);
    meas.flags1 = c.flags1;
    // Here the result is pos / beat + 1: 1536 / 1024 + 1 = 2.5 and 1536 / 512 + 1 = 4.
    EXPECT_DOUBLE_EQ(meas.BeatValue(c.pos), c.beat);
}

// For the odd duration, 5 × 768 = 3840, whose largest power-of-two divisor is 256, so 512 / 256 +
// 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    Positions, BeatValueTest,
    ::testing::Values(BeatCase{"StartOfTheMeasure", 4, 1024, 0, 0, 1.0},
                      BeatCase{"HalfwayThroughABeat", 4, 1024, 0, 1536, 2.5},
                      BeatCase{"BeatOfTheTimeSignature", 6, 512, 0, 1536, 4.0},
                      // The beat is the largest power of two dividing 3072: 1024.
                      BeatCase{"BeatFromTheDurationByTheFirstBit", 6, 512, 0x0040, 1536, 2.5},
                      BeatCase{"BeatFromTheDurationByTheSecondBit", 6, 512, 0x0080, 1024, 2.0},
                      BeatCase{"BeatFromAnOddDuration", 5, 768, 0x0040, 512, 3.0}),
    CaseLabel);

TEST_F(FinPIMeasTest, IsLastAtOrAfterTheDocumentsLastMeasure) {
    // Measure 10 is the document's last measure. SetCmper1 sets a number past the end without
    // loading, and that also counts as last.
    EXPECT_TRUE(FinPIMeas(10).IsLast());
    EXPECT_FALSE(FinPIMeas(9).IsLast());
    FinPIMeas beyond;
    beyond.SetCmper1(12);
    EXPECT_TRUE(beyond.IsLast());
}

struct PlaceCase {
    const char* label;
    CMPER meas, system, page;
};

class MeasurePlaceTest : public FinPIMeasTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MeasurePlaceTest, FindsTheSystemAndThePage) {
    const auto& c = GetParam();
    // With four measures to a system and two systems to a page, measure 9 opens system 3, the
    // first system on page 2.
    const FinPIMeas meas(c.meas);
    EXPECT_EQ(meas.StaffSystemNum(0), c.system);
    EXPECT_EQ(meas.PageNum(0), c.page);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Measures, MeasurePlaceTest,
                         ::testing::Values(PlaceCase{"FirstMeasure", 1, 1, 1},
                                           PlaceCase{"FirstOfTheSecondSystem", 5, 2, 1},
                                           PlaceCase{"LastOfTheSecondSystem", 8, 2, 1},
                                           PlaceCase{"FirstOnTheSecondPage", 9, 3, 2},
                                           PlaceCase{"LastMeasure", 10, 3, 2}),
                         CaseLabel);

TEST_F(FinPIMeasTest, AMeasureOutsideTheLayoutIsFoundOnlyAfterAnUpdate) {
    // The seven added measures, 11 to 17, lie outside the existing layout.
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 7));
    const FinPIMeas meas(17);
    // Without an update, each lookup yields 0 and an error is parked.
    EXPECT_EQ(meas.StaffSystemNum(0), 0);
    EXPECT_EQ(meas.PageNum(0), 0);
    EXPECT_NE(FinPIPendingError::Peek(), nullptr);
    // Discarded so that the last check sees only errors from the updating calls.
    FinPIPendingError::Discard();
    // The argument 1 updates the layout first. Since 4 × 4 = 16, measure 17 then sits in system 5
    // on page 3, and the later PageNum(0) finds it without a further update.
    EXPECT_EQ(meas.StaffSystemNum(1), 5);
    EXPECT_EQ(meas.PageNum(0), 3);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIMeasTest, SystemAndPageAreThoseOfTheMeasuresDocument) {
    const FinPIMeas meas(9);
    // Creating a second document makes it current.
    const utwobyte other = NewDocument(1, 4);
    EXPECT_EQ(meas.StaffSystemNum(0), 3);
    EXPECT_EQ(meas.PageNum(0), 2);
    // The lookups answer for measure 9's own document and leave the other document current.
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
}

struct KindCase {
    const char* label;
    ufourbyte mask;
    twobyte staffStyle, scoreExpression;
};

class MeasureKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(MeasureKindTest, MaskBitsChooseTheKinds) {
    EXPECT_EQ(FinPIMeas::StaffStyleFlag(GetParam().mask), GetParam().staffStyle);
    EXPECT_EQ(FinPIMeas::ScoreExprFlag(GetParam().mask), GetParam().scoreExpression);
}

// The staff style bits give 1 and 2, and the score expression bits give 1, 2 and 4, combined by
// OR. The other bits in 0x1FF add nothing.
INSTANTIATE_TEST_SUITE_P(Masks, MeasureKindTest,
                         ::testing::Values(KindCase{"Mask000", 0x000, 0, 0}, KindCase{"Mask010", 0x010, 1, 0},
                                           KindCase{"Mask020", 0x020, 2, 0}, KindCase{"Mask030", 0x030, 3, 0},
                                           KindCase{"Mask002", 0x002, 0, 2}, KindCase{"Mask040", 0x040, 0, 1},
                                           KindCase{"Mask042", 0x042, 0, 3}, KindCase{"Mask080", 0x080, 0, 4},
                                           KindCase{"Mask0C2", 0x0C2, 0, 7},
                                           KindCase{"Mask1FF", 0x1FF, 3, 7}),
                         CaseLabel);

}  // namespace
