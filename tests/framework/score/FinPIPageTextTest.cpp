/*
 * Checks page-attached texts across the score and its linked parts. Page numbers are stored over
 * all views, so a page in a part with leading blank pages maps to a different stored number than
 * the same page in the score. Range texts are kept under page 0 and move to their page's record
 * when the range shrinks to one page. Commits can hide a text in chosen views, and texts are
 * matched, copied, deleted and cached together with their text blocks.
 */
#include "FinPIPageText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXSim.h"
#include "FinPIException.h"
#include "FinPIPage.h"
#include "FinPIRawText.h"
#include "FinPIStaffView.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// A score of two pages and a linked part whose two pages of music follow two blank pages.
class FinPIPageTextTest : public ScoreTest {
protected:
    // Part 1 is made a linked part and laid out. Inside it, two blank pages are put before its
    // music, and then the score is made current again so the tests start in the score.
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

    // A single-page text is keyed by its page and a range by 0, with a new inci. Start and end go
    // through Stored into the numbers kept over all views, so in the score page 1 is stored as 3.
    static FinPIPageText NewText(CMPER start, CMPER end, twobyte number) {
        FinPIPageText text(start == end ? start : 0, FinPIViriziData::kNewInci);
        text.textNumber = number;
        text.startPage = text.Stored(static_cast<short>(start));
        text.endPage = text.Stored(static_cast<short>(end));
        return text;
    }

    // The text given its own new text block holding words.
    static FinPIPageText WithText(FinPIPageText text, const char16_t* words) {
        text.Text().RawText().SetRawText(words);
        return text;
    }
    // Copies the plain text into a zeroed 64-unit buffer and narrows each unit to a char, which
    // keeps the tests' ASCII words intact.
    static std::string Plain(const FinPIPageText& text) {
        char16_t plain[64] = {};
        text.Text().GetPlainTextPrivate(plain, 64, 0, 0);
        std::string ascii;
        for (const char16_t* unit = plain; *unit != 0; ++unit) {
            ascii += static_cast<char>(*unit);
        }
        return ascii;
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIPageTextTest, PageNumbersAreStoredOverAllViews) {
    FinPIPageText fromScore(3, 0);
    EXPECT_EQ(+fromScore.LeadingBlanks(), 0);
    EXPECT_EQ(+fromScore.MaxLeadingBlanks(), 2);
    // The score has no leading pages, but the most any view has is two. So score page 3 is stored
    // as 5, and stored 5 reads back as 3. In the part, with its own two blanks, pages 3 and 1 are
    // stored unchanged.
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
    // Walking the range texts under 0, the first one is narrowed to one page. Its commit moves it
    // to that page's record, yet LoadNextInci still reaches text 8 and then finds none, so the
    // move does not disturb the walk.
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
    // The odd-pages flag rules out a range of page 4 alone, but the range 3-4 still holds an odd
    // page. On this view, page 3 alone is in range.
    text.flags = FinPIPageText::kOddPagesOnly;
    const short four = text.Stored(4);
    EXPECT_FALSE(text.IsMultiInPageRange(four, four));
    EXPECT_TRUE(text.IsMultiInPageRange(text.Stored(3), four));
    EXPECT_TRUE(text.IsInPageRangeOnThisView(3, 3));
}

TEST_F(FinPIPageTextTest, AnEndBeyondEveryViewRunsToTheLastPage) {
    FinPIPageText text = NewText(1, 2, 7);
    // Page 9 lies beyond every view, so the end is stored as 0, meaning to the last page, which
    // reads back as 2 in the score. Page 2 is kept and stored as 4.
    text.SetLastPage(9);
    EXPECT_EQ(+text.endPage, 0);
    EXPECT_EQ(+text.LastPage(), 2);
    text.SetLastPage(2);
    EXPECT_EQ(+text.endPage, 4);
    EXPECT_EQ(+text.LastPage(), 2);
}

// The largest last page of any view is the part's page 4: an end there runs to the last page, one before
// it is kept.
TEST_F(FinPIPageTextTest, AnEndAtTheLargestLastPageRunsToTheLastPage) {
    FinPIPageText text = NewText(1, 2, 7);
    ASSERT_EQ(+text.MaxLastPage(), 4);
    text.SetLastPage(4);
    EXPECT_EQ(+text.endPage, 0);
    // Page 3 is stored as 5 and kept as the end.
    text.SetLastPage(3);
    EXPECT_EQ(+text.endPage, text.Stored(3));
}

TEST_F(FinPIPageTextTest, ViewContextFollowsTheCurrentView) {
    // Made in the score, page 2 is keyed 4. After the switch to the part, SetViewContextCurrent
    // rereads the numbers for the part's two leading blanks, so the key and the start both become
    // 2.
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
    // Each offset is multiplied by 1.5 and rounded half away from zero. -11 gives -16.5 and so
    // -17, while 3 and -3 give 4.5 and -4.5 and so 5 and -5.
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
    // The simulator fails the creation of the page text record, so the move's commit fails. The
    // record under 0 is then found again, still holding text 7.
    FXSim_FailCall("FX_CreateEData", m_document, EDTPageText_TAG, 1);
    EXPECT_FALSE(walk.Commit());
    FinPIPendingError::Discard();
    FinPIPageText kept(0, 0);
    ASSERT_TRUE(kept.Load());
    EXPECT_EQ(+kept.textNumber, 7);
}

}  // namespace

namespace {

enum class MoveCommit { Plain, ScoreOnly, CurrentPartOnly };

// Names the commit kind in test output.
void PrintTo(MoveCommit commit, std::ostream* os) {
    *os << (commit == MoveCommit::Plain       ? "Plain"
            : commit == MoveCommit::ScoreOnly ? "ScoreOnly"
                                              : "CurrentPartOnly");
}

class FinPIPageTextFailedMoveTest : public FinPIPageTextTest,
                                    public ::testing::WithParamInterface<MoveCommit> {};

// A move whose record cannot be created at the new page leaves the walking object where it was, so that the
// walk goes on with the next text of the old page.
TEST_P(FinPIPageTextFailedMoveTest, LeavesTheWalkWhereItWas) {
    ASSERT_TRUE(NewText(1, 2, 7).Commit());
    ASSERT_TRUE(NewText(1, 2, 8).Commit());
    FinPIPageText walk(0, FinPIViriziData::kNewInci);
    ASSERT_TRUE(walk.LoadNextInci());
    walk.endPage = walk.startPage;
    FXSim_FailCall("FX_CreateEData", m_document, EDTPageText_TAG, 0);
    const tbool committed = GetParam() == MoveCommit::Plain       ? walk.Commit()
                            : GetParam() == MoveCommit::ScoreOnly ? walk.CommitVisibleInScoreOnly()
                                                                  : walk.CommitVisibleInCurrentPartOnly();
    EXPECT_FALSE(committed);
    FinPIPendingError::Discard();
    // After the failed creation, the walk object is still keyed 0 at inci 0. So LoadNextInci goes
    // on to text 8, for each of the three commit kinds.
    EXPECT_EQ(+walk.Cmper1(), 0);
    EXPECT_EQ(+walk.Inci(), 0);
    ASSERT_TRUE(walk.LoadNextInci());
    EXPECT_EQ(+walk.textNumber, 8);
}

INSTANTIATE_TEST_SUITE_P(Commits, FinPIPageTextFailedMoveTest,
                         ::testing::Values(MoveCommit::Plain, MoveCommit::ScoreOnly,
                                           MoveCommit::CurrentPartOnly),
                         CaseLabel);

TEST_F(FinPIPageTextMoveTest, CommittingForTheScoreOnlyMovesTheTextOnceItIsHiddenInTheParts) {
    ASSERT_TRUE(NewText(1, 2, 7).Commit());
    ASSERT_TRUE(NewText(1, 2, 8).Commit());
    FinPIPageText walk(0, FinPIViriziData::kNewInci);
    ASSERT_TRUE(walk.LoadNextInci());
    walk.endPage = walk.startPage;
    // Committing for the score only also moves the narrowed text to its page, and the walk still
    // goes on to text 8.
    ASSERT_TRUE(walk.CommitVisibleInScoreOnly());
    ASSERT_TRUE(walk.LoadNextInci());
    EXPECT_EQ(+walk.textNumber, 8);
    FinPIPageText moved(1, 0);
    ASSERT_TRUE(moved.Load());
    EXPECT_EQ(+moved.textNumber, 7);
}

// ---- Shown in the score or in one part ----

enum class PageTextCommit { ScoreOnly, CurrentPartOnly };

// One view case: the view the commit runs in, whether the text is new or already stored, the
// commit kind, and the hidden state expected in the score, part 1 and part 2.
struct PageTextShownCase {
    const char* label;
    twobyte view;  // committed in
    bool isNew;
    PageTextCommit commit;
    std::vector<bool> hidden;  // read back in the score, part 1 and part 2
};

// The fixture's score and part 1, a second linked part, and a visible text on pages 1-2 of the score
// (stored under page 0) unless the case makes it new.
class FinPIPageTextShownTest : public FinPIPageTextTest,
                               public ::testing::WithParamInterface<PageTextShownCase> {
protected:
    // Adds part 2 as a second linked part and lays it out again.
    void SetUp() override {
        FinPIPageTextTest::SetUp();
        FinPIStaffView part;
        part.SetCmper1(2);
        part.words2[0] = 1;
        ASSERT_TRUE(part.Create());
        ASSERT_TRUE(FXSim_UpdateLayout(m_document));
    }
    // Reads the first record under page 0 straight through FX_LoadEData in views 0, 1 and 2,
    // reports its kHidden flag, and returns to the score afterwards.
    static std::vector<bool> HiddenInEveryView() {
        std::vector<bool> hidden;
        for (const twobyte view : {0, 1, 2}) {
            FX_SetCurrentPartID(view, FX_INTERFACE_VERSION);
            EDTPageText record{};
            EDataID id{};
            ufourbyte size = sizeof record;
            EXPECT_TRUE(FX_LoadEData(EDTPageText_TAG, &id, &record, &size, EDTPageText_VERSION));
            hidden.push_back((record.flags & FinPIPageText::kHidden) != 0);
        }
        FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
        return hidden;
    }
};

TEST_P(FinPIPageTextShownTest, TheTextShowsInTheViewsTheCommitChooses) {
    const PageTextShownCase& c = GetParam();
    if (!c.isNew) {
        ASSERT_TRUE(NewText(1, 2, 7).Commit());
    }
    FX_SetCurrentPartID(c.view, FX_INTERFACE_VERSION);
    // An existing text is loaded from inside the chosen view; a new one is built there.
    FinPIPageText text = c.isNew ? NewText(1, 2, 7) : FinPIPageText(0, 0);
    if (!c.isNew) {
        ASSERT_TRUE(text.Load());
    }
    text.xOffset = 12;
    ASSERT_TRUE(c.commit == PageTextCommit::ScoreOnly ? text.CommitVisibleInScoreOnly()
                                                      : text.CommitVisibleInCurrentPartOnly());
    // The commit must leave current the view it was called in.
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), c.view);
    FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
    EXPECT_EQ(HiddenInEveryView(), c.hidden);
}

// From the score, score-only hides the text in both parts. A new text committed in part 1 for that
// part alone is hidden in the score and in part 2. Committing for the current part from the score
// leaves the text shown in every view.
INSTANTIATE_TEST_SUITE_P(
    Views, FinPIPageTextShownTest,
    ::testing::Values(
        PageTextShownCase{"ScoreOnlyFromTheScore", 0, false, PageTextCommit::ScoreOnly, {false, true, true}},
        // From a part the text stays as it was: shown everywhere.
        PageTextShownCase{"ScoreOnlyFromAPart", 1, false, PageTextCommit::ScoreOnly, {false, false, false}},
        PageTextShownCase{
            "NewInAPartForThatPartOnly", 1, true, PageTextCommit::CurrentPartOnly, {true, false, true}},
        PageTextShownCase{
            "NewInTheScoreForTheScoreOnly", 0, true, PageTextCommit::CurrentPartOnly, {false, false, false}}),
    CaseLabel);

TEST_F(FinPIPageTextTest, TheSameTextIsFoundAmongTheTextsOfItsPage) {
    for (const char16_t* words : {u"Seven", u"Eight", u"Nine"}) {
        ASSERT_TRUE(WithText(NewText(2, 2, 0), words).Commit());
    }
    // The three texts on page 2 hold Seven, Eight and Nine at incis 0, 1 and 2, and the cache is
    // built over this document for the comparisons.
    FinPIViriziCache cache(m_document);
    const FinPIPageText source = WithText(NewText(2, 2, 0), u"Eight");
    FinPIPageText found(2, FinPIViriziData::kNewInci);
    ASSERT_TRUE(found.LoadSamePageAttached(source, cache, 0));
    EXPECT_EQ(+found.Inci(), 1);
    EXPECT_EQ(Plain(found), "Eight");

    const FinPIPageText missing = WithText(NewText(2, 2, 0), u"Ten");
    // With no match, the object is left unloaded with inci -1.
    EXPECT_FALSE(found.LoadSamePageAttached(missing, cache, 0));
    EXPECT_FALSE(found.IsLoaded());
    EXPECT_EQ(+found.Inci(), -1);
    // A source on page 1 finds nothing there, since every text was put on page 2.
    const FinPIPageText onAnotherPage = WithText(NewText(1, 1, 0), u"Eight");
    FinPIPageText pageOne(1, FinPIViriziData::kNewInci);
    EXPECT_FALSE(pageOne.LoadSamePageAttached(onAnotherPage, cache, 1));
}

// A text only moved on its page is equal, but not exactly; a hidden one too.
TEST_F(FinPIPageTextTest, ExactlyTheSameTextAlsoStandsWhereTheOtherStands) {
    FinPIViriziCache cache(m_document);
    const FinPIPageText text = WithText(NewText(2, 2, 0), u"Title");
    FinPIPageText moved = WithText(NewText(2, 2, 0), u"Title");
    EXPECT_TRUE(moved.IsSameExact(text, cache));
    moved.yOffset = 12;
    EXPECT_TRUE(moved.IsSame(text, cache));
    EXPECT_FALSE(moved.IsSameExact(text, cache));
    FinPIPageText hidden = WithText(NewText(2, 2, 0), u"Title");
    hidden.SetHide();
    EXPECT_TRUE(hidden.IsSame(text, cache));
    EXPECT_FALSE(hidden.IsSameExact(text, cache));
    // A different word, or the range 1-2 instead of page 2 alone, makes even IsSame fail.
    EXPECT_FALSE(WithText(NewText(2, 2, 0), u"Titel").IsSame(text, cache));
    EXPECT_FALSE(WithText(NewText(1, 2, 0), u"Title").IsSame(text, cache));
}

TEST_F(FinPIPageTextTest, ATextIsCommittedLoadedAndDeletedWithItsTextBlock) {
    // The raw text carries a font command; the plain text drops it and reads Title.
    ASSERT_TRUE(WithText(NewText(2, 2, 0), u"^font(Times)Title").Commit());
    FinPIPageText loaded(2, 0);
    ASSERT_TRUE(loaded.Load());
    ASSERT_NE(+loaded.textNumber, 0);
    EXPECT_TRUE(loaded.HasText());
    EXPECT_EQ(Plain(loaded), "Title");
    // The text block is looked up by the page text's number and leads on to the raw text through
    // its own textNumber. Delete must remove all three.
    FinPIText block(FinPIRawText::kBlockTextTag, loaded.textNumber, 1);
    ASSERT_TRUE(block.IsLoaded());
    const CMPER raw = static_cast<CMPER>(block.textNumber);
    ASSERT_TRUE(loaded.Delete());
    EXPECT_FALSE(FinPIPageText(2, 0).Load());
    EXPECT_FALSE(FinPIText(FinPIRawText::kBlockTextTag, static_cast<short>(block.Cmper1()), 1).IsLoaded());
    FinPIRawText rawText(FinPIRawText::kBlockTextTag, static_cast<short>(raw));
    EXPECT_FALSE(rawText.Load());
}

// A record naming a text block that is not there still loads, keeps naming it, and is scaled as before.
TEST_F(FinPIPageTextTest, ARecordWithoutItsTextBlockLoadsAndKeepsItsNumber) {
    ASSERT_TRUE(NewText(2, 2, 7).Commit());
    FinPIPageText text(2, 0);
    ASSERT_TRUE(text.Load());
    EXPECT_FALSE(text.HasText());
    text.ScaleByPercent(2.0L);
    ASSERT_TRUE(text.Commit());
    FinPIPageText again(2, 0);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(+again.textNumber, 7);
}

// The copy takes the other text's record and text, and keeps its own text block.
TEST_F(FinPIPageTextTest, CopyAttributesKeepsTheOwnTextBlock) {
    ASSERT_TRUE(WithText(NewText(2, 2, 0), u"Old").Commit());
    FinPIPageText own(2, 0);
    ASSERT_TRUE(own.Load());
    const twobyte block = own.textNumber;
    FinPIPageText other = WithText(NewText(2, 2, 0), u"New");
    other.xOffset = 40;
    // The copy brings the other text's offset and words into the text block the loaded text
    // already owns. No second record appears at inci 1.
    ASSERT_TRUE(own.CopyAttributes(other));
    ASSERT_TRUE(own.Commit());
    FinPIPageText after(2, 0);
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(+after.textNumber, +block);
    EXPECT_EQ(+after.xOffset, 40);
    EXPECT_EQ(Plain(after), "New");
    EXPECT_FALSE(FinPIPageText(2, 1).Load());
}

// The text of another document travels through a cache with its record.
TEST_F(FinPIPageTextTest, ATextIsReadFromAnotherDocumentsCache) {
    ASSERT_TRUE(WithText(NewText(2, 2, 0), u"Cached").Commit());
    FinPIViriziCache cache(m_document);
    FinPIPageText cached(2, 0);
    ASSERT_TRUE(cached.Load());
    // CacheThis puts the record and its text in the cache before a second document is made.
    // LoadFromCache then reads them back with no target, since hasTarget is 0.
    ASSERT_TRUE(cached.CacheThis(cache, 1, 1));
    const utwobyte other = NewDocument(2, 16);
    ASSERT_NE(other, m_document);
    FinPIPageText read(2, 0, 0, 2, 2);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(read.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(Plain(read), "Cached");
}

}  // namespace
