/*
 * Checks the item layer of a dialog window: items numbered from 1 in the order given, appending,
 * item types per kind, rectangles, visibility, enabling, text and edit selection, and focus. It
 * also checks how unknown item numbers and a disposed window answer. The fixture builds one window
 * with four items in SetUp, so each test starts from the same button, edit, static text and check
 * box.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "TestDialogs.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;
using platform::ItemKind;
using platform::Rect;
using test_dialogs::dialogTemplate;
using test_dialogs::item;

class WindowItemsTest : public PlatformTest {
protected:
    // Items: 1 button "OK", 2 edit "12", 3 static "Width:", 4 check box.
    void SetUp() override {
        PlatformTest::SetUp();
        // The tests address these items as 1 to 4 by position, so reordering this list shifts
        // every number below.
        m_window = windows::create(
            dialogTemplate(),
            {item(ItemKind::PushButton, u"OK"), item(ItemKind::EditText, u"12"),
             item(ItemKind::StaticText, u"Width:"), item(ItemKind::CheckBox, u"All documents")});
    }

    windows::Window m_window = nullptr;
};

TEST_F(WindowItemsTest, ItemsAreNumberedFromOneInOrder) {
    EXPECT_EQ(windows::itemCount(m_window), 4);
    // Numbering starts at 1, so 0 is never an item, and 5 is one past the last of four.
    EXPECT_FALSE(windows::hasItem(m_window, 0));
    EXPECT_TRUE(windows::hasItem(m_window, 1));
    EXPECT_TRUE(windows::hasItem(m_window, 4));
    EXPECT_FALSE(windows::hasItem(m_window, 5));
    EXPECT_EQ(windows::itemKind(m_window, 2), ItemKind::EditText);
    EXPECT_EQ(windows::itemText(m_window, 3), u"Width:");
}

TEST_F(WindowItemsTest, AppendedItemsContinueTheNumbers) {
    // Appended items take the next numbers, 5 and 6, and leave the earlier items as they were.
    windows::appendItems(m_window,
                         {item(ItemKind::RadioButton, u"Up"), item(ItemKind::RadioButton, u"Down")});

    EXPECT_EQ(windows::itemCount(m_window), 6);
    EXPECT_EQ(windows::itemKind(m_window, 5), ItemKind::RadioButton);
    EXPECT_EQ(windows::itemText(m_window, 6), u"Down");
    EXPECT_EQ(windows::itemText(m_window, 1), u"OK");
}

struct ItemTypeCase {
    const char* label;
    ItemKind kind;
    int type;
};

class ItemTypeTest : public PlatformTest, public ::testing::WithParamInterface<ItemTypeCase> {};

// Each kind gives a fixed item type; pop-up and group box share 7, and a user item reports 0.
TEST_P(ItemTypeTest, EachKindReportsItsItemType) {
    const auto window = windows::create(dialogTemplate(), {item(GetParam().kind)});
    EXPECT_EQ(windows::itemType(window, 1), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemTypeTest,
                         ::testing::Values(ItemTypeCase{"edit text", ItemKind::EditText,
                                                        windows::kEditTextItemType},
                                           ItemTypeCase{"push button", ItemKind::PushButton, 4},
                                           ItemTypeCase{"check box", ItemKind::CheckBox, 5},
                                           ItemTypeCase{"radio button", ItemKind::RadioButton, 6},
                                           ItemTypeCase{"pop-up", ItemKind::PopUp, 7},
                                           ItemTypeCase{"group box", ItemKind::GroupBox, 7},
                                           ItemTypeCase{"static text", ItemKind::StaticText, 8},
                                           ItemTypeCase{"user item", ItemKind::UserItem, 0}),
                         CaseLabel);

TEST_F(WindowItemsTest, RectangleIsSetAndRead) {
    // Items start at the rectangle the spec gives. Setting one item's rectangle leaves the others,
    // here item 1, untouched.
    EXPECT_EQ(windows::itemRect(m_window, 2), (Rect{.left = 10, .top = 10, .right = 110, .bottom = 30}));
    windows::setItemRect(m_window, 2, Rect{.left = 80, .top = 40, .right = 140, .bottom = 62});
    EXPECT_EQ(windows::itemRect(m_window, 2), (Rect{.left = 80, .top = 40, .right = 140, .bottom = 62}));
    EXPECT_EQ(windows::itemRect(m_window, 1), (Rect{.left = 10, .top = 10, .right = 110, .bottom = 30}));
}

TEST_F(WindowItemsTest, HiddenItemsKeepWorking) {
    windows::hideItem(m_window, 2);
    EXPECT_FALSE(windows::isItemVisible(m_window, 2));
    EXPECT_TRUE(windows::isItemVisible(m_window, 1));

    // Text and control values can still be set and read on hidden items, and hiding does not reset
    // the check box value.
    windows::setItemText(m_window, 2, u"40");
    windows::setControlValue(m_window, 4, 1);
    windows::hideItem(m_window, 4);
    EXPECT_EQ(windows::itemText(m_window, 2), u"40");
    EXPECT_EQ(windows::controlValue(m_window, 4), 1);

    windows::showItem(m_window, 2);
    EXPECT_TRUE(windows::isItemVisible(m_window, 2));
}

TEST_F(WindowItemsTest, ItemsCanBeDisabled) {
    EXPECT_TRUE(windows::isItemEnabled(m_window, 1));
    windows::setItemEnabled(m_window, 1, false);
    EXPECT_FALSE(windows::isItemEnabled(m_window, 1));
    windows::setItemEnabled(m_window, 1, true);
    EXPECT_TRUE(windows::isItemEnabled(m_window, 1));
}

TEST_F(WindowItemsTest, SpecGivesInitialStates) {
    auto hidden = item(ItemKind::StaticText, u"note");
    hidden.visible = false;
    hidden.enabled = false;
    // The spec's visible and enabled flags take effect when the item is created, with no later
    // show or enable call.
    windows::appendItems(m_window, {hidden});
    EXPECT_FALSE(windows::isItemVisible(m_window, 5));
    EXPECT_FALSE(windows::isItemEnabled(m_window, 5));
}

TEST_F(WindowItemsTest, SettingAnEditTextSelectsAllOfIt) {
    // Setting an edit item's text selects all of it: the four UTF-16 units of 1.25 give 0..4.
    windows::setItemText(m_window, 2, u"1.25");
    EXPECT_EQ(windows::itemText(m_window, 2), u"1.25");
    EXPECT_EQ(windows::textSelection(m_window, 2), (std::pair<int, int>{0, 4}));
}

struct SelectionCase {
    const char* label;
    int start;
    int end;
    std::pair<int, int> selection;
};

class TextSelectionTest : public WindowItemsTest, public ::testing::WithParamInterface<SelectionCase> {};

// The edit item holds "12345".
TEST_P(TextSelectionTest, EndsStayWithinTheText) {
    // The start is clamped to 0..length and the end to start..length, with length 5: -4..2 gives
    // 0..2, 4..2 gives 4..4, 9..12 gives 5..5, and 32767 ends at 5.
    windows::setItemText(m_window, 2, u"12345");
    windows::selectText(m_window, 2, GetParam().start, GetParam().end);
    EXPECT_EQ(windows::textSelection(m_window, 2), GetParam().selection);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSelectionTest,
                         ::testing::Values(SelectionCase{"inside the text", 1, 3, {1, 3}},
                                           SelectionCase{"whole text", 0, 32767, {0, 5}},
                                           SelectionCase{"negative start", -4, 2, {0, 2}},
                                           SelectionCase{"end before the start", 4, 2, {4, 4}},
                                           SelectionCase{"past the end", 9, 12, {5, 5}},
                                           SelectionCase{"empty at the end", 5, 5, {5, 5}}),
                         CaseLabel);

TEST_F(WindowItemsTest, OnlyEditItemsHaveASelection) {
    // Item 3 is static text, so the selection request is ignored and the selection reads 0..0.
    windows::selectText(m_window, 3, 0, 3);
    EXPECT_EQ(windows::textSelection(m_window, 3), (std::pair<int, int>{0, 0}));
}

TEST_F(WindowItemsTest, FocusMovesBetweenItems) {
    // No item has focus at first. Item 9 does not exist, so focusing it leaves the focus where it
    // was, while 0 clears it.
    EXPECT_EQ(windows::focus(m_window), 0);
    windows::setFocus(m_window, 2);
    EXPECT_EQ(windows::focus(m_window), 2);
    windows::setFocus(m_window, 9);
    EXPECT_EQ(windows::focus(m_window), 2);
    windows::setFocus(m_window, 0);
    EXPECT_EQ(windows::focus(m_window), 0);
}

TEST_F(WindowItemsTest, UnknownItemsGiveNeutralResults) {
    // 0, -1 and 5 all lie outside items 1 to 4. The setters do nothing, and the getters return
    // empty text, an empty rectangle, false, type 0 and a 0..0 selection.
    for (const int missing : {0, -1, 5}) {
        windows::setItemText(m_window, missing, u"x");
        windows::setItemRect(m_window, missing, Rect{.left = 1, .top = 1, .right = 2, .bottom = 2});
        windows::showItem(m_window, missing);
        windows::setItemEnabled(m_window, missing, true);
        windows::redrawItem(m_window, missing);

        EXPECT_EQ(windows::itemText(m_window, missing), u"");
        EXPECT_EQ(windows::itemRect(m_window, missing), Rect{});
        EXPECT_FALSE(windows::isItemVisible(m_window, missing));
        EXPECT_FALSE(windows::isItemEnabled(m_window, missing));
        EXPECT_EQ(windows::itemType(m_window, missing), 0);
        EXPECT_EQ(windows::textSelection(m_window, missing), (std::pair<int, int>{0, 0}));
    }
    // None of the setters above created an item, so the count stays at four.
    EXPECT_EQ(windows::itemCount(m_window), 4);
}

TEST_F(WindowItemsTest, ItemsOfADisposedWindowAreGone) {
    // After dispose the handle no longer reaches any item, so the queries answer as for an unknown
    // item and control gives null.
    windows::dispose(m_window);
    EXPECT_FALSE(windows::hasItem(m_window, 1));
    EXPECT_EQ(windows::itemText(m_window, 1), u"");
    EXPECT_EQ(windows::control(m_window, 1), nullptr);
}

}  // namespace
