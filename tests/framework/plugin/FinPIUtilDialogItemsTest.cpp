/*
 * Tests FinPIUtil's dialog geometry helpers against the fixture's dialog. They cover handle
 * conversion, reading and moving item rectangles, sizing, placing one item next to another,
 * vertical shifts, appending an item list and looking up an item's control. Most cases start from
 * the edit box kWidthEdit at {110, 120, 170, 136}. ItemRect converts the ERECT that FinPIUtil
 * reports into a platform Rect so whole rectangles compare in one assertion. A coordinate of −1
 * generally means "leave this one".
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "DialogItemsTest.h"
#include "FinPI.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;
using platform::Rect;

// Copies the four ERECT edges into a platform Rect so expected rectangles can be written as one
// brace list.
Rect ItemRect(OpaqueWindowPtr* dlg, long item) {
    ERECT r{};
    FinPIUtil::QLFX_GetDlgItemRect(dlg, item, &r);
    return Rect{r.left, r.top, r.right, r.bottom};
}

class DialogGeometryTest : public DialogItemsTest {};

TEST_F(DialogGeometryTest, BothHandleFormsAreTheDialogsWindowOnEitherSideOfTheChange) {
    // Both versions fall on either side of 0x0B020000. The handle must come back unchanged both
    // ways on each side.
    for (const ufourbyte version : {0x0B01FFFFu, 0x0B020000u}) {
        FinPI::FinaleVersion = version;
        EXPECT_EQ(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(m_dlg), m_dlg) << std::hex << version;
        EXPECT_EQ(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(m_dlg), m_dlg) << std::hex << version;
    }
}

TEST_F(DialogGeometryTest, ReadsAnItemsRectangleAndTheLeftEdgeOfAnItemAfterIt) {
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 120, 170, 136}));
    // 180 is the right edge 170 plus a 10-pixel gap.
    EXPECT_EQ(FinPIUtil::QLFX_DlgItemNextLeftPos(m_dlg, kWidthEdit), 180);
}

// One move: a new top and left, −1 or any negative to leave that coordinate, and a flag to keep
// the right edge instead of the width.
struct MoveCase {
    const char* label;
    long top;
    long left;
    short keepRight;
    Rect expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "top " << c.top << " left " << c.left << " keepRight " << c.keepRight;
}

class SetDlgItemPosTest : public DialogItemsTest, public ::testing::WithParamInterface<MoveCase> {};

// Item 8 is {110, 120, 170, 136}.
TEST_P(SetDlgItemPosTest, MovesTheTopLeftCornerKeepingTheSizeOrTheRightEdge) {
    const MoveCase& c = GetParam();
    FinPIUtil::QLFX_SetDlgItemPos(m_dlg, kWidthEdit, c.top, c.left, c.keepRight);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), c.expected);
}

// With keepRight 0 the 60×16 size moves with the corner. With keepRight 1 only the left edge
// moves, so moving to 140 narrows the item to 30 and moving to 60 widens it to 110. Negative
// coordinates leave everything in place, whatever the flag.
INSTANTIATE_TEST_SUITE_P(
    Moves, SetDlgItemPosTest,
    ::testing::Values(MoveCase{"TopAndLeft", 200, 40, 0, {40, 200, 100, 216}},
                      MoveCase{"LeftOnly", -1, 40, 0, {40, 120, 100, 136}},
                      MoveCase{"TopOnly", 200, -1, 0, {110, 200, 170, 216}},
                      MoveCase{"NarrowedKeepingTheRightEdge", -1, 140, 1, {140, 120, 170, 136}},
                      MoveCase{"WidenedKeepingTheRightEdge", -1, 60, 1, {60, 120, 170, 136}},
                      MoveCase{"NeitherMoved", -1, -1, 0, {110, 120, 170, 136}},
                      MoveCase{"NegativePlacesLeaveItWhereItIs", -5, -20, 1, {110, 120, 170, 136}}),
    CaseLabel);

// Arguments are height then width. A negative value keeps that dimension, but zero is applied: the
// third call gives height 20 and width 0, so right equals left at 110.
TEST_F(DialogGeometryTest, ResizesFromTheTopLeftCornerKeepingANegativeDimension) {
    FinPIUtil::QLFX_SetDlgItemSize(m_dlg, kWidthEdit, -1, 100);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 120, 210, 136}));
    FinPIUtil::QLFX_SetDlgItemSize(m_dlg, kWidthEdit, 30, -1);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 120, 210, 150}));
    FinPIUtil::QLFX_SetDlgItemSize(m_dlg, kWidthEdit, 20, 0);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 120, 110, 140}));
}

TEST_F(DialogGeometryTest, PlacesAnItemTenPixelsAfterAnother) {
    // The edit box goes to 10 past kAllDocuments' right edge and keeps its width of 60. With the
    // flag set to 1, it keeps its right edge of 130 instead, so it shrinks to 20 wide.
    FinPIUtil::QLFX_DlgItemPlaceAfter(m_dlg, kWidthEdit, kAllDocuments, 0);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{70, 120, 130, 136}));
    FinPIUtil::QLFX_DlgItemPlaceAfter(m_dlg, kWidthEdit, kWidthLabel, 1);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 120, 130, 136}));
}

TEST_F(DialogGeometryTest, PlacesAnItemTenPixelsBeforeAnother) {
    // Cancel's right edge goes to 290, 10 short of OK's left at 300, and it keeps its width of 30.
    FinPIUtil::QLFX_DlgItemPlaceBefore(m_dlg, kCancel, kOK, 0);
    EXPECT_EQ(ItemRect(m_dlg, kCancel), (Rect{260, 260, 290, 280}));
}

TEST_F(DialogGeometryTest, ShiftsTheTopAndTheBottomEdgesApart) {
    // The top moves by −4 and the bottom by +10, so the height grows from 16 to 30.
    FinPIUtil::QLFX_ShiftDlgItemVerticalBy(m_dlg, kWidthEdit, -4, 10);
    EXPECT_EQ(ItemRect(m_dlg, kWidthEdit), (Rect{110, 116, 170, 146}));
}

TEST_F(DialogGeometryTest, AppendsAnItemListAfterTheLastItemUnderARootControl) {
    const int before = windows::itemCount(m_dlg);
    // The appended items are numbered on from the existing count, so the new ones are before + 1
    // and before + 2.
    FinPIUtil::QLFX_MacAppendDITL(m_dlg, kAppendedItems);
    EXPECT_TRUE(windows::hasRootControl(m_dlg));
    ASSERT_EQ(windows::itemCount(m_dlg), before + 2);
    EXPECT_EQ(windows::itemText(m_dlg, before + 1), u"Appended");
    EXPECT_EQ(windows::itemKind(m_dlg, before + 2), platform::ItemKind::PushButton);
}

TEST_F(DialogGeometryTest, AnItemsControlIsThePlatformsControlAndNoneForAMissingItem) {
    EXPECT_EQ(FinPIUtil::QLFX_MacGetDlgItemControlHandle(m_dlg, kOK), windows::control(m_dlg, kOK));
    EXPECT_NE(FinPIUtil::QLFX_MacGetDlgItemControlHandle(m_dlg, kOK), nullptr);
    // Item 99 does not exist in the fixture's dialog, so no control is returned.
    EXPECT_EQ(FinPIUtil::QLFX_MacGetDlgItemControlHandle(m_dlg, 99), nullptr);
}

}  // namespace
