/*
 * Checks how pages are loaded and found. The constructor loads a page by number and parks a
 * FinPILoadEDataFailed error when it is missing. SearchForSystem and the system-taking constructor
 * walk the pages for the one holding a system, LoadForMeas goes from a measure to its page, and
 * LastPageInView counts the pages. The tests look at the pending error through FinPIPendingError
 * to tell a quiet search from a failed load.
 */
#include "FinPIPage.h"

#include <ostream>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Ten measures: systems 1 (measures 1-4), 2 (5-8), 3 (9-10); pages 1 (systems 1-2) and 2 (system 3).
class FinPIPageTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 10);
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIPageTest, LoadsAPageAndParksAMissingOne) {
    const FinPIPage page(2);
    EXPECT_TRUE(page.IsLoaded());
    EXPECT_EQ(page.firstSystem, 3);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    const FinPIPage missing(3);
    EXPECT_FALSE(missing.IsLoaded());
    // The missing page leaves a load failure that names the constructor.
    const auto* error = dynamic_cast<const FinPILoadEDataFailed*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "FinPIPage::FinPIPage");
}

struct SearchCase {
    const char* label;
    CMPER system, page;
};

class SearchForSystemTest : public FinPIPageTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchForSystemTest, FindsThePageThatHoldsTheSystem) {
    EXPECT_EQ(FinPIPage::SearchForSystem(GetParam().system, 0), GetParam().page);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    // The constructor taking a system and a tbool finds the same page as the search.
    EXPECT_EQ(FinPIPage(GetParam().system, tbool{0}).Cmper1(), GetParam().page);
}

INSTANTIATE_TEST_SUITE_P(Systems, SearchForSystemTest,
                         ::testing::Values(SearchCase{"FirstSystem", 1, 1},
                                           SearchCase{"LastSystemOfTheFirstPage", 2, 1},
                                           SearchCase{"FirstSystemOfTheSecondPage", 3, 2}),
                         CaseLabel);

TEST_F(FinPIPageTest, ABlankPageIsSteppedOver) {
    FinPIPage blank(2);
    // Page 2 is marked blank with firstSystem -1, and a page 3 starting at system 3 is added. The
    // search then skips page 2: system 3 is on page 3, system 2 stays on page 1, and page 3 counts
    // as the last page.
    blank.firstSystem = -1;
    ASSERT_TRUE(blank.Save());
    FinPIPage third(3);
    ASSERT_FALSE(third.IsLoaded());
    // Loading the missing page 3 parked an error, which is dropped before the commit.
    FinPIPendingError::Discard();
    third.firstSystem = 3;
    third.height = blank.height;
    ASSERT_TRUE(third.Commit());
    EXPECT_EQ(FinPIPage::SearchForSystem(3, 0), 3);
    EXPECT_EQ(FinPIPage::SearchForSystem(2, 0), 1);
    EXPECT_EQ(FinPIPage::LastPageInView(), 3);
}

TEST_F(FinPIPageTest, SearchKeepsAnErrorThatWasPendingBefore) {
    // A search that succeeds leaves an error raised earlier pending and unchanged.
    Raise(FinPIAppError("Before", "pending"));
    EXPECT_EQ(FinPIPage::SearchForSystem(3, 0), 2);
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "Before");
}

TEST_F(FinPIPageTest, LoadForMeasLoadsThePageOfTheMeasuresSystem) {
    FinPIPage page;
    ASSERT_TRUE(page.LoadForMeas(9, 0));
    EXPECT_EQ(page.Cmper1(), 2);
    ASSERT_TRUE(page.LoadForMeas(4, 0));
    EXPECT_EQ(page.Cmper1(), 1);
    // Measure 11 lies past the ten measures, so no page is found.
    EXPECT_FALSE(page.LoadForMeas(11, 0));
}

TEST_F(FinPIPageTest, LastPageInViewCountsThePages) {
    EXPECT_EQ(FinPIPage::LastPageInView(), 2);
    // Adding ten measures and updating the layout yields a third page.
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 10));
    ASSERT_TRUE(FXSim_UpdateLayout(m_document));
    EXPECT_EQ(FinPIPage::LastPageInView(), 3);
}

}  // namespace
