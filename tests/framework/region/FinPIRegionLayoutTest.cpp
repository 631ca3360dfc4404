/*
 * Checks how FinPIRegion relates a region to the page and system layout of a simulated score. The
 * fixture builds a fixed layout, described in its own comment. The parameterised tests pair a
 * region with the answers expected from IsWholeDocument, the system and page queries and
 * IsPageInRegion, and also check that no error is left pending. The last two tests cover layout
 * after measures are added, and a region that is asked while another document is current.
 */
#include <ostream>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIRegion.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// Three staves and ten measures: systems 1 (measures 1-4), 2 (5-8), 3 (9-10); pages 1 (systems 1-2)
// and 2 (system 3).
class FinPIRegionLayoutTest : public ScoreTest {
protected:
    // The base fixture's setup runs before the document is made; the ID is kept so tests can tell
    // this document from others they create.
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(3, 10);
    }

    // The full span of list 0, from slot 1, measure 1, position 0 to slot 3, measure 10 at kEnd;
    // the "Whole" case below expects IsWholeDocument to accept it.
    static EREGION Whole() { return EREGION{{0, 1, 1, 0}, {0, 3, 10, kEnd}}; }

    utwobyte m_document = 0;
};

// One IsWholeDocument case: name labels it through CaseLabel, and whole is the expected answer.
struct WholeCase {
    const char* name;
    EREGION region;
    bool whole;
};

class WholeDocumentTest : public FinPIRegionLayoutTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeDocumentTest, CoversEveryMeasureAndSlot) {
    // The != 0 turns the integer-like answer into a bool so it can be compared with the expected
    // flag.
    EXPECT_EQ(FinPIRegion(GetParam().region).IsWholeDocument() != 0, GetParam().whole);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

using S = ScoreTest;

// Starting at measure 0 with a negative position, or ending past measure 10, still counts as
// whole. Leaving out a slot, a measure, the start position or the end at kEnd does not, and
// neither does any list other than 0.
INSTANTIATE_TEST_SUITE_P(
    Regions, WholeDocumentTest,
    ::testing::Values(WholeCase{"Whole", EREGION{{0, 1, 1, 0}, {0, 3, 10, S::kEnd}}, true},
                      WholeCase{"FromMeasureZero", EREGION{{0, 0, 0, -5}, {0, 3, 10, S::kEnd}}, true},
                      WholeCase{"PastTheLastMeasure", EREGION{{0, 1, 1, 0}, {0, 3, 12, S::kEnd}}, true},
                      WholeCase{"ASlotBelow", EREGION{{0, 1, 1, 0}, {0, 2, 10, S::kEnd}}, false},
                      WholeCase{"AMeasureAfter", EREGION{{0, 1, 1, 0}, {0, 3, 9, S::kEnd}}, false},
                      WholeCase{"LaterStart", EREGION{{0, 1, 2, 0}, {0, 3, 10, S::kEnd}}, false},
                      WholeCase{"StartPosition", EREGION{{0, 1, 1, 1}, {0, 3, 10, S::kEnd}}, false},
                      WholeCase{"EndPosition", EREGION{{0, 1, 1, 0}, {0, 3, 10, 4095}}, false},
                      WholeCase{"SecondSlot", EREGION{{0, 2, 1, 0}, {0, 3, 10, S::kEnd}}, false},
                      WholeCase{"OtherList", EREGION{{1, 1, 1, 0}, {1, 3, 10, S::kEnd}}, false}),
    CaseLabel);

// The last six fields are the expected answers of the six layout queries, in the order the test
// asks them.
struct CoverCase {
    const char* name;
    EREGION region;
    CMPER firstSystem, lastSystem, startSystem, endSystem, firstPage, lastPage;
};

class CoverTest : public FinPIRegionLayoutTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoverTest, SystemsAndPagesOfTheRegion) {
    const auto& c = GetParam();
    const FinPIRegion region(c.region);
    EXPECT_EQ(region.FirstStaffSystem(0), c.firstSystem);
    EXPECT_EQ(region.LastStaffSystem(0), c.lastSystem);
    EXPECT_EQ(region.StartSystemNum(0), c.startSystem);
    EXPECT_EQ(region.EndSystemNum(0), c.endSystem);
    EXPECT_EQ(region.FirstPage(0), c.firstPage);
    EXPECT_EQ(region.LastPage(0), c.lastPage);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// Measures 5 to 9 span system 2 (5-8) and system 3 (9), which sit on pages 1 and 2. Measure 6
// alone lies in system 2 on page 1.
INSTANTIATE_TEST_SUITE_P(
    Regions, CoverTest,
    ::testing::Values(CoverCase{"Whole", EREGION{{0, 1, 1, 0}, {0, 3, 10, S::kEnd}}, 1, 3, 1, 3, 1, 2},
                      CoverCase{"Middle", S::Span(5, 0, 9, 100), 2, 3, 2, 3, 1, 2},
                      CoverCase{"OneMeasure", S::Span(6, 0, 6, S::kEnd), 2, 2, 2, 2, 1, 1}),
    CaseLabel);

struct PageCase {
    const char* label;
    CMPER page;
    bool inRegion;
};

class PageInRegionTest : public FinPIRegionLayoutTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageInRegionTest, ComparesWithTheFirstAndLastPages) {
    // Measures 9-10 form system 3, the only system on page 2, so page 2 is the only one in this
    // region. Pages 0 and 0xFFFF lie outside it.
    EXPECT_EQ(FinPIRegion(S::Span(9, 0, 10, S::kEnd)).IsPageInRegion(GetParam().page, 0) != 0,
              GetParam().inRegion);
    // The whole-document region accepts every page tested here, pages 0 and 0xFFFF included.
    EXPECT_TRUE(FinPIRegion(EREGION{{0, 1, 1, 0}, {0, 3, 10, S::kEnd}}).IsPageInRegion(GetParam().page, 0));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageInRegionTest,
                         ::testing::Values(PageCase{"PageZero", 0, false}, PageCase{"PageBefore", 1, false},
                                           PageCase{"PageOfTheRegion", 2, true},
                                           PageCase{"PageAfter", 3, false},
                                           PageCase{"LargestPageNumber", 0xFFFF, false}),
                         CaseLabel);

// With 16 measures at four per system, measures 13-16 form system 4, which joins system 3 on page
// 2. The answers show the new layout is used, whether the argument is 1 or 0.
TEST_F(FinPIRegionLayoutTest, LaysOutAgainWhenAsked) {
    ASSERT_TRUE(FXSim_AddMeasures(m_document, 6));
    const FinPIRegion region(S::Span(13, 0, 16, S::kEnd));
    EXPECT_EQ(region.FirstStaffSystem(1), 4);
    EXPECT_EQ(region.LastStaffSystem(0), 4);
    EXPECT_EQ(region.FirstPage(0), 2);
    EXPECT_EQ(region.LastPage(0), 2);
}

// Both regions are built while the fixture's document is current, and NewDocument then makes
// another one current. The answers still describe the fixture's 10-measure layout, and the other
// document is still current afterwards.
TEST_F(FinPIRegionLayoutTest, AnswersForTheRegionsDocumentAndRestoresTheCurrentOne) {
    const FinPIRegion whole(Whole());
    const FinPIRegion middle(S::Span(9, 0, 10, S::kEnd));
    const utwobyte other = NewDocument(1, 2);
    EXPECT_TRUE(whole.IsWholeDocument());
    EXPECT_EQ(whole.LastPage(0), 2);
    EXPECT_EQ(middle.FirstStaffSystem(0), 3);
    EXPECT_EQ(middle.LastStaffSystem(1), 3);
    EXPECT_EQ(middle.FirstPage(1), 2);
    EXPECT_TRUE(middle.IsPageInRegion(2, 1));
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x11000000), other);
}

}  // namespace
