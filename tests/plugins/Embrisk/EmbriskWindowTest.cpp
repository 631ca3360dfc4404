// Embrisk's window and settings: the record read by its stored length and written back from the controls,
// the source taken from the current document with its pages, the groups each option enables, and the
// window collapsing to its upper part.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EmbriskTest.h"
#include "platform/Windows.h"

namespace embrisk_test {
namespace {

using case_names::PrintTo;
using dialogscript::Click;
using dialogscript::Type;

// One run of the settings test: how many bytes of the odd record are stored, and the words
// expected in the record the window writes back on closing.
struct StoredCase {
    const char* label;
    std::size_t length;  // bytes stored
    Words expected;
};

// Each StoredCase runs as its own test, labelled by CaseLabel with the case's label.
class EmbriskSettingsTest : public EmbriskTest, public ::testing::WithParamInterface<StoredCase> {};

// A record of odd values stored whole or in part: what is not stored whole takes its default.
TEST_P(EmbriskSettingsTest, FieldsNotStoredTakeTheirDefaults) {
    // Every field differs from its default, so each expected word shows whether it came from the
    // stored bytes or from the defaults.
    const Record odd = Record{}.With({{kSize, 30},
                                      {kCloseAfterGo, 0},
                                      {kAllDocuments, 1},
                                      {kKept1, 7},
                                      {kKept2, 8},
                                      {kCopyMulti, 1},
                                      {kCopySingle, 0},
                                      {kFirstPage, 5},
                                      {kLastPage, 6},
                                      {kToTargetPage, 0},
                                      {kTargetPage, 3},
                                      {kPutEvery, 1},
                                      {kCollapsed, 0},
                                      {kTargetIsLast, 0},
                                      {kSkipHidden, 1}});
    // A length of 0 stores no record at all, so the window opens as for a user who never stored
    // one.
    if (GetParam().length > 0) {
        Store(odd, GetParam().length);
    }
    OpenWindowOverDocument();
    CloseWindow();
    // Closing writes the record back from the controls, so the stored words show what the window
    // took from the record it read.
    ExpectStoredWords(GetParam().expected);
}

// With 11 bytes, offsets 0 to 9 are whole and kCopyMulti at 10 is only half stored, so kCopyMulti
// takes its default 0 instead of the odd 1, while kAllDocuments, kKept1 and kKept2 keep 1, 7 and
// 8. In every case kSize is written back as 30.
INSTANTIATE_TEST_SUITE_P(Lengths, EmbriskSettingsTest,
                         ::testing::Values(StoredCase{"Nothing",
                                                      0,
                                                      {{kSize, 30},
                                                       {kAllDocuments, 0},
                                                       {kKept1, 1},
                                                       {kCopySingle, 1},
                                                       {kFirstPage, 2},
                                                       {kLastPage, 0},
                                                       {kToTargetPage, 1},
                                                       {kTargetIsLast, 1},
                                                       {kSkipHidden, 0}}},
                                           StoredCase{"TenBytesAndAHalfField",
                                                      11,
                                                      {{kSize, 30},
                                                       {kAllDocuments, 1},
                                                       {kKept1, 7},
                                                       {kKept2, 8},
                                                       {kCopyMulti, 0},
                                                       {kCopySingle, 1},
                                                       {kFirstPage, 2},
                                                       {kSkipHidden, 0}}},
                                           StoredCase{"Whole",
                                                      30,
                                                      {{kAllDocuments, 1},
                                                       {kKept1, 7},
                                                       {kCopyMulti, 1},
                                                       {kCopySingle, 0},
                                                       {kFirstPage, 5},
                                                       {kLastPage, 6},
                                                       {kTargetPage, 3},
                                                       {kPutEvery, 1},
                                                       {kTargetIsLast, 0},
                                                       {kSkipHidden, 1}}}),
                         CaseLabel);

TEST_F(EmbriskTest, TheControlsShowTheRecordAndWriteItBack) {
    OpenWindowOverDocument(
        Defaults().With({{kCopyMulti, 1}, {kLastPage, 4}, {kTargetIsLast, 0}, {kTargetPage, 2}}));
    // Items 11 and 13 show the first and last page, 15 and 16 choose between the last page and the
    // page number typed in 17; with kTargetIsLast 0 the page-number choice 16 is on.
    EXPECT_EQ(Value(7), 1);
    EXPECT_EQ(Value(9), 1);
    EXPECT_EQ(Utf8(Text(11)), "2");
    EXPECT_EQ(Utf8(Text(13)), "4");
    EXPECT_EQ(Value(15), 0);
    EXPECT_EQ(Value(16), 1);
    EXPECT_EQ(Utf8(Text(17)), "2");
    // Clicks on 8 and 21 between them set kSkipHidden and kAllDocuments, 15 sets kTargetIsLast,
    // and typing into 13 sets kLastPage to 3.
    Click(kWindow, 8);
    Click(kWindow, 21);
    Click(kWindow, 15);
    Type(kWindow, 13, "3");
    CloseWindow();
    ExpectStoredWords(
        {{kSkipHidden, 1}, {kAllDocuments, 1}, {kTargetIsLast, 1}, {kLastPage, 3}, {kCopyMulti, 1}});
}

// By default kTargetIsLast is on, so 15 starts chosen; typing into 17 moves the choice to 16 once
// Play runs the script.
TEST_F(EmbriskTest, TypingATargetPageChoosesThePageNumber) {
    OpenWindowOverDocument(Defaults());
    EXPECT_EQ(Value(15), 1);
    Type(kWindow, 17, "3");
    Play();
    EXPECT_EQ(Value(16), 1);
    EXPECT_EQ(Value(15), 0);
}

// Item 9 enables items 10 to 13 and item 14 enables items 15 to 18; turning 14 back on brings back
// only its own group.
TEST_F(EmbriskTest, EachCheckBoxEnablesItsGroup) {
    OpenWindowOverDocument(Defaults());
    EXPECT_TRUE(Enabled(11));
    EXPECT_TRUE(Enabled(17));
    Click(kWindow, 9);
    Click(kWindow, 14);
    Play();
    for (const fourbyte item : {10, 11, 12, 13, 15, 16, 17, 18}) {
        EXPECT_FALSE(Enabled(item)) << item;
    }
    Click(kWindow, 14);
    Play();
    EXPECT_TRUE(Enabled(17));
    EXPECT_FALSE(Enabled(11));
}

// rfind with position 0 tests whether the caption in item 6 starts with the document's name.
// Clicking 5 takes the source again from the document current at that moment.
TEST_F(EmbriskTest, TheSourceIsTheDocumentAndViewCurrentAtOpeningOrAtGetSource) {
    const utwobyte source = Document("source", 3);
    const utwobyte target = Document("target", 3);
    OpenOver(Defaults(), source, target);
    EXPECT_EQ(Utf8(Text(6)).rfind("source", 0), 0u);
    EXPECT_TRUE(Enabled(1));
    Click(kWindow, 5);
    Play();
    EXPECT_EQ(Utf8(Text(6)).rfind("target", 0), 0u);
}

// The caption names the linked part the source shows by the text block its definition names; the file's
// page text makes a text block whose number is the part name's raw text's, so a raw text number read as the
// block would name the part "Title".
TEST_F(EmbriskTest, TheSourceCaptionNamesTheLinkedPartShownByItsTextBlock) {
    const std::filesystem::path score =
        std::filesystem::path(::testing::TempDir()) / "embrisk-part-name.json";
    // A one-part score whose only page text is "Title", so the numbering of text blocks and raw
    // texts can differ.
    std::ofstream(score) << R"({"format": "fxscore", "version": 2, "name": "Duo",
        "base": {"staves": 2, "measures": 8}, "staves": [{"staff": 1, "name": "Flute"}],
        "parts": [{"part": 1, "name": "Flute Part"}], "pageTexts": [{"page": 1, "text": "Title"}]})";
    const utwobyte source = FXSim_OpenScore(score.string().c_str());
    ASSERT_NE(source, 0) << FXSim_LastError();
    // View 1 is linked part 1, so the source opened over it shows the part.
    ASSERT_TRUE(FXSim_SetCurrentView(source, 1));
    OpenOver(Defaults(), source, source);
    const std::string caption = Utf8(Text(6));
    // The caption ends with an em dash and the part's name.
    const std::string part = "\u2014Flute Part";
    // Keeps size() - part.size() from wrapping below zero, which would make substr throw.
    ASSERT_GE(caption.size(), part.size()) << caption;
    EXPECT_EQ(caption.substr(caption.size() - part.size()), part) << caption;
}

// With the page view showing page 3 and no selection, the first and last source pages are both 3.
TEST_F(EmbriskTest, TheSourcePagesAreTheSelectedMeasuresPagesOrThePageShown) {
    const utwobyte source = Document("source", 4);
    FXSim_SetPageView(source, 1);
    FXSim_SetPageShown(source, 3);
    OpenOver(Defaults(), source, source);
    EXPECT_EQ(Utf8(Text(11)), "3");
    EXPECT_EQ(Utf8(Text(13)), "3");
    // Measures 9 to 25: pages 2 to 4.
    Select(source, 1, 9, 1, 25);
    // Clicking 5 takes the source again, now from the selection: with kMeasuresPerPage 8, measure
    // 9 lies on page 2 and measure 25 on page 4.
    Click(kWindow, 5);
    Play();
    EXPECT_EQ(Utf8(Text(11)), "2");
    EXPECT_EQ(Utf8(Text(13)), "4");
}

TEST_F(EmbriskTest, WithoutADocumentThereIsNoSourceAndNothingToRun) {
    OpenWindowOverDocument(Defaults());
    EXPECT_TRUE(Enabled(5));
    // Closes the current document, which is the one the window was opened over.
    ASSERT_TRUE(FXSim_CloseDocument(FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION)));
    // Time passes so the window can update after the document closed; the caption then empties,
    // and Copy (1), Delete (3) and item 5 are disabled.
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Utf8(Text(6)), "");
    for (const fourbyte item : {1, 3, 5}) {
        EXPECT_FALSE(Enabled(item)) << item;
    }
}

// Item 4 toggles the lower part and its own label; collapsing keeps the width, and the state is
// stored as kCollapsed and restored on the next opening.
TEST_F(EmbriskTest, TheWindowCollapsesToItsUpperPartAndRemembersIt) {
    OpenWindowOverDocument(Defaults());
    const auto full = platform::windows::contentHeight(Window());
    const auto width = platform::windows::contentWidth(Window());
    EXPECT_EQ(Utf8(Text(4)), "Fewer Options");
    Click(kWindow, 4);
    Play();
    EXPECT_LT(platform::windows::contentHeight(Window()), full);
    EXPECT_EQ(platform::windows::contentWidth(Window()), width);
    EXPECT_EQ(Utf8(Text(4)), "More Options");
    CloseWindow();
    ExpectStoredWords({{kCollapsed, 1}});
    OpenWindow();
    EXPECT_LT(platform::windows::contentHeight(Window()), full);
    Click(kWindow, 4);
    Play();
    EXPECT_EQ(platform::windows::contentHeight(Window()), full);
}

TEST_F(EmbriskTest, ASavedSettingKeepsTheOptionsAndOpensTheWindowWithThem) {
    constexpr twobyte kSaveSettings = 20003;
    OpenWindowOverDocument(Defaults());
    // Item 7 is turned on so the saved setting can be told from the defaults when it is opened
    // later.
    Click(kWindow, 7);
    Click(kWindow, 22);
    Type(kSaveSettings, 7, "Titles");
    Click(kSaveSettings, 1);
    // Answers the question dialog that follows the save with its item 1.
    Click(kQuestion, 1);
    dialogscript::CloseBox(kWindow);
    Play();

    // The bundle is dropped and started again, so the saved setting is seen only through the menu
    // items the new bundle lists.
    m_bundle.reset();
    m_bundle = Start("Embrisk");
    ASSERT_NE(m_bundle, nullptr);
    const auto items = m_bundle->Enumerate();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[1].menuText), "Titles...");
    // Invoking the second menu item, "Titles...", opens the window with the saved options, item 7
    // still on.
    ASSERT_EQ(m_bundle->Invoke(1, 0), 0);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Value(7), 1);
}

}  // namespace
}  // namespace embrisk_test
