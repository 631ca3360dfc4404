/*
 * Checks how page records are walked in a two-page document. Page 1 holds systems 1-2 and page 2
 * holds systems 3-4. Each test adds pages with PutPage, then asks the static queries (last page in
 * view, the page holding a system, deleting orphans) or the per-page ones (previous page, next and
 * effective first system, scalability, a new blank page). A first system of -1 or 0 marks a page
 * as blank. PageExists tells whether a page record is stored under a number, for example after
 * DeleteOrphans.
 */
#include <gtest/gtest.h>

#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIPage.h"
#include "FinPIStaffSystem.h"
#include "ScoreTest.h"

namespace {

// Sixteen measures: systems 1-4, pages 1 (systems 1-2) and 2 (systems 3-4).
class FinPIPageWalksTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 16);
    }

    // Page number as a copy of page 1 with the given first system.
    static void PutPage(CMPER number, twobyte firstSystem) {
        // Loading page 1 first gives the new record page 1's size and format, so only its number
        // and first system differ.
        FinPIPage page(1);
        page.SetCmper1(number);
        page.firstSystem = firstSystem;
        // An ASSERT in a void helper returns only from the helper, not from the calling test.
        ASSERT_TRUE(page.Save());
    }

    static bool PageExists(CMPER number) {
        FinPIPage page;
        // Succeeds only while a page record with this number is stored.
        return page.LoadCmper(number, 0);
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIPageWalksTest, ABlankPageRightAfterTheMusicIsTheLastPage) {
    // Page 3 directly follows page 2, so a blank page there extends the view, and page 4 then
    // extends it again.
    PutPage(3, -1);
    EXPECT_EQ(FinPIPage::LastPageInView(), 3);
    PutPage(4, -1);
    EXPECT_EQ(FinPIPage::LastPageInView(), 4);
}

TEST_F(FinPIPageWalksTest, ABlankPageBeyondAGapIsNot) {
    // With pages 3 and 4 absent, page 5 is cut off by the gap, so the view still ends at page 2,
    // and stepping back from kNoPage lands there too.
    PutPage(5, -1);
    EXPECT_EQ(FinPIPage::LastPageInView(), 2);
    FinPIPage page;
    ASSERT_TRUE(page.LoadPrevPage(FinPIPage::kNoPage));
    EXPECT_EQ(+page.Cmper1(), 2);
}

TEST_F(FinPIPageWalksTest, APageWithFirstSystemZeroCountsAsBlank) {
    // First system 0 makes page 3 blank like -1 does, so it becomes the last page, while the
    // search for system 9 still answers page 2 rather than the blank page.
    PutPage(3, 0);
    EXPECT_EQ(FinPIPage::LastPageInView(), 3);
    EXPECT_EQ(FinPIPage::SearchForSystem(9, 0), 2);
}

TEST_F(FinPIPageWalksTest, LoadPrevPageFailsBelowTheFirstPage) {
    FinPIPage page(2);
    // Stepping back from page 1 has nowhere to go, so the call fails and resets the record to
    // kNoPage, unloaded, though it held page 2 before.
    EXPECT_FALSE(page.LoadPrevPage(1));
    EXPECT_EQ(+page.Cmper1(), FinPIPage::kNoPage);
    EXPECT_FALSE(page.IsLoaded());
}

TEST_F(FinPIPageWalksTest, DeleteOrphansRemovesThePagesBeyondAGap) {
    // Page 3 continues from page 2 and is kept, while pages 5 and 6 lie past the missing page 4
    // and are removed.
    PutPage(3, -1);
    PutPage(5, -1);
    PutPage(6, -1);
    FinPIPage::DeleteOrphans();
    EXPECT_TRUE(PageExists(3));
    EXPECT_FALSE(PageExists(5));
    EXPECT_FALSE(PageExists(6));
}

TEST_F(FinPIPageWalksTest, DeleteOrphansKeepsEveryPageOfAViewWithoutALastPage) {
    // With pages 1 and 2 blank no page ends the view, so LastPageInView gives 0 and DeleteOrphans
    // keeps everything, even page 4 beyond the gap.
    PutPage(1, -1);
    PutPage(2, -1);
    PutPage(4, -1);
    ASSERT_EQ(FinPIPage::LastPageInView(), 0);
    FinPIPage::DeleteOrphans();
    EXPECT_TRUE(PageExists(1));
    EXPECT_TRUE(PageExists(2));
    EXPECT_TRUE(PageExists(4));
}

TEST_F(FinPIPageWalksTest, NextAndEffectiveFirstSystems) {
    const FinPIPage first(1);
    // Page 1 holds systems 1-2, so its next system is 3, and for page 2 (systems 3-4) it is 5.
    EXPECT_EQ(first.NextSystemNum(), 3);
    const FinPIPage second(2);
    EXPECT_EQ(second.NextSystemNum(), 5);  // after the last system
    // Blanking page 2 and starting page 3 at system 3 makes the blank page's effective first
    // system 2, with its music point at kEnd of measure 5 in instrument list 2, while page 3
    // starts at position 0 of measure 9.
    PutPage(2, -1);
    PutPage(3, 3);
    const FinPIPage blank(2);
    EXPECT_EQ(+blank.EffectiveFirstSystemNum(), 2);
    EMUSICPOINT point{};
    ASSERT_TRUE(blank.EffectiveFirstMusicPoint(point));
    EXPECT_EQ(+point.measure, 5);
    EXPECT_EQ(+point.position, kEnd);
    EXPECT_EQ(+point.instrumentList, 2);
    ASSERT_TRUE(FinPIPage(3).EffectiveFirstMusicPoint(point));
    EXPECT_EQ(+point.measure, 9);
    EXPECT_EQ(+point.position, 0);
}

TEST_F(FinPIPageWalksTest, ALeadingBlankPageTakesTheFirstSystem) {
    // A blank first page has no earlier system, so both its next and effective first system are 1,
    // which page 2 then starts with.
    PutPage(1, -1);
    PutPage(2, 1);
    const FinPIPage blank(1);
    EXPECT_EQ(+blank.NextSystemNum(), 1);
    EXPECT_EQ(+blank.EffectiveFirstSystemNum(), 1);
}

TEST_F(FinPIPageWalksTest, SystemsAtFullSizeOrScalingTheirMarginsAreScalable) {
    EXPECT_TRUE(FinPIPage(1).AreSystemsScalable());
    // Reducing system 2, which sits on page 1, to 80 percent makes page 1 unscalable while page 2
    // stays scalable, until the reduced system also scales its horizontal margins.
    FinPIStaffSystem system(2);
    system.staffPercent = 80;
    ASSERT_TRUE(system.Save());
    EXPECT_FALSE(FinPIPage(1).AreSystemsScalable());
    EXPECT_TRUE(FinPIPage(2).AreSystemsScalable());
    system.flags = static_cast<utwobyte>(system.flags | FinPIStaffSystem::kScaleHorizontalMargins);
    ASSERT_TRUE(system.Save());
    EXPECT_TRUE(FinPIPage(1).AreSystemsScalable());
}

TEST_F(FinPIPageWalksTest, ANewBlankPageFollowsThePageFormatOfItsSide) {
    FinPIPage page;
    // The new page is built only in memory, numbered 4, blank, at full size and with page 1's
    // width, and it is neither loaded nor stored.
    ASSERT_TRUE(page.InitForNewBlankPage(4));
    EXPECT_EQ(+page.Cmper1(), 4);
    EXPECT_EQ(+page.firstSystem, -1);
    EXPECT_EQ(+page.percent, 100);
    EXPECT_FALSE(page.flags & FinPIPage::kHoldMargins) << "a page at full size holds no margins";
    EXPECT_EQ(+page.width, +FinPIPage(1).width);
    EXPECT_FALSE(page.IsLoaded());
    EXPECT_FALSE(PageExists(4));
}

}  // namespace
