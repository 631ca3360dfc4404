/*
 * Checks that FinPIExDocWindow::LoadCurrent reads the window state of the current document, and
 * that with no document it fails and the getters answer false and 0.
 */
#include <gtest/gtest.h>

#include "FXSim.h"
#include "FinPIExDocWindow.h"
#include "RecordsTest.h"

namespace {

class DocumentWindowTest : public RecordsTest {};

TEST_F(DocumentWindowTest, ReadsWhatTheCurrentWindowShows) {
    const utwobyte document = NewDocument();
    FinPIExDocWindow window;
    ASSERT_TRUE(window.LoadCurrent());
    // A new document's window: page view, 100 percent, page 1, no offset.
    EXPECT_TRUE(window.IsPageView());
    EXPECT_EQ(window.ViewPercentage(), 100);
    EXPECT_EQ(window.CurrentPage(), 1);
    EXPECT_EQ(window.OffsetAdjustment(), 0);

    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    // LoadCurrent runs again to read the changed view.
    ASSERT_TRUE(window.LoadCurrent());
    EXPECT_FALSE(window.IsPageView());
}

TEST_F(DocumentWindowTest, WithoutADocumentNothingIsRead) {
    FinPIExDocWindow window;
    EXPECT_FALSE(window.LoadCurrent());
    EXPECT_FALSE(window.IsPageView());
    EXPECT_EQ(window.ViewPercentage(), 0);
}

}  // namespace
