/*
 * Checks FinPIUtil's popup menu helpers on the dialog's kPopup item, reading the results back
 * through platform::windows. Entries are numbered from 1, and the popup starts with three. After
 * every insert, delete or clear, the control's minimum and maximum follow the entry count: {1,
 * count}, or {0, 0} when the menu is empty. The control's value goes to 0 when the menu empties
 * and to 1 when its first entry comes back.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogItemsTest.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

class PopupsTest : public DialogItemsTest {
protected:
    // The buffer starts out full of '#', so any unit the call did not write would show up. c_str()
    // cuts the string at the first terminator, which leaves exactly the text the call wrote.
    std::u16string EntryText(short entry, ufourbyte max = 64) {
        std::u16string text(max, u'#');
        FinPIUtil::QLFX_GetDlgMenuItemText(m_dlg, kPopup, entry, text.data(), max);
        return text.c_str();
    }
    std::pair<int, int> Range() {
        return {windows::controlMinimum(m_dlg, kPopup), windows::controlMaximum(m_dlg, kPopup)};
    }
};

TEST_F(PopupsTest, APopupHasAMenuWithItsEntries) {
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgPopupMenuHandle(m_dlg, kPopup), windows::popupMenu(m_dlg, kPopup));
    EXPECT_NE(FinPIUtil::QLFX_GetDlgPopupMenuHandle(m_dlg, kPopup), nullptr);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgMenuItemCount(m_dlg, kPopup), 3);
    // kOK is not a popup, so it has no menu and no entries.
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgPopupMenuHandle(m_dlg, kOK), nullptr);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgMenuItemCount(m_dlg, kOK), 0);
}

TEST_F(PopupsTest, SelectsAnEntry) {
    FinPIUtil::QLFX_SetDlgMenuItem(m_dlg, kPopup, 3);
    EXPECT_EQ(windows::controlValue(m_dlg, kPopup), 3);
}

TEST_F(PopupsTest, ReadsAnEntrysTextCutToTheBufferAndEmptyWhenMissing) {
    EXPECT_EQ(EntryText(2), u"Eighth");
    // With max 4, at most 3 units plus the terminator fit.
    EXPECT_EQ(EntryText(3, 4), u"Six");
    // Entries 4 and 0 do not exist: the call writes only a terminator, otherwise the '#' fill
    // would remain.
    EXPECT_EQ(EntryText(4), u"");
    EXPECT_EQ(EntryText(0), u"");
}

TEST_F(PopupsTest, ReadsAnEntrysTextAsUtf8) {
    FinPIUtil::QLFX_SetDlgMenuItemText(m_dlg, kPopup, 1, u"Noire \u2669", 1);
    char text[16];
    // "Noire " takes 6 bytes and U+2669 takes 3 bytes in UTF-8, so with the terminator 10 of the
    // 16 bytes are used.
    FinPIUtil::QLFX_GetDlgMenuItemText_Utf8(m_dlg, kPopup, 1, text, sizeof text);
    EXPECT_STREQ(text, "Noire \xE2\x99\xA9");
    EXPECT_EQ(EntryText(1), u"Noire \u2669");
}

TEST_F(PopupsTest, EnablesAndDisablesOneEntry) {
    FinPIUtil::QLFX_EnableDlgMenuItem(m_dlg, kPopup, 2, 0);
    EXPECT_FALSE(windows::isPopupEntryEnabled(m_dlg, kPopup, 2));
    EXPECT_TRUE(windows::isPopupEntryEnabled(m_dlg, kPopup, 1));
    FinPIUtil::QLFX_EnableDlgMenuItem(m_dlg, kPopup, 2, 1);
    EXPECT_TRUE(windows::isPopupEntryEnabled(m_dlg, kPopup, 2));
}

TEST_F(PopupsTest, InsertingAnEntryExtendsTheRange) {
    // Position 0 inserts before the first entry, and position 2 inserts after entry 2, so "Half"
    // becomes entry 3.
    FinPIUtil::QLFX_InsertDlgMenuItem(m_dlg, kPopup, 0, u"Whole");
    FinPIUtil::QLFX_InsertDlgMenuItem(m_dlg, kPopup, 2, u"Half");
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgMenuItemCount(m_dlg, kPopup), 5);
    EXPECT_EQ(EntryText(1), u"Whole");
    EXPECT_EQ(EntryText(3), u"Half");
    EXPECT_EQ(Range(), (std::pair<int, int>{1, 5}));
}

TEST_F(PopupsTest, InsertsAnEntryWithTheTextOfAStringResource) {
    // The entry inserted after entry 3 moves from 4 to 5 once the insert at 0 pushes everything
    // down.
    FinPIUtil::QLFX_InsertDlgMenuItemStrID(m_dlg, kPopup, 3, 30114);
    FinPIUtil::QLFX_InsertDlgMenuItemStrID(m_dlg, kPopup, 0, 30112);
    EXPECT_EQ(EntryText(1), u"Entries");
    EXPECT_EQ(EntryText(5), u"Caf\u00e9 cr\u00e8me");
    EXPECT_EQ(Range(), (std::pair<int, int>{1, 5}));
}

TEST_F(PopupsTest, DeletingTheLastEntrySetsTheRangeToZero) {
    // Deleting entry 1 moves "Eighth" up from 2 to 1, and the maximum drops to 2.
    FinPIUtil::QLFX_DeleteDlgMenuItem(m_dlg, kPopup, 1);
    EXPECT_EQ(EntryText(1), u"Eighth");
    EXPECT_EQ(Range(), (std::pair<int, int>{1, 2}));
    FinPIUtil::QLFX_DeleteDlgMenuItem(m_dlg, kPopup, 2);
    FinPIUtil::QLFX_DeleteDlgMenuItem(m_dlg, kPopup, 1);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgMenuItemCount(m_dlg, kPopup), 0);
    EXPECT_EQ(Range(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(windows::controlValue(m_dlg, kPopup), 0);
}

TEST_F(PopupsTest, ClearingAMenuDeletesEveryEntryAndRefillingItRestoresTheRange) {
    FinPIUtil::QLFX_SetDlgMenuItem(m_dlg, kPopup, 3);
    // Clearing also drops the earlier value of 3; the single reinserted entry gives range {1, 1}
    // and value 1.
    FinPIUtil::QLFX_ClearDlgMenu(m_dlg, kPopup);
    EXPECT_EQ(FinPIUtil::QLFX_GetDlgMenuItemCount(m_dlg, kPopup), 0);
    EXPECT_EQ(Range(), (std::pair<int, int>{0, 0}));
    FinPIUtil::QLFX_InsertDlgMenuItem(m_dlg, kPopup, 0, u"Only");
    EXPECT_EQ(Range(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(windows::controlValue(m_dlg, kPopup), 1);
}

}  // namespace
