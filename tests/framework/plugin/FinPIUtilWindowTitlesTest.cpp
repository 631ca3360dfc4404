/*
 * Checks FinPIUtil's window title helpers on the test dialog in UTF-16: the getter returns the
 * buffer it was given, cuts the title to max - 1 units plus a terminator, and leaves the buffer as
 * it was when the title cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogItemsTest.h"
#include "FinPIUtilDialogs.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace {

class WindowTitlesTest : public DialogItemsTest {};

TEST_F(WindowTitlesTest, SetsAndReadsAWindowsTitle) {
    eUniChar16 title[32];
    EXPECT_EQ(FinPIUtil::QLFX_GetWindowTitle(m_dlg, title, 32), title);
    EXPECT_EQ(std::u16string(title), u"Dialog Items");
    FinPIUtil::QLFX_SetWindowTitle(m_dlg, u"R\u00e9glages \u266b");
    EXPECT_EQ(*platform::windows::title(m_dlg), u"R\u00e9glages \u266b");
    FinPIUtil::QLFX_GetWindowTitle(m_dlg, title, 32);
    EXPECT_EQ(std::u16string(title), u"R\u00e9glages \u266b");
}

TEST_F(WindowTitlesTest, ATitleIsCutToMaxMinusOneUnits) {
    eUniChar16 title[7];
    // Seven units hold the six units of "Dialog" and the terminator.
    FinPIUtil::QLFX_GetWindowTitle(m_dlg, title, 7);
    EXPECT_EQ(std::u16string(title), u"Dialog");
}

TEST_F(WindowTitlesTest, ATitleThatCannotBeReadLeavesTheBufferAsItWas) {
    std::u16string title = u"kept";
    // Only the next title read fails.
    platform::testing::failNextTitleRead();
    FinPIUtil::QLFX_GetWindowTitle(m_dlg, title.data(), 5);
    EXPECT_EQ(title, u"kept");
}

}  // namespace
