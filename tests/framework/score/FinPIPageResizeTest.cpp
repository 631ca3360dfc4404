/*
 * Checks how a page is resized. ConvertToHoldMarginPercentage bakes a reduction into the size and
 * margins, and ScaleToSize stretches margins, staff systems and page-attached texts by the width
 * ratio. ShiftToSize moves the margins to a new size and applies two separate factors, and the
 * hold-margins flag follows the reduction each call leaves. The fixture writes the same geometry
 * to pages 1 and 2, and PutText adds a text whose offsets let the scaling be traced. Results are
 * read back through new FinPIStaffSystem and FinPIPageText objects, so each check sees what was
 * saved.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIPage.h"
#include "FinPIPageText.h"
#include "FinPIStaffSystem.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Sixteen measures on pages 1 and 2; page 1 is 2448 x 3168 with margins of 144 all round at full size.
class FinPIPageResizeTest : public ScoreTest {
protected:
    // Top and right margins are stored negative, so each margin of 144 appears there as -144. The
    // printable width is 2448 - 288 = 2160 and the printable height is 3168 - 288 = 2880, the
    // figures the expectations below build on.
    void SetUp() override {
        ScoreTest::SetUp();
        NewDocument(2, 16);
        for (const CMPER number : {CMPER{1}, CMPER{2}}) {
            FinPIPage page(number);
            page.width = 2448;
            page.height = 3168;
            page.topMargin = -144;
            page.leftMargin = 144;
            page.bottomMargin = 144;
            page.rightMargin = -144;
            page.percent = 100;
            page.flags = 0;
            ASSERT_TRUE(page.Save());
        }
    }

    // A text on page 1 at (100, -200), through the page-attached commit.
    static void PutText(CMPER start, CMPER end) {
        // A text over one page is keyed by that page, and a range is keyed by 0.
        FinPIPageText text(start == end ? start : 0, FinPIViriziData::kNewInci, 0, 0, 2);
        text.textNumber = 1;
        text.xOffset = 100;
        text.yOffset = -200;
        text.startPage = static_cast<twobyte>(start);
        text.endPage = static_cast<twobyte>(end);
        ASSERT_TRUE(text.Commit());
    }

    // Loads the first text keyed by the page. A failed load is flagged, but the object is still
    // returned.
    static FinPIPageText TextAt(CMPER page) {
        FinPIPageText text(page, 0, 0, 0, 2);
        EXPECT_TRUE(text.Load());
        return text;
    }
};

TEST_F(FinPIPageResizeTest, ConvertToHoldMarginPercentageScalesSizeAndMarginsOnce) {
    FinPIPage page(1);
    page.percent = 80;
    // At 80 percent, 2448 x 0.8 = 1958.4 gives 1958, 3168 x 0.8 = 2534.4 gives 2534, and 144 x 0.8
    // = 115.2 gives 115. The percent stays 80 and the hold-margins flag is set.
    page.ConvertToHoldMarginPercentage();
    EXPECT_EQ(+page.width, 1958);
    EXPECT_EQ(+page.height, 2534);
    EXPECT_EQ(+page.topMargin, -115);
    EXPECT_EQ(+page.leftMargin, 115);
    EXPECT_EQ(+page.bottomMargin, 115);
    EXPECT_EQ(+page.rightMargin, -115);
    EXPECT_EQ(+page.percent, 80);
    EXPECT_TRUE(page.flags & FinPIPage::kHoldMargins);
    // Once the flag is set, a second conversion changes nothing, so the reduction is not applied
    // twice.
    page.ConvertToHoldMarginPercentage();
    EXPECT_EQ(+page.width, 1958);
    EXPECT_EQ(+page.topMargin, -115);
}

TEST_F(FinPIPageResizeTest, ScaleToSizeScalesMarginsSystemsAndTextsByTheWidth) {
    PutText(1, 1);
    FinPIPage page(1);
    page.ScaleToSize(3168, 4100, 0, 0);
    // f = 3168 / 2448; the printable height 2880 becomes 3727, the top 186, the bottom the rest.
    EXPECT_EQ(+page.leftMargin, 186);
    EXPECT_EQ(+page.rightMargin, -186);
    EXPECT_EQ(+page.topMargin, -186);
    EXPECT_EQ(+page.bottomMargin, 4100 - 186 - 3727);
    EXPECT_EQ(+page.width, 3168);
    EXPECT_EQ(+page.height, 4100);
    EXPECT_EQ(+page.percent, 100);
    // System 1 goes from 100 to 129 percent while system 3 keeps 100. The text's 100 and -200
    // become 129.4 and -258.8, giving 129 and -259.
    EXPECT_EQ(+FinPIStaffSystem(1).staffPercent, 129);
    EXPECT_EQ(+FinPIStaffSystem(3).staffPercent, 100);
    EXPECT_EQ(+TextAt(1).xOffset, 129);
    EXPECT_EQ(+TextAt(1).yOffset, -259);
}

TEST_F(FinPIPageResizeTest, WithoutTextsScaleAndShiftLeaveThePageTextsAsTheyAre) {
    PutText(1, 1);
    const twobyte x = TextAt(1).xOffset;
    const twobyte y = TextAt(1).yOffset;
    FinPIPage page(1);
    // A last argument of 0 leaves the texts out of both calls. The systems still scale, first to
    // 129 and then by 1.25 to 161.
    page.ScaleToSize(3168, 4100, 0, 0, 0);
    page.ShiftToSize(3168, 4100, 1, 144, 0, 0, 1.25L, 1.0L, 0);
    EXPECT_EQ(+FinPIStaffSystem(1).staffPercent, 161);
    EXPECT_EQ(+TextAt(1).xOffset, x);
    EXPECT_EQ(+TextAt(1).yOffset, y);
}

TEST_F(FinPIPageResizeTest, ScaleToSizeCanScaleTheBottomAndTheReductionInstead) {
    FinPIPage page(1);
    // With the third argument 1, the bottom margin takes the scaled 186 and the top takes the
    // rest, 187. With the fourth argument 1, the ratio goes into the reduction: 129 percent with
    // the flag set, while the systems stay at 100.
    page.ScaleToSize(3168, 4100, 1, 1);
    EXPECT_EQ(+page.bottomMargin, 186);
    EXPECT_EQ(+page.topMargin, -(4100 - 186 - 3727));
    EXPECT_EQ(+page.percent, 129);
    EXPECT_TRUE(page.flags & FinPIPage::kHoldMargins);
    EXPECT_EQ(+FinPIStaffSystem(1).staffPercent, 100);
}

TEST_F(FinPIPageResizeTest, ScaleToSizeAtTheSameWidthSetsTheHeightAndTheBottom) {
    FinPIPage page(1);
    // A ratio of 1 leaves the margins and systems alone. The extra 864 of height all goes to the
    // bottom margin: 144 + 864 = 1008.
    page.ScaleToSize(2448, 4032, 0, 0);
    EXPECT_EQ(+page.height, 4032);
    EXPECT_EQ(+page.bottomMargin, 144 + 4032 - 3168);
    EXPECT_EQ(+page.topMargin, -144);
    EXPECT_EQ(+FinPIStaffSystem(1).staffPercent, 100);
}

// One side case: the page, the same-on-all-pages flag, and the expected left and right margins.
struct ShiftCase {
    const char* label;
    CMPER page;
    short sameOnAllPages;
    twobyte left, right;
};

class ShiftToSizeTest : public FinPIPageResizeTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftToSizeTest, PlacesTheHorizontalMarginOnTheOuterSide) {
    FinPIPage page(GetParam().page);
    // The page becomes 3168 wide while the printable width stays 2160, so one side gets 200 and
    // the other 3168 - 200 - 2160 = 808. Vertically the top is 300 and the bottom 4032 - 300 -
    // 2880 = 852.
    page.ShiftToSize(3168, 4032, GetParam().sameOnAllPages, 200, 1, 300, 1.0L, 1.0L);
    EXPECT_EQ(+page.leftMargin, GetParam().left);
    EXPECT_EQ(+page.rightMargin, GetParam().right);
    EXPECT_EQ(+page.topMargin, -300);
    EXPECT_EQ(+page.bottomMargin, 4032 - 300 - 2880);
    EXPECT_EQ(+page.width, 3168);
    EXPECT_EQ(+page.percent, 100);
    EXPECT_EQ(+page.flags, 0);
}

// Odd pages put 200 on the left. An even page mirrors it to the right unless the same margins are
// asked for on all pages.
INSTANTIATE_TEST_SUITE_P(Sides, ShiftToSizeTest,
                         ::testing::Values(ShiftCase{"OddPage", 1, 0, 200, -(3168 - 200 - 2160)},
                                           ShiftCase{"EvenPageMirrored", 2, 0, 3168 - 200 - 2160, -200},
                                           ShiftCase{"EvenPageSameMargins", 2, 1, 200, -(3168 - 200 - 2160)}),
                         CaseLabel);

TEST_F(FinPIPageResizeTest, ShiftToSizeScalesByItsTwoFactors) {
    FinPIPage page(1);
    // The size is unchanged. The 0.8 becomes the page's 80 percent reduction and the 1.25 becomes
    // the systems' 125 percent.
    page.ShiftToSize(2448, 3168, 1, 144, 0, 0, 1.25L, 0.8L);
    EXPECT_EQ(+page.leftMargin, 144);
    EXPECT_EQ(+page.rightMargin, -144);  // the printable width is kept: 1.25 x 0.8
    EXPECT_EQ(+page.percent, 80);
    EXPECT_TRUE(page.flags & FinPIPage::kHoldMargins);
    EXPECT_EQ(+FinPIStaffSystem(1).staffPercent, 125);
}

// Factors of exactly 1.0 move the margins alone: no system or page text is written, and a reduced page
// keeps its reduction and its hold-margins flag.
TEST_F(FinPIPageResizeTest, ShiftToSizeByFactorsOfExactlyOneWritesNothingElse) {
    PutText(1, 1);
    PutText(1, 2);
    FinPIPage page(1);
    page.percent = 80;
    page.flags = FinPIPage::kHoldMargins;
    // The logs are cleared after the texts are written, so any change counted comes from
    // ShiftToSize alone.
    FXSim_ClearLogs();
    page.ShiftToSize(3168, 4032, 1, 200, 1, 300, 1.0L, 1.0L);
    EXPECT_EQ(FXSim_LogCount("changes"), 0u)
        << (FXSim_LogCount("changes") ? FXSim_LogLine("changes", 0) : "");
    EXPECT_EQ(+page.leftMargin, 200);
    EXPECT_EQ(+page.percent, 80);
    EXPECT_EQ(+page.flags, FinPIPage::kHoldMargins);
}

enum class Resize { Scale, Shift, Convert };

// One resize case: the reduction and flag before, the resize and its argument, and the reduction
// and flag expected after.
struct HoldMarginsCase {
    const char* label;
    Resize resize;
    twobyte percent;
    bool held;
    long newWidth;       // scaling: the page's new width
    long double factor;  // shifting: the reduction factor
    twobyte percentAfter;
    bool heldAfter;
};

class HoldMarginsTest : public FinPIPageResizeTest, public ::testing::WithParamInterface<HoldMarginsCase> {};

// The hold-margins flag follows the reduction a resize leaves: cleared at full size, set on a page reduced or
// enlarged.
TEST_P(HoldMarginsTest, TheFlagFollowsTheReduction) {
    const HoldMarginsCase& c = GetParam();
    FinPIPage page(1);
    page.percent = c.percent;
    page.flags = c.held ? FinPIPage::kHoldMargins : 0;
    switch (c.resize) {
        case Resize::Scale:
            page.ScaleToSize(c.newWidth, 3168, 0, 1);
            break;
        case Resize::Shift:
            page.ShiftToSize(2448, 3168, 1, 144, 0, 0, 1.0L, c.factor);
            break;
        case Resize::Convert:
            page.ConvertToHoldMarginPercentage();
            break;
    }
    EXPECT_EQ(+page.percent, c.percentAfter);
    EXPECT_EQ((page.flags & FinPIPage::kHoldMargins) != 0, c.heldAfter);
}

// Scaling from 80 percent to width 3060 is a ratio of 3060 / 2448 = 1.25, which brings the page
// back to 100 and clears the flag. A width of 1958 is a ratio of about 0.8, giving 80. Shifting by
// 1.5 from 80 gives 120, so the flag stays set on an enlarged page.
INSTANTIATE_TEST_SUITE_P(
    Reductions, HoldMarginsTest,
    ::testing::Values(
        HoldMarginsCase{"ScaledFromReducedToFullSize", Resize::Scale, 80, true, 3060, 1.0L, 100, false},
        HoldMarginsCase{"ScaledFromFullSizeToReduced", Resize::Scale, 100, false, 1958, 1.0L, 80, true},
        HoldMarginsCase{"ShiftedFromReducedToFullSize", Resize::Shift, 80, true, 0, 1.25L, 100, false},
        HoldMarginsCase{"ShiftedFromFullSizeToReduced", Resize::Shift, 100, false, 0, 0.8L, 80, true},
        HoldMarginsCase{"ShiftedFromReducedToEnlarged", Resize::Shift, 80, true, 0, 1.5L, 120, true},
        HoldMarginsCase{"FullSizeNotConverted", Resize::Convert, 100, false, 0, 1.0L, 100, false}),
    CaseLabel);

// The first text spans pages 1-2 and meets page 2, so its 100 doubles to 200. The second spans
// pages 3-4 and keeps 100. Both are stored under 0 and read in order by Load and LoadNextInci.
TEST_F(FinPIPageResizeTest, RangeTextsAreScaledOnlyWhereTheyMeetTheRange) {
    PutText(1, 2);
    FinPIPageText later(0, FinPIViriziData::kNewInci, 0, 0, 2);
    later.textNumber = 2;
    later.xOffset = 100;
    later.startPage = 3;
    later.endPage = 4;
    ASSERT_TRUE(later.Commit());
    FinPIPage::ScalePageAttachedItemsForPage(2, 2, 2.0L, 0);
    FinPIPageText text(0, 0, 0, 0, 2);
    ASSERT_TRUE(text.Load());
    EXPECT_EQ(+text.xOffset, 200);
    ASSERT_TRUE(text.LoadNextInci());
    EXPECT_EQ(+text.xOffset, 100);
}

}  // namespace
