// Corvaly's window: the page-size pop-up and the boxes it follows, the range captions and what enables
// Go, and the groups of controls each option enables.
#include <string>

#include "CorvalyTest.h"
#include "platform/Windows.h"

namespace corvaly_test {
namespace {

using dialogscript::Choose;
using dialogscript::Click;
using dialogscript::Type;

// Control number of the page-size pop-up, which is also what the pop-up queries take.
constexpr fourbyte kPageSizes = 3;

TEST_F(CorvalyTest, ThePopUpListsTheSizesInTheUnitAndTakesTheCurrentPagesSize) {
    OpenWindowOverDocument(ShiftInPlace());
    // There are 18 entries: Other Size at 16, a separator at 17 and Size of the Current Page at
    // 18. Control 4 stays hidden and disabled.
    ASSERT_EQ(platform::windows::popupEntryCount(Window(), kPageSizes), 18);
    EXPECT_EQ(PopUpEntry(1), "Letter (2448 x 3168)");
    EXPECT_EQ(PopUpEntry(6), "A4 (2380 x 3366)");
    EXPECT_EQ(PopUpEntry(16), "Other Size");
    EXPECT_EQ(PopUpEntry(17), "-");
    EXPECT_EQ(PopUpEntry(18), "Size of the Current Page");
    EXPECT_FALSE(Shown(4));
    EXPECT_FALSE(Enabled(4));
    SetMeasurementUnit(2);  // inches
    // After the unit changes, the window refreshes only when time advances. 2448 x 3168 EVPU then
    // reads 8.5 x 11, which is 288 EVPU to the inch.
    FXSim_AdvanceTime(100);
    EXPECT_EQ(PopUpEntry(1), "Letter (8.5 x 11)");
    EXPECT_EQ(platform::windows::popupEntryCount(Window(), kPageSizes), 18);
}

// Portrait letter selects entry 1. Clicking 10 swaps width and height but keeps Letter, and a
// second click on 10 swaps nothing back.
TEST_F(CorvalyTest, PortraitLetterSelectsEntry1AndLandscapeSwapsTheBoxesKeepingIt) {
    OpenWindowOverDocument(ShiftInPlace());
    EXPECT_EQ(Value(9), 1);
    EXPECT_EQ(Value(kPageSizes), 1);
    Click(kWindow, 10);
    Play();
    EXPECT_EQ(Utf8(Text(6)), "3168");
    EXPECT_EQ(Utf8(Text(8)), "2448");
    EXPECT_EQ(Value(kPageSizes), 1);
    Click(kWindow, 10);
    Play();
    EXPECT_EQ(Utf8(Text(6)), "3168");
}

TEST_F(CorvalyTest, AWidthOfNoStandardSizeSelectsOtherSize) {
    OpenWindowOverDocument(ShiftInPlace());
    // 2500 matches no standard width, so the pop-up moves to Other Size, entry 16.
    Type(kWindow, 6, "2500");
    Play();
    EXPECT_EQ(Value(kPageSizes), 16);
}

TEST_F(CorvalyTest, ChoosingASizePutsItIntoTheBoxesInTheOrientation) {
    // With landscape stored, A4's 2380 x 3366 is entered swapped as 3366 x 2380, and the focus
    // moves to the width box 6.
    OpenWindowOverDocument(ShiftInPlace().With({{kLandscape, 1}}));
    Choose(kWindow, kPageSizes, 6);
    Play();
    EXPECT_EQ(Utf8(Text(6)), "3366");
    EXPECT_EQ(Utf8(Text(8)), "2380");
    EXPECT_EQ(platform::windows::focus(Window()), 6);
}

TEST_F(CorvalyTest, TheCurrentPageEntryTakesThatPagesSizeAndMargins) {
    Store(ShiftInPlace());
    const utwobyte document = Pages(3);
    EDTPageSpec page = Page(3);
    // Page 3 gets the height 4032 that ToLegal uses, a left margin of 100 and a top margin of
    // -120. Entry 18 copies them, shows the top margin as 120, and the pop-up settles on entry 2.
    page.height = 4032;
    page.leftMargin = 100;
    page.topMargin = -120;
    PutPage(3, page);
    FXSim_SetPageShown(document, 3);
    OpenWindow();
    EXPECT_EQ(Utf8(Text(42)), "Current Page (3)");
    EXPECT_TRUE(platform::windows::isPopupEntryEnabled(Window(), kPageSizes, 18));
    Choose(kWindow, kPageSizes, 18);
    Play();
    EXPECT_EQ(Utf8(Text(6)), "2448");
    EXPECT_EQ(Utf8(Text(8)), "4032");
    EXPECT_EQ(Utf8(Text(17)), "100");
    EXPECT_EQ(Utf8(Text(19)), "120");
    EXPECT_EQ(Value(kPageSizes), 2);
}

TEST_F(CorvalyTest, WithoutAPageShownTheCurrentPageRangeAndGoAreDisabled) {
    Store(ShiftInPlace().With({{kRange, kCurrentPage}}));
    const utwobyte document = Pages(5);
    // With page view off there is no current page. Its caption loses the number, and its button,
    // Go and entry 18 are disabled until another range is ticked or a page is shown again after a
    // tick.
    FXSim_SetPageView(document, 0);
    OpenWindow();
    EXPECT_EQ(Utf8(Text(42)), "Current Page");
    EXPECT_FALSE(Enabled(42));
    EXPECT_FALSE(Enabled(1));
    EXPECT_FALSE(platform::windows::isPopupEntryEnabled(Window(), kPageSizes, 18));
    Click(kWindow, 43);
    Play();
    EXPECT_TRUE(Enabled(1));
    FXSim_SetPageView(document, 1);
    FXSim_SetPageShown(document, 2);
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Utf8(Text(42)), "Current Page (2)");
    EXPECT_TRUE(Enabled(42));
}

TEST_F(CorvalyTest, TheAllPagesCaptionFollowsTheLastPage) {
    Store(ShiftInPlace());
    const utwobyte document = OpenWindowOverDocument();
    EXPECT_EQ(Utf8(Text(43)), "All Pages (1-5)");
    // Eight more measures make a sixth page. The caption follows only after the layout update and
    // a tick.
    ASSERT_TRUE(FXSim_AddMeasures(document, kMeasuresPerPage));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Utf8(Text(43)), "All Pages (1-6)");
}

TEST_F(CorvalyTest, TheAllPartsRangeAndGoFollowTheLinkedParts) {
    Store(ShiftInPlace().With({{kRange, kAllParts}}));
    const utwobyte document = OpenWindowOverDocument();
    // All Parts (44) and Go stay disabled until a linked part exists and a tick has passed.
    EXPECT_FALSE(Enabled(44));
    EXPECT_FALSE(Enabled(1));
    AddPart(document, 1);
    FXSim_AdvanceTime(100);
    EXPECT_TRUE(Enabled(44));
    EXPECT_TRUE(Enabled(1));
}

TEST_F(CorvalyTest, AFromOrToPageTypedChoosesFromToUnlessTheyAreTheSignature) {
    // Typing a From page ticks From/To (46). Once box 39 is ticked, a typed To page leaves All
    // Pages ticked instead.
    OpenWindowOverDocument(ShiftInPlace().With({{kCreep, 1}}));
    Type(kWindow, 47, "2");
    Play();
    EXPECT_EQ(Value(46), 1);
    Click(kWindow, 43);
    Click(kWindow, 39);
    Type(kWindow, 49, "3");
    Play();
    EXPECT_EQ(Value(43), 1);
}

TEST_F(CorvalyTest, EachOptionEnablesItsGroup) {
    // With the new size off, box 6 is disabled and box 17 enabled. The three clicks enable 3, 6,
    // 10, 27, 31, 35 and 40 and disable 4 and 17.
    OpenWindowOverDocument(ShiftInPlace().With({{kUseNewSize, 0}}));
    EXPECT_FALSE(Enabled(6));
    EXPECT_TRUE(Enabled(17));
    EXPECT_FALSE(Enabled(27));
    EXPECT_FALSE(Enabled(35));
    Click(kWindow, 11);
    Click(kWindow, 13);
    Click(kWindow, 41);
    Play();
    EXPECT_TRUE(Enabled(3));
    EXPECT_TRUE(Enabled(6));
    EXPECT_TRUE(Enabled(10));
    EXPECT_FALSE(Enabled(4));
    EXPECT_FALSE(Enabled(17));
    EXPECT_TRUE(Enabled(27));
    EXPECT_TRUE(Enabled(31));
    EXPECT_TRUE(Enabled(35));
    EXPECT_TRUE(Enabled(40));
}

TEST_F(CorvalyTest, SameMarginsSwitchesTheMarginsLabel) {
    // The label depends on kSameMargins; when it is off, the label also names the right margin of
    // even pages.
    OpenWindowOverDocument(ShiftInPlace().With({{kSameMargins, 0}}));
    EXPECT_EQ(Utf8(Text(16)), "Left margin (right on even pages):");
    Click(kWindow, 15);
    Play();
    EXPECT_EQ(Utf8(Text(16)), "Left margin:");
}

// Ticking 20 focuses its box 21. Typing into box 24 ticks box 23 without a click.
TEST_F(CorvalyTest, TickingAPercentageMovesTheFocusToItsBox) {
    OpenWindowOverDocument(ShiftInPlace());
    Click(kWindow, 20);
    Play();
    EXPECT_EQ(platform::windows::focus(Window()), 21);
    Type(kWindow, 24, "90");
    Play();
    EXPECT_EQ(Value(23), 1);
}

// Typing the stored 112.5 again counts as no change, so box 20 stays unticked.
TEST_F(CorvalyTest, APercentageTypedAgainAsItWasLeavesItsBoxUnticked) {
    Record record = ShiftInPlace();
    PutFloat(record, kSystemFactor, 112.5F);
    OpenWindowOverDocument(record);
    EXPECT_EQ(Utf8(Text(21)), "112.5");
    Type(kWindow, 21, "112.5");
    Play();
    EXPECT_EQ(Value(20), 0);
}

TEST_F(CorvalyTest, LengthsTypedFollowTheMeasurementUnit) {
    OpenWindowOverDocument(ShiftInPlace().With({{kCreep, 1}}));
    // Each case is a box, its EVPU text and its text in the other unit. At 288 EVPU to the inch,
    // 2592 = 9, 72 = 0.25, and 9 = 0.03125, shown as 0.0312.
    ExpectTypedTextsFollowTheUnit({{6, "2592", u"9"}, {17, "72", u"0.25"}, {35, "9", u"0.0312"}});
}

TEST_F(CorvalyTest, GoWithoutADocumentSaysSo) {
    Store(ShiftInPlace());
    OpenWindow();
    Click(kWindow, 1);
    // One alert answer is queued. None pending afterwards means Go showed an alert and took the
    // answer, and the window is still open.
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_NE(Window(), nullptr);
}

class CorvalyOldHostTest : public CorvalyTest {
protected:
    void SetUp() override {
        // The host version is set before the base SetUp runs, so it is already in place when that
        // setup completes.
        m_hostVersion = 0x07000000;
        CorvalyTest::SetUp();
    }
};

// Even with a linked part added, this host leaves 44, 45 and 51 disabled.
TEST_F(CorvalyOldHostTest, OldHostsOfferNeitherOtherDocumentsNorParts) {
    Store(ShiftInPlace());
    const utwobyte document = Pages(2);
    AddPart(document, 1);
    OpenWindow();
    EXPECT_FALSE(Enabled(44));
    EXPECT_FALSE(Enabled(45));
    EXPECT_FALSE(Enabled(51));
}

}  // namespace
}  // namespace corvaly_test
