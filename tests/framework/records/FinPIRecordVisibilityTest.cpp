/*
 * Checks how a record that is shown in some views and hidden in others gets committed across the
 * score and the parts of a document. PageText hides through one flag bit and logs, at every
 * Commit, the part current then and whether it was hidden, so each test reads the order of views
 * straight from that log. The fixture makes a document with parts 1 and 2 and page text 1. Tests
 * pick the part to show, call a commit or hide operation, then check the log, the part current
 * afterwards and the record's state.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIOtherTemplate.h"
#include "RecordsTest.h"
#include "TestRecords.h"

namespace {

using case_names::PrintTo;

// The part number the tests compare against CurrentPart for the score.
constexpr twobyte kScore = 0;

// Thin wrappers over the host's current-part calls, acting on whichever document is current.
twobyte CurrentPart() {
    return FX_GetCurrentPartID(FX_INTERFACE_VERSION);
}

void ShowPart(twobyte part) {
    FX_SetCurrentPartID(part, FX_INTERFACE_VERSION);
}

// A page text: shown or hidden per view through its flag 0x0080. It notes each commit with the part
// current at that moment and whether it was hidden then.
class PageText : public FinPIOtherTemplate<EDTPageText, EDTPageText_TAG, EDTPageText_VERSION> {
public:
    using Commit_ = std::pair<twobyte, bool>;
    // Hiding uses only this bit; the other bits of flags keep their loaded values.
    static constexpr utwobyte kHidden = 0x0080;

    PageText(CMPER page, twobyte inci) : FinPIOtherTemplate(page, inci) {}

    tbool IsVisible() const override { return (flags & kHidden) == 0; }
    void SetHide() override { flags |= kHidden; }
    // ~kHidden is an int, so it is cast back to 16 bits before masking; only the hidden bit is
    // cleared.
    void SetShow() override { flags &= static_cast<utwobyte>(~kHidden); }
    tbool Commit() override {
        // Logged before the base Commit, so a commit that fails still appears in the log.
        commits.emplace_back(CurrentPart(), (flags & kHidden) != 0);
        return FinPIOtherTemplate::Commit();
    }

    std::vector<Commit_> commits;
};

class RecordVisibilityTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
        // Two part definitions give the commit operations two parts to visit. The page text starts
        // with textNumber 1, so the change a test makes can be seen.
        Put(EDTPartDefinition_TAG, OtherId(1, 0), EDTPartDefinition{}, EDTPartDefinition_VERSION);
        Put(EDTPartDefinition_TAG, OtherId(2, 0), EDTPartDefinition{}, EDTPartDefinition_VERSION);
        EDTPageText text{};
        text.textNumber = 1;
        Put(EDTPageText_TAG, OtherId(1, 0), text, EDTPageText_VERSION);
    }

    // Kept so that a test which switches documents can return to this one.
    utwobyte m_document = 0;
};

enum class Operation { ScoreOnly, CurrentPartOnly, ByView };

struct VisibilityCase {
    const char* name;
    twobyte shownPart;
    bool isNew;
    Operation operation;
    std::vector<PageText::Commit_> commits;  // part and hidden flag of each commit, in order
};

class VisibilityCommitTest : public RecordVisibilityTest,
                             public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityCommitTest, CommitsInTheViewsThatShowOrHideTheRecord) {
    const auto& c = GetParam();
    ShowPart(c.shownPart);
    // An inci of -1 builds a new, unloaded record. An existing one is loaded from the fixture's
    // page text before textNumber changes.
    PageText text(1, c.isNew ? -1 : 0);
    if (!c.isNew) {
        ASSERT_TRUE(text.Load());
    }
    text.textNumber = 2;

    tbool result = 0;
    switch (c.operation) {
        case Operation::ScoreOnly:
            result = text.CommitVisibleInScoreOnly();
            break;
        case Operation::CurrentPartOnly:
            result = text.CommitVisibleInCurrentPartOnly();
            break;
        case Operation::ByView:
            result = text.CommitVisibleInCurrPartOrScoreOnly();
            break;
    }
    // Whatever views were visited, the shown part is current again afterwards, the record shows in
    // the caller's view, and it stays loaded.
    EXPECT_TRUE(result);
    EXPECT_EQ(text.commits, c.commits);
    EXPECT_EQ(CurrentPart(), c.shownPart);
    EXPECT_TRUE(text.IsVisible());
    EXPECT_TRUE(text.IsLoaded());
}

// ScoreOnly from the score commits shown in the score, then hidden in parts 1 and 2; with a part
// current, it commits once, shown, in that part. CurrentPartOnly on a new record from part 2 first
// commits hidden in the score, then shown in the part. ByView behaves like ScoreOnly in the score
// and like CurrentPartOnly in a part.
INSTANTIATE_TEST_SUITE_P(
    Views, VisibilityCommitTest,
    ::testing::Values(
        VisibilityCase{
            "ScoreOnlyFromTheScore", kScore, false, Operation::ScoreOnly, {{0, false}, {1, true}, {2, true}}},
        VisibilityCase{"ScoreOnlyWhileAPartIsShown", 1, false, Operation::ScoreOnly, {{1, false}}},
        VisibilityCase{
            "NewRecordInTheCurrentPart", 2, true, Operation::CurrentPartOnly, {{0, true}, {2, false}}},
        VisibilityCase{"NewRecordInTheScore", kScore, true, Operation::CurrentPartOnly, {{0, false}}},
        VisibilityCase{"ExistingRecordInTheCurrentPart", 1, false, Operation::CurrentPartOnly, {{1, false}}},
        VisibilityCase{
            "ByViewInTheScore", kScore, false, Operation::ByView, {{0, false}, {1, true}, {2, true}}},
        VisibilityCase{"ByViewInAPart", 1, true, Operation::ByView, {{0, true}, {1, false}}}),
    CaseLabel);

TEST_F(RecordVisibilityTest, RecordsNotShownPerViewAreCommittedOnce) {
    // A placement is not shown per view, so CommitVisibleInScoreOnly saves it once and leaves the
    // score current.
    Placement placement(4, 0);
    placement.staff = 3;
    EXPECT_TRUE(placement.CommitVisibleInScoreOnly());
    EXPECT_EQ(Get<EDTSeparatePlacement>(EDTSeparatePlacement_TAG, OtherId(4, 0), EDTSeparatePlacement_VERSION)
                  ->staff,
              3);
    EXPECT_EQ(CurrentPart(), kScore);
}

TEST_F(RecordVisibilityTest, AFailedCommitEndsBeforeThePartsAreVisited) {
    PageText text(1, 0);
    ASSERT_TRUE(text.Load());
    // With this page-text save failing, the operation returns false after one logged commit, and
    // no part is visited.
    FXSim_FailCall("FX_SaveEData", 0, EDTPageText_TAG, 0);
    EXPECT_FALSE(text.CommitVisibleInScoreOnly());
    EXPECT_EQ(text.commits.size(), 1u);
}

TEST_F(RecordVisibilityTest, HidingVisitsEveryListedPartAndReportsAFailedCommit) {
    // A third part, 5, gives hiding three parts to walk.
    Put(EDTPartDefinition_TAG, OtherId(5, 0), EDTPartDefinition{}, EDTPartDefinition_VERSION);
    PageText text(1, 0);
    ASSERT_TRUE(text.Load());
    FXSim_SetPartListWraps(2);
    // From the score, MakeVisibleInScoreOnly only hides the text in the parts; no score commit is
    // logged.
    EXPECT_TRUE(text.MakeVisibleInScoreOnly());
    EXPECT_EQ(text.commits, (std::vector<PageText::Commit_>{{1, true}, {2, true}, {5, true}}));
    text.commits.clear();
    // With a page-text save made to fail, every part is still visited, the result is false, and
    // the score is current again.
    FXSim_FailCall("FX_SaveEData", 0, EDTPageText_TAG, 2);
    EXPECT_FALSE(text.MakeVisibleInScoreOnly());
    EXPECT_EQ(text.commits.size(), 3u);
    EXPECT_EQ(CurrentPart(), kScore);
}

// A host whose list wraps round answers the only part again after it: the text is hidden there once.
TEST_F(RecordVisibilityTest, HidingEndsWhenTheHostRepeatsThePartItIsAt) {
    // Deleting part 2 leaves part 1 as the only part.
    EDataID second = OtherId(2, 0);
    ASSERT_TRUE(FX_DeleteEData(EDTPartDefinition_TAG, &second, FX_INTERFACE_VERSION));
    PageText text(1, 0);
    ASSERT_TRUE(text.Load());
    FXSim_SetPartListWraps(1);
    EXPECT_TRUE(text.MakeVisibleInScoreOnly());
    EXPECT_EQ(text.commits, (std::vector<PageText::Commit_>{{1, true}}));
}

TEST_F(RecordVisibilityTest, LoadAndCommitInScoreMakeThePartCurrentAgain) {
    ShowPart(2);
    PageText text(1, 0);
    // LoadInScore and CommitInScore switch to the score for the call and back to part 2
    // afterwards, so the commit is logged at kScore.
    ASSERT_TRUE(text.LoadInScore());
    EXPECT_EQ(CurrentPart(), 2);
    text.textNumber = 5;
    ASSERT_TRUE(text.CommitInScore());
    EXPECT_EQ(text.commits, (std::vector<PageText::Commit_>{{kScore, false}}));
    EXPECT_EQ(CurrentPart(), 2);
}

TEST_F(RecordVisibilityTest, PartsAreSwitchedInTheRecordsOwnDocument) {
    PageText text(1, 0);
    ASSERT_TRUE(text.Load());
    // NewDocument makes a second document current, with its own part 1 shown; the text still
    // belongs to the first document.
    const utwobyte other = NewDocument();
    Put(EDTPartDefinition_TAG, OtherId(1, 0), EDTPartDefinition{}, EDTPartDefinition_VERSION);
    ShowPart(1);

    text.textNumber = 5;
    ASSERT_TRUE(text.CommitVisibleInScoreOnly());
    // Parts 1 and 2 come from the text's own document. The commit switches to that document,
    // visits its score and parts, and leaves the other document current with its part 1 still
    // shown.
    EXPECT_EQ(text.commits, (std::vector<PageText::Commit_>{{0, false}, {1, true}, {2, true}}));
    EXPECT_EQ(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION), other);
    EXPECT_EQ(CurrentPart(), 1);
    // Back in the first document, its current part is the score again.
    ASSERT_TRUE(FX_SetCurrentViriziDocument(m_document, FX_INTERFACE_VERSION));
    EXPECT_EQ(CurrentPart(), kScore);
}

}  // namespace
