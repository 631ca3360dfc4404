/*
 * Tests the list box functions by driving them the way a dialog would. A fixture opens a window
 * with one user item and a list in kView; each test then adds rows, selects them, clicks at points
 * or frames rectangles, and reads the results back through the same functions. ListClickTest
 * replays a table of clicks with modifier bits and compares the selected rows at the end. Within
 * one case, the row a click leaves as the last clicked one is seen by the next click. Disposed
 * windows and lists are expected to give neutral answers, and the pen and the last framed
 * rectangle are read without naming any list.
 */
#include "platform/ListBoxes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "TestDialogs.h"

namespace {

using case_names::PrintTo;

namespace lists = platform::lists;
namespace windows = platform::windows;
using platform::ItemKind;
using platform::Point;
using platform::Rect;

// A view at (20, 40)-(200, 120): rows 0..4 are 16 pixels high from its top.
constexpr Rect kView{.left = 20, .top = 40, .right = 200, .bottom = 120};

class ListBoxesTest : public PlatformTest {
protected:
    // The base SetUp runs first so that the platform defaults and the empty log are in place
    // before the window and list are made.
    void SetUp() override {
        PlatformTest::SetUp();
        // The window gets a single user item, which is the item the list is laid over.
        m_window = windows::create(test_dialogs::dialogTemplate(), {test_dialogs::item(ItemKind::UserItem)});
        // Each test starts with an empty list whose view is kView, so the row geometry used in the
        // click cases holds.
        m_list = lists::create(m_window, kView);
    }

    // Rows are named "Staff 1" to "Staff n", so row index r holds text number r + 1.
    void addRows(int count) {
        for (int row = 0; row < count; ++row) {
            lists::appendRow(m_list, "Staff " + std::to_string(row + 1));
        }
    }

    // Asks every row in turn rather than trusting selectedCount, so the tests see exactly which
    // rows are selected and in ascending order.
    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (int row = 0; row < lists::rowCount(m_list); ++row) {
            if (lists::isRowSelected(m_list, row)) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    windows::Window m_window = nullptr;
    lists::ListBox m_list = nullptr;
};

// A new list keeps its window and the exact view it was given, and it has no rows.
TEST_F(ListBoxesTest, ListBelongsToItsWindow) {
    EXPECT_TRUE(lists::exists(m_list));
    EXPECT_EQ(lists::windowOf(m_list), m_window);
    EXPECT_EQ(lists::view(m_list), kView);
    EXPECT_EQ(lists::rowCount(m_list), 0);
}

// Disposing the window also ends its list: the old list handle no longer exists, and no new list
// can be made on the closed window.
TEST_F(ListBoxesTest, ListNeedsAnOpenWindow) {
    windows::dispose(m_window);
    EXPECT_EQ(lists::create(m_window, kView), nullptr);
    EXPECT_FALSE(lists::exists(m_list));
}

// appendRow returns the new row's index, counting from 0, and bytes above 0x7F come back from
// rowText unchanged.
TEST_F(ListBoxesTest, RowsAreAppendedInOrderAsMacRomanBytes) {
    EXPECT_EQ(lists::appendRow(m_list, "Flute"), 0);
    EXPECT_EQ(lists::appendRow(m_list, "Cor Anglais \xA5 B\x9A"), 1);
    EXPECT_EQ(lists::rowCount(m_list), 2);
    EXPECT_EQ(lists::rowText(m_list, 1), "Cor Anglais \xA5 B\x9A");
    // An index past the last row, or a negative one, reads as an empty string instead of failing.
    EXPECT_EQ(lists::rowText(m_list, 2), "");
    EXPECT_EQ(lists::rowText(m_list, -1), "");
}

TEST_F(ListBoxesTest, RowsAreSelectedOneByOne) {
    addRows(4);
    lists::setRowSelected(m_list, 1, true);
    lists::setRowSelected(m_list, 3, true);
    // With four rows, index 4 is one past the end, so this call and the one for -1 change nothing.
    lists::setRowSelected(m_list, 4, true);
    lists::setRowSelected(m_list, -1, true);
    EXPECT_EQ(selectedRows(), (std::vector<int>{1, 3}));
    EXPECT_EQ(lists::selectedCount(m_list), 2);

    lists::setRowSelected(m_list, 1, false);
    EXPECT_EQ(selectedRows(), (std::vector<int>{3}));
    // Asking about a row that does not exist answers false.
    EXPECT_FALSE(lists::isRowSelected(m_list, 9));
}

// The handle is kept after dispose, so each call below runs on a dead list and must give the
// neutral value: -1 from appendRow, 0 counts, an empty Rect and no hit.
TEST_F(ListBoxesTest, DisposedListGivesNeutralResults) {
    addRows(2);
    lists::dispose(m_list);

    EXPECT_FALSE(lists::exists(m_list));
    EXPECT_EQ(lists::windowOf(m_list), nullptr);
    EXPECT_EQ(lists::view(m_list), Rect{});
    EXPECT_EQ(lists::appendRow(m_list, "x"), -1);
    EXPECT_EQ(lists::rowCount(m_list), 0);
    EXPECT_EQ(lists::selectedCount(m_list), 0);
    EXPECT_FALSE(lists::click(m_list, Point{.h = 30, .v = 45}, 0));
    // Disposing a list leaves its window open.
    EXPECT_TRUE(windows::exists(m_window));
}

// One mouse click: a point in window coordinates and a modifier bit mask.
struct Click {
    Point point;
    std::uint32_t modifiers;
};

// One table row for ListClickTest: the rows selected before any click, the clicks in order, and
// the expected result.
struct ClickCase {
    const char* name;
    std::vector<int> selectedBefore;
    std::vector<Click> clicks;  // the last one is checked for its answer
    bool lastHit;
    std::vector<int> selectedAfter;
};

// Reuses the ListBoxesTest fixture, so each case starts with a fresh empty list in kView.
class ListClickTest : public ListBoxesTest, public ::testing::WithParamInterface<ClickCase> {};

// Four rows: 0 at v 40..55, 1 at 56..71, 2 at 72..87, 3 at 88..103; the view ends at v 120.
TEST_P(ListClickTest, SelectsByTheRules) {
    const auto& c = GetParam();
    addRows(4);
    for (const int row : c.selectedBefore) {
        lists::setRowSelected(m_list, row, true);
    }
    // hit only keeps the answer of the last click, which is the one the case checks.
    bool hit = false;
    for (const auto& click : c.clicks) {
        hit = lists::click(m_list, click.point, click.modifiers);
    }
    EXPECT_EQ(hit, c.lastHit);
    EXPECT_EQ(selectedRows(), c.selectedAfter);
}

// Shift and command name the two modifier bits the list reacts to.
constexpr std::uint32_t kShift = lists::kExtendModifier;
constexpr std::uint32_t kCommand = lists::kToggleModifier;
// This value is not one of the two named modifier bits; the "other modifiers count as none" case
// expects it to act like no modifier at all.
constexpr std::uint32_t kOption = 0x0800;

INSTANTIATE_TEST_SUITE_P(
    Rules, ListClickTest,
    ::testing::Values(
        ClickCase{"plain click selects only the row", {0, 3}, {{{30, 60}, 0}}, true, {1}},
        ClickCase{"row's first pixel", {}, {{{20, 72}, 0}}, true, {2}},
        ClickCase{"row's last pixel", {}, {{{199, 87}, 0}}, true, {2}},
        ClickCase{"other modifiers count as none", {0}, {{{30, 60}, kOption}}, true, {1}},
        ClickCase{"below the last row", {1}, {{{30, 104}, 0}}, false, {1}},
        ClickCase{"left of the view", {1}, {{{19, 60}, 0}}, false, {1}},
        ClickCase{"right of the view", {1}, {{{200, 60}, 0}}, false, {1}},
        ClickCase{"above the view", {1}, {{{30, 39}, 0}}, false, {1}},
        ClickCase{"command selects another row", {0}, {{{30, 90}, kCommand}}, true, {0, 3}},
        ClickCase{"command deselects a selected row", {0, 3}, {{{30, 90}, kCommand}}, true, {0}},
        ClickCase{"shift selects from the last clicked row down",
                  {},
                  {{{30, 60}, 0}, {{30, 90}, kShift}},
                  true,
                  {1, 2, 3}},
        ClickCase{"shift selects from the last clicked row up",
                  {},
                  {{{30, 90}, 0}, {{30, 45}, kShift}},
                  true,
                  {0, 1, 2, 3}},
        ClickCase{"shift keeps other selected rows",
                  {},
                  {{{30, 45}, 0}, {{30, 90}, kCommand}, {{30, 75}, kShift}},
                  true,
                  {0, 2, 3}},
        ClickCase{"shift before any click selects the row", {}, {{{30, 75}, kShift}}, true, {2}},
        ClickCase{
            "shift wins over command", {}, {{{30, 45}, 0}, {{30, 75}, kShift | kCommand}}, true, {0, 1, 2}},
        ClickCase{"click outside leaves the last clicked row",
                  {},
                  {{{30, 45}, 0}, {{30, 110}, 0}, {{30, 60}, kShift}},
                  true,
                  {0, 1}}),
    CaseLabel);

// After the fixture's reset the pen is size 1, mode 8; setPen replaces both fields at once.
TEST_F(ListBoxesTest, PenIsSetAndRestored) {
    EXPECT_EQ(lists::pen(), (lists::Pen{.size = 1, .mode = 8}));
    lists::setPen(lists::Pen{.size = 3, .mode = 11});
    EXPECT_EQ(lists::pen(), (lists::Pen{.size = 3, .mode = 11}));
}

// frameRect stores a copy of the pen in use at the call. Resetting the pen afterwards must not
// change what lastFramed reports.
TEST_F(ListBoxesTest, FramingRemembersTheRectangleAndThePen) {
    lists::setPen(lists::Pen{.size = 2, .mode = 9});
    const Rect border{.left = 19, .top = 39, .right = 216, .bottom = 121};
    lists::frameRect(m_window, border);
    lists::setPen(lists::Pen{});

    const auto framed = lists::lastFramed();
    EXPECT_EQ(framed.window, m_window);
    EXPECT_EQ(framed.rect, border);
    EXPECT_EQ(framed.pen, (lists::Pen{.size = 2, .mode = 9}));
}

// Framing on a disposed window is ignored: lastFramed still reports the earlier frame on m_window
// and kView.
TEST_F(ListBoxesTest, FramingOnAClosedWindowDrawsNothing) {
    lists::frameRect(m_window, kView);
    const auto other = windows::create(test_dialogs::dialogTemplate(), {});
    windows::dispose(other);
    lists::frameRect(other, Rect{.left = 1, .top = 1, .right = 5, .bottom = 5});
    EXPECT_EQ(lists::lastFramed().window, m_window);
    EXPECT_EQ(lists::lastFramed().rect, kView);
}

}  // namespace
