/*
 * Tests that FinPIEditUnicodeText, on its first display, swaps a plain edit item for a Unicode
 * edit control in the same place and keeps whatever was embedded in the old item. Later displays
 * only set the text, and an item of another kind is written to without being replaced.
 */
#include <gtest/gtest.h>

#include "DialogItemsTest.h"
#include "FinPIEditUnicodeText.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

class EditUnicodeTextTest : public DialogItemsTest {};

TEST_F(EditUnicodeTextTest, ReplacesThePlainEditItemInItsPlace) {
    FinPIEditUnicodeText name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"\u266b Nocturne", 0);
    EXPECT_TRUE(windows::isUnicodeEdit(m_dlg, kEmptyEdit));
    EXPECT_NE(windows::itemType(m_dlg, kEmptyEdit), windows::kEditTextItemType);
    // The new control takes the old item's rectangle and, with no root control made, sits in no
    // container.
    EXPECT_EQ(windows::itemRect(m_dlg, kEmptyEdit), (platform::Rect{250, 70, 350, 86}));
    EXPECT_EQ(windows::embeddingContainer(m_dlg, kEmptyEdit), 0);
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), u"\u266b Nocturne");
    EXPECT_FALSE(windows::isItemEnabled(m_dlg, kEmptyEdit));
}

TEST_F(EditUnicodeTextTest, TheNewControlKeepsTheControlsEmbeddedInTheOldItem) {
    windows::createRootControl(m_dlg);
    windows::embed(m_dlg, kLabel, kEmptyEdit);
    FinPIEditUnicodeText name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"", 1);
    EXPECT_EQ(windows::embeddingContainer(m_dlg, kLabel), kEmptyEdit);
}

TEST_F(EditUnicodeTextTest, IsReplacedOnceAndKeepsItsControlAfterwards) {
    FinPIEditUnicodeText name(kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"first", 1);
    // The handle taken after the first display must still be there after the second, so the item
    // is replaced only once.
    OpaqueControlHandle* const control = windows::control(m_dlg, kEmptyEdit);
    name.InitializeDisplay_UTF16(m_dlg, u"second", 1);
    EXPECT_EQ(windows::control(m_dlg, kEmptyEdit), control);
    EXPECT_EQ(windows::itemText(m_dlg, kEmptyEdit), u"second");
}

TEST_F(EditUnicodeTextTest, AnItemThatIsNoPlainEditItemIsNotReplaced) {
    FinPIEditUnicodeText label(kLabel);
    label.InitializeDisplay_UTF16(m_dlg, u"Name:", 1);
    EXPECT_FALSE(windows::isUnicodeEdit(m_dlg, kLabel));
    EXPECT_EQ(windows::itemText(m_dlg, kLabel), u"Name:");
}

}  // namespace
