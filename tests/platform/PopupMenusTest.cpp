/*
 * Tests the pop-up menu functions of the windows layer on a dialog whose item 1 is a pop-up and
 * item 2 a check box. Items and menu entries are both counted from 1. Each test edits entries
 * through the window and item number, then reads them back with entries(), which walks
 * 1..popupEntryCount. Deleting or inserting entries does not touch the control's range or value,
 * and calls on a non-pop-up item, an index out of range or a disposed window give false, 0 or
 * nullopt.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "PlatformTest.h"
#include "TestDialogs.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

namespace windows = platform::windows;
using platform::ItemKind;
using test_dialogs::dialogTemplate;
using test_dialogs::item;
using test_dialogs::popup;
using ::testing::ElementsAre;

class PopupMenusTest : public PlatformTest {
protected:
    // Items: 1 pop-up "Quarter", "Eighth", "Sixteenth"; 2 check box.
    void SetUp() override {
        // The platform reset and log clear must come before the window is built.
        PlatformTest::SetUp();
        m_window = windows::create(dialogTemplate(),
                                   {popup({u"Quarter", u"Eighth", u"Sixteenth"}), item(ItemKind::CheckBox)});
    }

    // A missing entry inside the counted range shows up as "<missing>" rather than being dropped,
    // so a gap changes the expected list.
    std::vector<std::u16string> entries() const {
        std::vector<std::u16string> texts;
        for (int entry = 1; entry <= windows::popupEntryCount(m_window, 1); ++entry) {
            texts.push_back(windows::popupEntryText(m_window, 1, entry).value_or(u"<missing>"));
        }
        return texts;
    }

    windows::Window m_window = nullptr;
};

// Item 3 does not exist in the two-item dialog, so it has no menu either.
TEST_F(PopupMenusTest, OnlyPopUpsHaveAMenu) {
    EXPECT_TRUE(windows::hasPopupMenu(m_window, 1));
    EXPECT_NE(windows::popupMenu(m_window, 1), nullptr);
    EXPECT_FALSE(windows::hasPopupMenu(m_window, 2));
    EXPECT_EQ(windows::popupMenu(m_window, 2), nullptr);
    EXPECT_EQ(windows::popupEntryCount(m_window, 2), 0);
    EXPECT_FALSE(windows::insertPopupEntry(m_window, 2, 0, u"x"));
    EXPECT_FALSE(windows::hasPopupMenu(m_window, 3));
}

TEST_F(PopupMenusTest, EntriesKeepTheSpecsOrder) {
    EXPECT_THAT(entries(), ElementsAre(u"Quarter", u"Eighth", u"Sixteenth"));
    // Entry numbers run 1..3 here, so 0 and 4 read as nullopt.
    EXPECT_EQ(windows::popupEntryText(m_window, 1, 0), std::nullopt);
    EXPECT_EQ(windows::popupEntryText(m_window, 1, 4), std::nullopt);
}

// after is the entry number the new one goes behind, and entries is the full expected order
// afterwards.
struct InsertCase {
    const char* label;
    int after;
    std::vector<std::u16string> entries;
};

class PopupInsertTest : public PopupMenusTest, public ::testing::WithParamInterface<InsertCase> {};

// Each case inserts "Half" into the three-entry menu. Position 0 or any negative value puts it
// first, and any value of 3 or more puts it last.
TEST_P(PopupInsertTest, InsertsAfterThePosition) {
    EXPECT_TRUE(windows::insertPopupEntry(m_window, 1, GetParam().after, u"Half"));
    EXPECT_EQ(entries(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopupInsertTest,
    ::testing::Values(InsertCase{"AtTheTop", 0, {u"Half", u"Quarter", u"Eighth", u"Sixteenth"}},
                      InsertCase{"AfterTheFirst", 1, {u"Quarter", u"Half", u"Eighth", u"Sixteenth"}},
                      InsertCase{"AfterTheLast", 3, {u"Quarter", u"Eighth", u"Sixteenth", u"Half"}},
                      InsertCase{"PastTheEnd", 8, {u"Quarter", u"Eighth", u"Sixteenth", u"Half"}},
                      InsertCase{"NegativeIsTheTop", -2, {u"Half", u"Quarter", u"Eighth", u"Sixteenth"}}),
    CaseLabel);

// The value is set to 3 first, to show that deleting entries does not lower it.
TEST_F(PopupMenusTest, DeletingLeavesRangeAndValueToTheCaller) {
    windows::setControlValue(m_window, 1, 3);

    // After entry 2 is deleted, only two entries remain, so deleting entry 3 now fails; entry 0
    // never exists.
    EXPECT_TRUE(windows::deletePopupEntry(m_window, 1, 2));
    EXPECT_FALSE(windows::deletePopupEntry(m_window, 1, 3));
    EXPECT_FALSE(windows::deletePopupEntry(m_window, 1, 0));

    EXPECT_THAT(entries(), ElementsAre(u"Quarter", u"Sixteenth"));
    // The range stays 1..3 and the value stays 3 even though only two entries are left, so the
    // caller has to fix them.
    EXPECT_EQ(windows::controlMinimum(m_window, 1), 1);
    EXPECT_EQ(windows::controlMaximum(m_window, 1), 3);
    EXPECT_EQ(windows::controlValue(m_window, 1), 3);
}

// Enabling and renaming act on single entries, and renaming a missing entry returns false.
TEST_F(PopupMenusTest, EntriesAreEnabledAndRenamedOneByOne) {
    windows::enablePopupEntry(m_window, 1, 2, false);
    EXPECT_TRUE(windows::setPopupEntryText(m_window, 1, 3, u"16th \u266c"));
    EXPECT_FALSE(windows::setPopupEntryText(m_window, 1, 4, u"none"));

    EXPECT_TRUE(windows::isPopupEntryEnabled(m_window, 1, 1));
    EXPECT_FALSE(windows::isPopupEntryEnabled(m_window, 1, 2));
    // An entry number past the end reads as not enabled.
    EXPECT_FALSE(windows::isPopupEntryEnabled(m_window, 1, 4));
    EXPECT_THAT(entries(), ElementsAre(u"Quarter", u"Eighth", u"16th \u266c"));

    // Inserting at the top shifts every entry down by one, so the disabled "Eighth" is now entry 3
    // and keeps its disabled state.
    windows::insertPopupEntry(m_window, 1, 0, u"Whole");
    EXPECT_FALSE(windows::isPopupEntryEnabled(m_window, 1, 3));
    EXPECT_TRUE(windows::isPopupEntryEnabled(m_window, 1, 1));
}

// Hiding the item does not stop its menu or its control values from being changed.
TEST_F(PopupMenusTest, HiddenPopUpWorksLikeAVisibleOne) {
    windows::hideItem(m_window, 1);
    windows::insertPopupEntry(m_window, 1, 3, u"Half");
    // The maximum is raised to 4 before the value is set, so the value 4 lies inside the range.
    windows::setControlMaximum(m_window, 1, 4);
    windows::setControlValue(m_window, 1, 4);

    EXPECT_EQ(windows::popupEntryCount(m_window, 1), 4);
    EXPECT_EQ(windows::controlValue(m_window, 1), 4);
}

// m_window is kept after dispose, so these calls run on a closed window and must give the empty
// answers.
TEST_F(PopupMenusTest, MenuOfADisposedWindowIsGone) {
    windows::dispose(m_window);
    EXPECT_EQ(windows::popupMenu(m_window, 1), nullptr);
    EXPECT_EQ(windows::popupEntryCount(m_window, 1), 0);
    EXPECT_FALSE(windows::insertPopupEntry(m_window, 1, 0, u"x"));
    EXPECT_EQ(windows::popupEntryText(m_window, 1, 1), std::nullopt);
}

}  // namespace
