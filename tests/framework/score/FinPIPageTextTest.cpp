#include "FinPIPageText.h"

#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIPage.h"
#include "FinPIStaffView.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

// A score of two pages and a linked part whose two pages of music follow two blank pages.
class FinPIPageTextTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 16);
        FinPIStaffView part;
        part.SetCmper1(1);
        part.words2[0] = 1;
        ASSERT_TRUE(part.Create());
        ASSERT_TRUE(FXSim_UpdateLayout(m_document));
        FX_SetCurrentPartID(1, FX_INTERFACE_VERSION);
        PutTwoLeadingBlankPages();
        FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
    }

    static FinPIPageText NewText(CMPER start, CMPER end, twobyte number) {
        FinPIPageText text(start == end ? start : 0, FinPIViriziData::kNewInci);
        text.textNumber = number;
        text.startPage = text.Stored(static_cast<short>(start));
        text.endPage = text.Stored(static_cast<short>(end));
        return text;
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIPageTextTest, PageNumbersAreStoredOverAllViews) {
    FinPIPageText fromScore(3, 0);
    EXPECT_EQ(+fromScore.LeadingBlanks(), 0);
    EXPECT_EQ(+fromScore.MaxLeadingBlanks(), 2);
    EXPECT_EQ(+fromScore.Cmper1(), 5);
    EXPECT_EQ(+fromScore.InView(5), 3);
    FX_SetCurrentPartID(1, FX_INTERFACE_VERSION);
    const FinPIPageText fromPart(3, 0);
    EXPECT_EQ(+fromPart.Cmper1(), 3);
    EXPECT_EQ(+fromPart.Stored(1), 1);
}

TEST_F(FinPIPageTextTest, ATextWhoseRangeBecomesOnePageMovesThereAndTheWalkGoesOn) {
    FinPIPageText first = NewText(1, 2, 7);
    ASSERT_TRUE(first.Commit());
    FinPIPageText second = NewText(1, 2, 8);
    ASSERT_TRUE(second.Commit());
    FinPIPageText walk(0, FinPIViriziData::kNewInci);
    ASSERT_TRUE(walk.LoadNextInci());
    ASSERT_EQ(+walk.textNumber, 7);
    walk.endPage = walk.startPage;
    ASSERT_TRUE(walk.Commit());
    ASSERT_TRUE(walk.LoadNextInci());
    EXPECT_EQ(+walk.textNumber, 8);
    EXPECT_FALSE(walk.LoadNextInci());
    FinPIPageText moved(1, 0);
    ASSERT_TRUE(moved.Load());
    EXPECT_EQ(+moved.textNumber, 7);
}

TEST_F(FinPIPageTextTest, OddOrEvenOnlyIsTestedForOnePageAlone) {
    FinPIPageText text = NewText(1, 4, 7);
    text.flags = FinPIPageText::kOddPagesOnly;
    const short four = text.Stored(4);
    EXPECT_FALSE(text.IsMultiInPageRange(four, four));
    EXPECT_TRUE(text.IsMultiInPageRange(text.Stored(3), four));
    EXPECT_TRUE(text.IsInPageRangeOnThisView(3, 3));
}

TEST_F(FinPIPageTextTest, AnEndBeyondEveryViewRunsToTheLastPage) {
    FinPIPageText text = NewText(1, 2, 7);
    text.SetLastPage(9);
    EXPECT_EQ(+text.endPage, 0);
    EXPECT_EQ(+text.LastPage(), 2);
    text.SetLastPage(2);
    EXPECT_EQ(+text.endPage, 4);
    EXPECT_EQ(+text.LastPage(), 2);
}

TEST_F(FinPIPageTextTest, ViewContextFollowsTheCurrentView) {
    FinPIPageText text = NewText(2, 2, 7);
    ASSERT_EQ(+text.Cmper1(), 4);
    FX_SetCurrentPartID(1, FX_INTERFACE_VERSION);
    text.SetViewContextCurrent();
    EXPECT_EQ(+text.LeadingBlanks(), 2);
    EXPECT_EQ(+text.Cmper1(), 2);
    EXPECT_EQ(+text.startPage, 2);
}

TEST_F(FinPIPageTextTest, ScalingScalesTheOffsets) {
    FinPIPageText text = NewText(1, 1, 7);
    text.xOffset = 10;
    text.yOffset = -11;
    text.word12 = 3;
    text.word14 = -3;
    text.ScaleByPercent(1.5L);
    EXPECT_EQ(+text.xOffset, 15);
    EXPECT_EQ(+text.yOffset, -17);
    EXPECT_EQ(+text.word12, 5);
    EXPECT_EQ(+text.word14, -5);
}

}  // namespace

namespace {

class FinPIPageTextMoveTest : public FinPIPageTextTest {};

// The record at the old place stays until the record at the new place exists.
TEST_F(FinPIPageTextMoveTest, AMoveThatCannotBeMadeKeepsTheText) {
    FinPIPageText text = NewText(1, 2, 7);
    ASSERT_TRUE(text.Commit());
    FinPIPageText walk(0, FinPIViriziData::kNewInci);
    ASSERT_TRUE(walk.LoadNextInci());
    walk.endPage = walk.startPage;
    FXSim_FailCall("FX_CreateEData", m_document, EDTPageText_TAG, 1);
    EXPECT_FALSE(walk.Commit());
    FinPIPendingError::Discard();
    FinPIPageText kept(0, 0);
    ASSERT_TRUE(kept.Load());
    EXPECT_EQ(+kept.textNumber, 7);
}

}  // namespace

namespace {

TEST_F(FinPIPageTextMoveTest, CommittingForTheScoreOnlyMovesTheTextOnceItIsHiddenInTheParts) {
    ASSERT_TRUE(NewText(1, 2, 7).Commit());
    ASSERT_TRUE(NewText(1, 2, 8).Commit());
    FinPIPageText walk(0, FinPIViriziData::kNewInci);
    ASSERT_TRUE(walk.LoadNextInci());
    walk.endPage = walk.startPage;
    ASSERT_TRUE(walk.CommitVisibleInScoreOnly());
    ASSERT_TRUE(walk.LoadNextInci());
    EXPECT_EQ(+walk.textNumber, 8);
    FinPIPageText moved(1, 0);
    ASSERT_TRUE(moved.Load());
    EXPECT_EQ(+moved.textNumber, 7);
}

TEST_F(FinPIPageTextTest, TheSameTextIsFoundAmongTheTextsOfItsPage) {
    for (const twobyte number : {7, 8, 9}) {
        FinPIPageText text = NewText(2, 2, number);
        ASSERT_TRUE(text.Commit());
    }
    FinPIViriziCache cache(m_document);
    const FinPIPageText source = NewText(2, 2, 8);
    FinPIPageText found(2, FinPIViriziData::kNewInci);
    ASSERT_TRUE(found.LoadSamePageAttached(source, cache, 0));
    EXPECT_EQ(+found.textNumber, 8);
    EXPECT_EQ(+found.Inci(), 1);

    const FinPIPageText missing = NewText(2, 2, 10);
    EXPECT_FALSE(found.LoadSamePageAttached(missing, cache, 0));
    EXPECT_FALSE(found.IsLoaded());
    EXPECT_EQ(+found.Inci(), -1);
    const FinPIPageText onAnotherPage = NewText(1, 1, 8);
    FinPIPageText pageOne(1, FinPIViriziData::kNewInci);
    EXPECT_FALSE(pageOne.LoadSamePageAttached(onAnotherPage, cache, 1));
}

}  // namespace
