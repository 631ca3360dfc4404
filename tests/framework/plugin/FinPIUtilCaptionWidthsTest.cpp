/*
 * Tests how FinPIUtil measures caption text and fits dialog items to it, using the dialog the
 * DialogItemsTest fixture sets up. Each unit of text is half the font's point size in pixels. Each
 * expected width is that text width plus a margin for the item's kind: 25 pixels for check boxes,
 * radio buttons and push buttons (20 before Mac OS X), and 5 for labels. Width and RectOf read
 * item geometry back through QLFX_GetDlgItemRect after each fitting call.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FinPIFont.h"
#include "FinPIUtilDialogs.h"
#include "platform/TestControls.h"

namespace {

using case_names::PrintTo;

// Gives the item's horizontal extent, right minus left, so tests can check a fitted width wherever
// the item sits.
long Width(OpaqueWindowPtr* dlg, long item) {
    ERECT r{};
    FinPIUtil::QLFX_GetDlgItemRect(dlg, item, &r);
    return r.right - r.left;
}

// Returns the whole rectangle, for tests that check which edge stayed put or where an item now
// starts.
ERECT RectOf(OpaqueWindowPtr* dlg, long item) {
    ERECT r{};
    FinPIUtil::QLFX_GetDlgItemRect(dlg, item, &r);
    return r;
}

class CaptionWidthsTest : public DialogItemsTest {};

// The system font is 12 points: 6 pixels a unit.
TEST_F(CaptionWidthsTest, MeasuresTextInTheSystemFont) {
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgStringWidth(m_dlg, u"OK"), 12);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgStringWidth(m_dlg, u""), 0);
    // The caption "All documents" is 13 units, so 13 × 6 = 78.
    EXPECT_EQ(FinPIUtil::QLFX_GetCtrlCaptionWidth(m_dlg, kAllDocuments), 78);
}

// One width case: text in a font of the given size and style bits, with the expected pixel width.
struct FontWidthCase {
    const char* label;
    const char16_t* text;
    twobyte size;
    utwobyte effects;
    long width;
};

// Prints only the unit count, size and effects, so a failing case is identified without printing
// the UTF-16 text.
void PrintTo(const FontWidthCase& c, std::ostream* os) {
    *os << c.label << ": " << std::u16string(c.text).size() << " units, " << c.size << " pt, effects "
        << c.effects;
}

class StringWidthTest : public ::testing::TestWithParam<FontWidthCase> {};

// Bold text is an eighth wider; a half pixel rounds away from zero.
TEST_P(StringWidthTest, MeasuresTextInTheFontsSizeAndStyle) {
    const FontWidthCase& c = GetParam();
    // The first font argument is 1 in every case; only size and effects vary.
    const FinPIFont font(1, c.size, c.effects);
    EXPECT_EQ(FinPIUtil::QLFX_GetStringWidth(nullptr, c.text, font), c.width);
}

// Worked numbers: 10 pt gives 5 px a unit, so "abc" is 15. At 12 pt "ab" is 12, bold adds 1.5 to
// make 13.5, rounded to 14. "abc" bold is 18 + 2.25 = 20.25, rounded to 20. At 9 pt "a" is 4.5,
// rounded to 5. Italic and underline leave the 18 unchanged.
INSTANTIATE_TEST_SUITE_P(Fonts, StringWidthTest,
                         ::testing::Values(FontWidthCase{"Plain", u"abc", 10, 0, 15},
                                           FontWidthCase{"BoldRoundsUp", u"ab", 12, 0x01, 14},
                                           FontWidthCase{"Bold", u"abc", 12, 0x01, 20},
                                           FontWidthCase{"HalfPixelRoundsUp", u"a", 9, 0, 5},
                                           FontWidthCase{"Italic", u"abc", 12, 0x02, 18},
                                           FontWidthCase{"Underlined", u"abc", 12, 0x04, 18}),
                         CaseLabel);

TEST_F(CaptionWidthsTest, FitsCheckBoxesAndRadioButtonsToTheirCaptions) {
    FinPIUtil::QLFX_SetChkRadioBtnWidth(m_dlg, kAllDocuments);
    // 78 for the caption plus the 25-pixel control margin.
    EXPECT_EQ(Width(m_dlg, kAllDocuments), 103);
    EXPECT_EQ(RectOf(m_dlg, kAllDocuments).bottom, 38);
    FinPIUtil::QLFX_SetChkRadioBtnWidth(m_dlg, kSecondRadio);
    EXPECT_EQ(Width(m_dlg, kSecondRadio), 61);
}

TEST_F(CaptionWidthsTest, ControlsBeforeMacOSXHaveNarrowerMargins) {
    // A system version below 0x1000 selects the narrower margins.
    platform::testing::setSystemVersion(0x0FFF);
    FinPIUtil::QLFX_SetChkRadioBtnWidth(m_dlg, kAllDocuments);
    // 78 + 20: the check-box margin drops from 25 to 20.
    EXPECT_EQ(Width(m_dlg, kAllDocuments), 98);
    FinPIUtil::QLFX_SetCmdBtnWidth(m_dlg, kCancel);
    // "Cancel" is 36 wide, plus 20, against 61 with the Mac OS X margin.
    EXPECT_EQ(Width(m_dlg, kCancel), 56);
}

TEST_F(CaptionWidthsTest, FitsALabelToItsCaption) {
    FinPIUtil::QLFX_SetLabelWidth(m_dlg, kWidthLabel);
    // The caption "Width:" is 36 wide plus the 5-pixel label margin.
    EXPECT_EQ(Width(m_dlg, kWidthLabel), 41);
}

TEST_F(CaptionWidthsTest, WidensANarrowPushButtonButNeverNarrowsOne) {
    FinPIUtil::QLFX_SetCmdBtnWidth(m_dlg, kCancel);
    EXPECT_EQ(RectOf(m_dlg, kCancel).left, 200);
    // "Cancel" is 36 + 25 = 61, wider than the button, so it grows and keeps its left edge at 200.
    EXPECT_EQ(Width(m_dlg, kCancel), 61);
    FinPIUtil::QLFX_SetCmdBtnWidth(m_dlg, kOK);
    // The OK caption needs only 12 + 25 = 37, less than the current 70, so the width is left as it
    // is.
    EXPECT_EQ(Width(m_dlg, kOK), 70);
}

TEST_F(CaptionWidthsTest, AWidenedButtonCanKeepItsRightEdge) {
    FinPIUtil::QLFX_SetCmdBtnWidthShiftLeft(m_dlg, kCancel);
    const ERECT r = RectOf(m_dlg, kCancel);
    // The right edge stays at 230 and the left moves out to 230 − 61 = 169.
    EXPECT_EQ(r.right, 230);
    EXPECT_EQ(r.left, 169);
    FinPIUtil::QLFX_SetCmdBtnWidthShiftLeft(m_dlg, kOK);
    // OK is already wide enough, so neither edge moves.
    EXPECT_EQ(RectOf(m_dlg, kOK).left, 300);
    EXPECT_EQ(RectOf(m_dlg, kOK).right, 370);
}

TEST_F(CaptionWidthsTest, LinesUpTheSecondItemsOfPairsAfterTheWidestFirstItem) {
    // Each pair's first item is fitted as a label. Every second item then starts 10 pixels past
    // the rightmost first item's right edge. A zero first item, as for the popup, still aligns the
    // second item.
    FinPIUtil::QLFX_SetDlgItemAlignedPairs(m_dlg, 0, 0,
                                           {{kWidthLabel, kWidthEdit}, {kLabel, kEmptyEdit}, {0, kPopup}});
    EXPECT_EQ(Width(m_dlg, kWidthLabel), 41);
    EXPECT_EQ(Width(m_dlg, kLabel), 35);
    // Label 7 ends at 61, label 14 at 285: the second items start at 295.
    EXPECT_EQ(RectOf(m_dlg, kWidthEdit).left, 295);
    // Moving the edit box keeps its width of 60.
    EXPECT_EQ(Width(m_dlg, kWidthEdit), 60);
    EXPECT_EQ(RectOf(m_dlg, kEmptyEdit).left, 295);
    EXPECT_EQ(RectOf(m_dlg, kPopup).left, 295);
}

TEST_F(CaptionWidthsTest, PairsOfCheckBoxesAreFittedWithTheControlMarginAndCanKeepTheRightEdges) {
    // With the flags set to 1, the first items are fitted as controls and the second items keep
    // their right edges. A zero second item is skipped.
    FinPIUtil::QLFX_SetDlgItemAlignedPairs(m_dlg, 1, 1, {{kFirstRadio, kWidthEdit}, {kThirdRadio, 0}});
    // A 30-pixel caption plus the 25-pixel control margin.
    EXPECT_EQ(Width(m_dlg, kFirstRadio), 55);
    EXPECT_EQ(Width(m_dlg, kThirdRadio), 55);
    // The edit box's left edge moves to 85 while its right edge stays at 170, so it narrows rather
    // than shifts.
    EXPECT_EQ(RectOf(m_dlg, kWidthEdit).left, 85);
    EXPECT_EQ(RectOf(m_dlg, kWidthEdit).right, 170);
}

}  // namespace
