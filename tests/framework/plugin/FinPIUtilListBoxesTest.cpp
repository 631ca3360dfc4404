/*
 * Checks FinPIUtil's dialog list box helpers against what the platform list layer records. SetUp
 * creates one list for kListItem, and every helper then works on that list: AddRows fills it,
 * Selected reads the selection back row by row, and Click sends a mouse click with a packed point.
 * The tests cover the list's geometry and frame, the row text, the selection calls and how a click
 * picks rows depending on where it lands and which modifier bits it carries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DialogItemsTest.h"
#include "FinPIUtilDialogs.h"
#include "platform/ListBoxes.h"

namespace {

namespace lists = platform::lists;
using platform::Rect;

// The list's user item is {20, 180, 180, 244}: its view is {20, 180, 165, 244}, rows 16 pixels high.
constexpr long kShift = 0x0200;
constexpr long kCommand = 0x0100;
constexpr long kOption = 0x0800;
// Not a key: the state of the mouse button.
constexpr long kMouseButtonUp = 0x0080;

// Packs the vertical coordinate into the high 16 bits and the horizontal into the low 16, e.g.
// Point(30, 215) = (215 << 16) | 30; masking h stops a negative value from spilling into v.
long Point(long h, long v) {
    return (v << 16) | (h & 0xFFFF);
}

class ListBoxesTest : public DialogItemsTest {
protected:
    // The list must exist before any test runs, because every helper passes m_list and kListItem.
    void SetUp() override {
        DialogItemsTest::SetUp();
        m_list = FinPIUtil::QLFX_CreateDlgItemList(m_dlg, kListItem);
        ASSERT_NE(m_list, nullptr);
    }

    void AddRows(int count) {
        // There are five names, so count must be at most 5.
        const char16_t* names[] = {u"Flute", u"Oboe", u"Clarinet", u"Bassoon", u"Horn"};
        for (int row = 0; row < count; ++row) {
            FinPIUtil::QLFX_AddDlgListItem(m_list, kListItem, names[row], 0);
        }
    }

    std::vector<int> Selected() const {
        std::vector<int> rows;
        // The count is asked again on each pass, so the loop always matches the list's current
        // size.
        for (short row = 0; row < FinPIUtil::QLFX_DlgItemListCount(m_list, kListItem); ++row) {
            if (FinPIUtil::QLFX_DlgListItemSelected(m_list, kListItem, row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    // Returns the click handler's answer: the tests expect 1 when the point falls inside the
    // list's user item and 0 when it falls outside.
    tbool Click(long modifiers, long h, long v) {
        return FinPIUtil::QLFX_OnListClick(m_list, m_dlg, kListItem, modifiers, Point(h, v));
    }

    ListHandle m_list = nullptr;
};

TEST_F(ListBoxesTest, TheListLeavesRoomForItsScrollBarAndIsFramedAroundBoth) {
    EXPECT_EQ(lists::windowOf(m_list), m_dlg);
    // The view's right edge is 15 pixels left of the user item's right edge (165 against 180),
    // which leaves that strip for the scroll bar; the frame is the whole item grown by one pixel
    // on each side.
    EXPECT_EQ(lists::view(m_list), (Rect{20, 180, 165, 244}));
    const lists::Framed framed = lists::lastFramed();
    EXPECT_EQ(framed.window, m_dlg);
    EXPECT_EQ(framed.rect, (Rect{19, 179, 181, 245}));
    EXPECT_EQ(framed.pen, (lists::Pen{1, 8}));
}

TEST_F(ListBoxesTest, TheBorderIsDrawnWithItsOwnPenAndThePenIsRestored) {
    lists::setPen({3, 11});
    // The frame is drawn with pen {1, 8}, and the caller's pen {3, 11} is put back afterwards.
    FinPIUtil::QLFX_OnListPaint(m_list);
    EXPECT_EQ(lists::lastFramed().pen, (lists::Pen{1, 8}));
    EXPECT_EQ(lists::pen(), (lists::Pen{3, 11}));
}

TEST_F(ListBoxesTest, RowsAreAppendedInTheSystemEncodingAndSelectedWhenAsked) {
    // Each add returns the index of the new row, and its last argument selects that row. A
    // character the system encoding lacks comes out as '?', and the string resource's text is
    // added like any other row.
    EXPECT_EQ(FinPIUtil::QLFX_AddDlgListItem(m_list, kListItem, u"Fl\u00fbte", 0), 0);
    EXPECT_EQ(FinPIUtil::QLFX_AddDlgListItem(m_list, kListItem, u"Oboe \u266b", 1), 1);
    EXPECT_EQ(FinPIUtil::QLFX_AddDlgListItemStrID(m_list, kListItem, 30112, 1), 2);
    EXPECT_EQ(lists::rowText(m_list, 0),
              "Fl\x9E"
              "te");
    EXPECT_EQ(lists::rowText(m_list, 1), "Oboe ?");
    EXPECT_EQ(lists::rowText(m_list, 2), "Entries");
    EXPECT_EQ(FinPIUtil::QLFX_DlgItemListCount(m_list, kListItem), 3);
    EXPECT_EQ(FinPIUtil::QLFX_DlgItemListCountSelected(m_list, kListItem), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
}

TEST_F(ListBoxesTest, SelectsAndDeselectsOneRow) {
    AddRows(3);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 2, 1);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 0, 1);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 2, 0);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
}

TEST_F(ListBoxesTest, AClickOutsideTheListsItemIsNotTheLists) {
    AddRows(2);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 1, 1);
    // 170 lies above the list's top edge at 180, and 185 lies right of the item's right edge at
    // 180.
    EXPECT_EQ(Click(0, 25, 170), 0);
    EXPECT_EQ(Click(0, 185, 185), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(ListBoxesTest, APlainClickSelectsOnlyTheClickedRow) {
    AddRows(5);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 0, 1);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 4, 1);
    // (215 - 180) / 16 = 2, so the click hits row 2; rows 0 and 4 are dropped.
    EXPECT_EQ(Click(0, 30, 180 + 2 * 16 + 3), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{2}));
}

TEST_F(ListBoxesTest, AClickBelowTheLastRowDeselectsEveryRowUnlessAModifierKeyIsDown) {
    AddRows(2);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 0, 1);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 1, 1);
    // 240 falls in row (240 - 180) / 16 = 3, past the two rows. With kOption down the selection
    // stays; kMouseButtonUp is no key, so that click clears every row, yet it still counts as the
    // list's click.
    EXPECT_EQ(Click(kOption, 30, 240), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Click(kMouseButtonUp, 30, 240), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{}));
}

TEST_F(ListBoxesTest, AClickOnTheScrollBarKeepsTheSelection) {
    AddRows(2);
    FinPIUtil::QLFX_SelectDlgListItem(m_list, kListItem, 1, 1);
    // h = 170 falls in the scroll bar strip between the view's right edge at 165 and the item's at
    // 180.
    EXPECT_EQ(Click(0, 170, 182), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

TEST_F(ListBoxesTest, ModifiedClicksExtendOrToggleTheSelection) {
    AddRows(5);
    // The plain click anchors row 1, the shift click extends the selection to rows 1 through 3,
    // and the command click toggles row 2 off.
    EXPECT_EQ(Click(0, 30, 180 + 1 * 16), 1);
    EXPECT_EQ(Click(kShift, 30, 180 + 3 * 16), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Click(kCommand, 30, 180 + 2 * 16), 1);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
}

}  // namespace
