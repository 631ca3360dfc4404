// Embrisk's copy: texts land in the target without duplicates, pages renumbered between views, chosen by
// the filters and placed on the target page as the options say.
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EmbriskTest.h"
#include "RecordIds.h"

namespace embrisk_test {
namespace {

using case_names::PrintTo;
using Lines = std::vector<std::string>;

TEST_F(EmbriskTest, ACopyPutsTheSourceTextsIntoTheTargetAndASecondCopyDuplicatesNone) {
    const utwobyte source = Document("source", 3);
    AddText(0, 1, 0, u"^font(Times)^size(14)Header");
    AddText(2, 2, 2, u"^font(Palatino)^size(24)Title");
    const Lines sourceTexts = Texts(source);
    const utwobyte target = Document("target", 3);
    OpenOver(CopyEverything(), source, target);
    Copy();
    const Lines copied{"0: 1-0 ^font(Times)^size(14)Header", "2: 2-2 ^font(Palatino)^size(24)Title"};
    EXPECT_EQ(Texts(target), copied);
    const std::size_t blocks = TextBlockCount(target);
    const std::string once = FXSim_DumpDocument(target);
    Copy();
    EXPECT_EQ(Texts(target), copied);
    EXPECT_EQ(TextBlockCount(target), blocks);
    EXPECT_EQ(std::string(FXSim_DumpDocument(target)), once);
    EXPECT_EQ(Texts(source), sourceTexts);
    EXPECT_EQ(FXSim_UndoStepCount(source), 0u);
}

// A text block's frame is a shape of its own document: the copy is framed by the same drawing in the
// target, never by whatever shape of the target has the source's number. A second copy finds both.
TEST_F(EmbriskTest, ATextIsCopiedWithItsFrame) {
    const utwobyte source = Document("source", 2);
    PutFrame(4, 0x11);
    AddText(2, 2, 2, u"Title", 0, 4);
    const std::vector<unsigned char> frame = FrameOfText(source, 2);
    ASSERT_FALSE(frame.empty());
    const utwobyte target = Document("target", 3);
    PutFrame(4, 0x22);
    AddText(3, 3, 3, u"Own", 0, 4);
    const std::vector<unsigned char> own = FrameOfText(target, 3);
    ASSERT_NE(own, frame);
    OpenOver(CopyEverything(), source, target);
    Copy();
    EXPECT_EQ(Texts(target), (Lines{"2: 2-2 Title", "3: 3-3 Own"}));
    EXPECT_EQ(FrameOfText(target, 2), frame);
    EXPECT_EQ(FrameOfText(target, 3), own);
    const std::string once = FXSim_DumpDocument(target);
    Copy();
    EXPECT_EQ(std::string(FXSim_DumpDocument(target)), once);
}

TEST_F(EmbriskTest, AnEqualTextOnlyMovedOnThePageIsCopiedAgainBesideIt) {
    const utwobyte source = Document("source", 2);
    AddText(2, 2, 2, u"Title");
    const utwobyte target = Document("target", 2);
    AddText(2, 2, 2, u"Title", kHidden);
    OpenOver(CopyEverything(), source, target);
    Copy();
    EXPECT_EQ(Texts(target), (Lines{"2: 2-2 Title hidden", "2: 2-2 Title"}));
}

TEST_F(EmbriskTest, ATextOnAPartPageLandsOnThatPageOfTheScore) {
    const utwobyte source = Document("source", 2);
    AddPartWithTwoBlankPages(source);
    ASSERT_TRUE(FXSim_SetCurrentView(source, 1));
    // Page 3 of the part, the first with music; the score's page 3 would be stored as 5.
    AddText(3, 3, 3, u"Part title");
    const utwobyte target = Document("target", 4);
    OpenOver(CopyEverything(), source, target);
    Copy();
    EXPECT_EQ(Texts(target), (Lines{"3: 3-3 Part title"}));
    EXPECT_EQ(Utf8(Text(6)).find("source"), 0u);
}

TEST_F(EmbriskTest, ATextOnAScorePageLandsOnThatPageOfAPart) {
    const utwobyte source = Document("source", 4);
    AddText(3, 3, 3, u"Score title");
    const utwobyte target = Document("target", 2);
    AddPartWithTwoBlankPages(target);
    Store(CopyEverything());
    MakeCurrent(source);
    OpenWindow();
    MakeCurrent(target);
    ASSERT_TRUE(FXSim_SetCurrentView(target, 1));
    Copy();
    // Stored over all views: page 3 of the part, whose two blank pages every view counts, is stored as 3.
    EXPECT_EQ(Texts(target), (Lines{"3: 3-3 Score title"}));
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 1);
}

// A single-page text copied while the target shows a linked part shows in that part alone: read in the
// score and in the other part, it is hidden.
TEST_F(EmbriskTest, ATextCopiedInAPartIsHiddenInTheScoreAndTheOtherParts) {
    const utwobyte source = Document("source", 4);
    AddText(3, 3, 3, u"Score title");
    const utwobyte target = Document("target", 2);
    AddPartWithTwoBlankPages(target);
    EDTPartDefinition definition{};
    EDataID second = OtherId(2, 0);
    ASSERT_TRUE(FX_SaveEData(EDTPartDefinition_TAG, &second, &definition, sizeof definition,
                             EDTPartDefinition_VERSION));
    ASSERT_TRUE(FXSim_UpdateLayout(target));
    Store(CopyEverything());
    MakeCurrent(source);
    OpenWindow();
    MakeCurrent(target);
    ASSERT_TRUE(FXSim_SetCurrentView(target, 1));
    Copy();
    EXPECT_EQ(Texts(target), (Lines{"3: 3-3 Score title"}));
    for (const twobyte view : {0, 2}) {
        ASSERT_TRUE(FXSim_SetCurrentView(target, view));
        EXPECT_EQ(Texts(target), (Lines{"3: 3-3 Score title hidden"})) << "view " << view;
    }
}

// ---- The options ----

// A page text of a source: under stored page page (0: a range from start to end, end 0 for the last page).
struct SourceText {
    CMPER page;
    twobyte start;
    twobyte end;
    const char16_t* text;
    utwobyte flags = 0;
};

// A source document and the record its copies start from.
struct CopySource {
    twobyte pages;
    std::vector<SourceText> texts;
    Record record;
};

struct OptionsCase {
    const char* label;
    const CopySource* source;
    twobyte targetPages;
    Words options;  // changed in the source's record
    Lines copied;   // the target's texts afterwards
};

class EmbriskOptionsTest : public EmbriskTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(EmbriskOptionsTest, CopyTheTextsTheyChooseToThePagesTheySay) {
    const OptionsCase& c = GetParam();
    const utwobyte source = Document("source", c.source->pages);
    for (const SourceText& text : c.source->texts) {
        AddText(text.page, text.start, text.end, text.text, text.flags);
    }
    const utwobyte target = Document("target", c.targetPages);
    OpenOver(c.source->record.With(c.options), source, target);
    Copy();
    EXPECT_EQ(Texts(target), c.copied);
}

// Five pages with texts on several pages, one starting past their end, and on single pages, one hidden and
// one past their end; copied, single-page texts keep their pages.
const CopySource kFiltered{5,
                           {{0, 2, 0, u"Header"},
                            {0, 1, 3, u"Footer"},
                            {0, 6, 0, u"After the end"},
                            {1, 1, 1, u"P1"},
                            {2, 2, 2, u"P2"},
                            {3, 3, 3, u"H3", kHidden},
                            {4, 4, 4, u"P4"},
                            {6, 6, 6, u"P6"}},
                           Defaults().With({{kToTargetPage, 0}})};

OptionsCase Filtered(const char* label, const Words& options, const Lines& copied) {
    return {label, &kFiltered, 6, options, copied};
}

INSTANTIATE_TEST_SUITE_P(
    Filters, EmbriskOptionsTest,
    ::testing::Values(
        Filtered("MultiPageTextsOnly", {{kCopyMulti, 1}, {kCopySingle, 0}},
                 {"0: 2-0 Header", "0: 1-3 Footer"}),
        Filtered("SinglePageTextsFromPage2On", {}, {"2: 2-2 P2", "3: 3-3 H3 hidden", "4: 4-4 P4"}),
        Filtered("SinglePageTextsOfPages2To3", {{kLastPage, 3}}, {"2: 2-2 P2", "3: 3-3 H3 hidden"}),
        Filtered("HiddenTextsSkipped", {{kLastPage, 3}, {kSkipHidden, 1}}, {"2: 2-2 P2"}),
        Filtered("ALastPageBelowTheFirstIsNone", {{kFirstPage, 3}, {kLastPage, 1}},
                 {"3: 3-3 H3 hidden", "4: 4-4 P4"}),
        Filtered("EverythingButHidden", {{kCopyMulti, 1}, {kFirstPage, 1}, {kSkipHidden, 1}},
                 {"0: 2-0 Header", "0: 1-3 Footer", "1: 1-1 P1", "2: 2-2 P2", "4: 4-4 P4"}),
        Filtered("Nothing", {{kCopySingle, 0}}, {})),
    CaseLabel);

// Nine pages with a text from page 3 on and two on single pages; every text is copied, single-page ones to
// the target's last page.
const CopySource kPlaced{9,
                         {{0, 3, 0, u"From 3"}, {4, 4, 4, u"P4"}, {9, 9, 9, u"P9"}},
                         Defaults().With({{kCopyMulti, 1}, {kFirstPage, 1}})};

OptionsCase Placed(const char* label, twobyte targetPages, const Words& options, const Lines& copied) {
    return {label, &kPlaced, targetPages, options, copied};
}

INSTANTIATE_TEST_SUITE_P(
    TargetPages, EmbriskOptionsTest,
    ::testing::Values(
        Placed("BeyondTheLastPageToTheLastPage", 5, {}, {"0: 3-0 From 3", "4: 4-4 P4", "5: 5-5 P9"}),
        Placed("EveryOneToPage2", 5, {{kPutEvery, 1}, {kTargetIsLast, 0}, {kTargetPage, 2}},
               {"0: 3-0 From 3", "2: 2-2 P4", "2: 2-2 P9"}),
        Placed("APageNumberBeyondTheEndIsTheLastPage", 5,
               {{kPutEvery, 1}, {kTargetIsLast, 0}, {kTargetPage, 7}},
               {"0: 3-0 From 3", "5: 5-5 P4", "5: 5-5 P9"}),
        Placed("PageNumber0IsPage1", 5, {{kPutEvery, 1}, {kTargetIsLast, 0}, {kTargetPage, 0}},
               {"0: 3-0 From 3", "1: 1-1 P4", "1: 1-1 P9"}),
        Placed("WithoutATargetPageEachKeepsItsPage", 5, {{kToTargetPage, 0}},
               {"0: 3-0 From 3", "4: 4-4 P4", "9: 9-9 P9"}),
        Placed("ARangeAfterTheEndStartsOnTheLastPage", 2, {}, {"0: 2-0 From 3", "2: 2-2 P4", "2: 2-2 P9"}),
        Placed("ARangeAfterTheEndIsSkippedWithoutATargetPage", 2, {{kToTargetPage, 0}},
               {"4: 4-4 P4", "9: 9-9 P9"})),
    CaseLabel);

}  // namespace
}  // namespace embrisk_test
