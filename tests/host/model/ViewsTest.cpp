/*
 * Checks how the engine keeps a separate view of the document for each linked part. Page specs and
 * the hidden flag of page texts are kept per view, while other records, such as page format prefs,
 * are shared by every view. The current part id chosen with FX_SetCurrentPartID decides which view
 * loads and saves read and write. The cases cover cancelled edits, change tracking, score files
 * (with a "views" section written only when a view differs), damaged files, the FXSim view, page
 * and document controls, and the stored example file, which must open and save back to the same
 * text.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSimChanges.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

using case_names::PrintTo;

// Byte offsets read and written with FieldOf and SetField on raw page-spec bytes.
constexpr std::size_t kWidth = offsetof(EDTPageSpec, width);
constexpr std::size_t kFirstSystem = offsetof(EDTPageSpec, firstSystem);

// A score of 16 measures (two pages of two 4-measure systems) with linked parts 1 and 3.
class ViewsTest : public EngineTest {
protected:
    // The layout update builds the page specs that Page and SetPageWidth read, in the score and in
    // parts 1 and 3.
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("views", 2, 16);
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), Bytes(12)));
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(3, 0), Bytes(12)));
        ASSERT_TRUE(FXSim_UpdateLayout(document));
    }

    // Reads through whatever view is current, and gives empty bytes when that view has no such
    // page.
    static Bytes Page(twobyte page) { return Load(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(page), 0)); }

    // Reads the whole record, changes the width and saves it back in the current view.
    static void SetPageWidth(twobyte page, fourbyte width) {
        Bytes bytes = Page(page);
        ASSERT_FALSE(bytes.empty());
        SetField<fourbyte>(bytes, kWidth, width);
        ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(page), 0), bytes));
    }

    utwobyte document = 0;
};

TEST_F(ViewsTest, EveryPartHasItsOwnPages) {
    FX_SetCurrentPartID(1, kVersion);
    // The width written in part 1 stays there, and part 3 and the score keep 2448. Part 3's page 2
    // starts at system 3.
    SetPageWidth(2, 3000);
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 3000);
    FX_SetCurrentPartID(3, kVersion);
    EXPECT_EQ(FieldOf<twobyte>(Page(2), kFirstSystem), 3);
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 2448);
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 2448);
    // Asked in the score view, which has only two pages, so there is no page 3.
    EXPECT_FALSE(Exists(EDTPageSpec_TAG, OtherId(3, 0)));
}

TEST_F(ViewsTest, SharedRecordsAreTheSameInEveryView) {
    FX_SetCurrentPartID(3, kVersion);
    ASSERT_TRUE(Save(EDTPageFormatPrefs_TAG, OtherId(1, 0), Bytes(48)));
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_TRUE(Exists(EDTPageFormatPrefs_TAG, OtherId(1, 0)));
}

TEST_F(ViewsTest, LeadingBlankPagesOfAPartAreKept) {
    FX_SetCurrentPartID(1, kVersion);
    // The pages are shifted down by one: page 1 becomes blank (first system -1), and pages 2 and 3
    // take the old pages 1 and 2.
    Bytes first = Page(1);
    Bytes blank = first;
    SetField<twobyte>(blank, kFirstSystem, -1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), blank));
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(2, 0), first));
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(3, 0), Page(2)));
    // After the layout update the part keeps its leading blank page and the shifted first systems
    // 1 and 3. The score's page 1 still starts at system 1.
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    EXPECT_EQ(FieldOf<twobyte>(Page(1), kFirstSystem), -1);
    EXPECT_EQ(FieldOf<twobyte>(Page(2), kFirstSystem), 1);
    EXPECT_EQ(FieldOf<twobyte>(Page(3), kFirstSystem), 3);
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FieldOf<twobyte>(Page(1), kFirstSystem), 1);
}

TEST_F(ViewsTest, ViewOfARemovedPartGoes) {
    EDataID id = OtherId(3, 0);
    // Deleting part 3's definition, followed by a layout update, drops its view from the dump
    // while part 1's entry stays.
    ASSERT_TRUE(FX_DeleteEData(EDTPartDefinition_TAG, &id, kVersion));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    const std::string dump = FXSim_DumpDocument(document);
    EXPECT_NE(dump.find("part 1 'SOPS'"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("part 3 "), std::string::npos);
}

TEST_F(ViewsTest, PartListWrapsAsOftenAsAsked) {
    // With no wraps allowed, the last part gives -1. With two wraps, 3 → 1 uses the first wrap, 0
    // → 1 and 1 → 3 step normally, 3 → 1 uses the second wrap, and the next 3 gives -1.
    // FXSim_Reset and a new document go back to no wraps.
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), -1);
    FXSim_SetPartListWraps(2);
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), 1);
    EXPECT_EQ(FX_GetNextPartID(0, kVersion), 1);
    EXPECT_EQ(FX_GetNextPartID(1, kVersion), 3);
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), 1);
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), -1);
    FXSim_Reset();
    FXSim_NewDocument("again", 1, 1);
    EXPECT_EQ(FX_GetNextPartID(0, kVersion), -1);
}

TEST_F(ViewsTest, CancelledEditRestoresEveryView) {
    const std::string before = FXSim_DumpDocument(document);
    // A page width changed in part 3's view inside the edit is undone by the cancel, even though
    // the edit was left in the score view.
    ASSERT_TRUE(FX_StartFinaleEdit("pages", kVersion));
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(1, 2000);
    FX_SetCurrentPartID(0, kVersion);
    ASSERT_NE(FXSim_DumpDocument(document), before);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(ViewsTest, ChangesNameThePartWhoseViewChanged) {
    // Exactly one change is recorded since the mark, and it carries part 3 and the page-spec tag,
    // not the score.
    ASSERT_TRUE(FXSim_MarkDocument(document));
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(1, 2000);
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    ASSERT_NE(changes, nullptr);
    ASSERT_EQ(changes->recordCount, 1u);
    EXPECT_EQ(changes->records[0].part, 3);
    EXPECT_EQ(changes->records[0].tag, EDTPageSpec_TAG);
}

TEST_F(ViewsTest, ScoreFileCarriesTheViewsExactly) {
    FX_SetCurrentPartID(3, kVersion);
    // Both a changed width and a blank page 3 exist only in part 3, so the file needs a "views"
    // section. Reopening must rebuild the same dump.
    SetPageWidth(2, 2000);
    Bytes blank = Page(2);
    SetField<twobyte>(blank, kFirstSystem, -1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(3, 0), blank));
    const TempFolder folder;
    const std::string file = folder.File("views.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    EXPECT_NE(ReadText(file).find("\"views\":"), std::string::npos) << ReadText(file);
    const utwobyte opened = FXSim_OpenScore(file.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
}

// With no view differing from the score, the saved file has no "views" key and still reopens to
// the same dump.
TEST_F(ViewsTest, ScoreFileWithoutChangedViewsHasNoViews) {
    const TempFolder folder;
    const std::string file = folder.File("plain.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    EXPECT_EQ(ReadText(file).find("\"views\":"), std::string::npos) << ReadText(file);
    const utwobyte opened = FXSim_OpenScore(file.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
}

TEST_F(ViewsTest, ScoreFileRefusesAViewOfAnUndefinedPart) {
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(2, 2000);
    const TempFolder folder;
    const std::string file = folder.File("views.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    std::string text = ReadText(file);
    // The view's part, not the part definition's ("parts": [..., {"part": 3}]).
    const auto at = text.find("{\"part\": 3, ");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 10, "{\"part\": 2");
    WriteText(file, text);
    EXPECT_EQ(FXSim_OpenScore(file.c_str()), 0);
    EXPECT_NE(std::string(FXSim_LastError()).find("no part 2"), std::string::npos) << FXSim_LastError();
}

// ---- A page text's hidden flag, kept per view ----

constexpr std::size_t kTextFlags = offsetof(EDTPageText, flags);
constexpr std::size_t kTextXOffset = offsetof(EDTPageText, xOffset);
// The flags bit that Hidden tests and SetHidden sets or clears.
constexpr utwobyte kHidden = 0x0080;

// Every helper switches to the view it needs and back to the score (0) before returning, so
// callers always stay in the score view.
class PageTextViewsTest : public ViewsTest {
protected:
    // The page text at page and inci as the view reads it.
    static Bytes Text(twobyte view, CMPER page, twobyte inci) {
        FX_SetCurrentPartID(view, kVersion);
        Bytes bytes = Load(EDTPageText_TAG, OtherId(page, inci));
        FX_SetCurrentPartID(0, kVersion);
        return bytes;
    }
    static bool Hidden(twobyte view, CMPER page, twobyte inci) {
        const Bytes bytes = Text(view, page, inci);
        EXPECT_EQ(bytes.size(), sizeof(EDTPageText)) << "view " << view;
        // Checks the size first, so flags are never read from a short or missing record.
        return bytes.size() == sizeof(EDTPageText) && (FieldOf<utwobyte>(bytes, kTextFlags) & kHidden) != 0;
    }
    // The flags of the page text at page and inci in the score and parts 1 and 3, hidden or not.
    static std::vector<bool> HiddenIn(CMPER page, twobyte inci) {
        return {Hidden(0, page, inci), Hidden(1, page, inci), Hidden(3, page, inci)};
    }
    // Reads the page text through the view, sets or clears its hidden flag and saves it through the view.
    static void SetHidden(twobyte view, CMPER page, twobyte inci, bool hidden) {
        Bytes bytes = Text(view, page, inci);
        ASSERT_EQ(bytes.size(), sizeof(EDTPageText));
        const auto flags = FieldOf<utwobyte>(bytes, kTextFlags);
        SetField<utwobyte>(bytes, kTextFlags,
                           static_cast<utwobyte>(hidden ? flags | kHidden : flags & ~kHidden));
        FX_SetCurrentPartID(view, kVersion);
        EXPECT_TRUE(Save(EDTPageText_TAG, OtherId(page, inci), bytes));
        FX_SetCurrentPartID(0, kVersion);
    }
    static Bytes NewText(twobyte block, bool hidden) {
        Bytes bytes(sizeof(EDTPageText));
        SetField<twobyte>(bytes, offsetof(EDTPageText, textNumber), block);
        SetField<utwobyte>(bytes, kTextFlags, hidden ? kHidden : 0);
        return bytes;
    }
    // Creates the record through FX_CreateEData in the given view, so the record is a new instance
    // at that page and inci, not an overwrite.
    static void Create(twobyte view, CMPER page, twobyte inci, twobyte block, bool hidden) {
        FX_SetCurrentPartID(view, kVersion);
        EDataID id = OtherId(page, inci);
        const Bytes bytes = NewText(block, hidden);
        EXPECT_TRUE(FX_CreateEData(EDTPageText_TAG, &id, bytes.data(), static_cast<ufourbyte>(bytes.size()),
                                   EDTPageText_VERSION));
        FX_SetCurrentPartID(0, kVersion);
    }
    // Reads the text number in the score view, which tells which text now sits at an inci after
    // instances move.
    static twobyte Block(CMPER page, twobyte inci) {
        return FieldOf<twobyte>(Text(0, page, inci), offsetof(EDTPageText, textNumber));
    }
};

using HiddenByView = std::vector<bool>;  // the score, part 1, part 3

// Each view shows or hides the text by its own flag: a save changes the flag of the view it is made in
// alone, and the record's other fields in every view.
TEST_F(PageTextViewsTest, ASaveChangesTheHiddenFlagOfItsOwnViewAlone) {
    Create(0, 1, 0, 7, false);
    SetHidden(1, 1, 0, true);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{false, true, false}));
    SetHidden(0, 1, 0, true);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{true, true, false}));
    SetHidden(1, 1, 0, false);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{true, false, false}));
    // The bytes come from part 3, where the text is not hidden. Saving them moves the text in
    // every view, yet the score's own hidden flag stays set.
    Bytes moved = Text(3, 1, 0);
    SetField<twobyte>(moved, kTextXOffset, 36);
    FX_SetCurrentPartID(3, kVersion);
    ASSERT_TRUE(Save(EDTPageText_TAG, OtherId(1, 0), moved));
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FieldOf<twobyte>(Text(0, 1, 0), kTextXOffset), 36);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{true, false, false}));
}

// A new text has the flag it is created with in every view, whichever view creates it.
TEST_F(PageTextViewsTest, ANewTextHasItsFlagInEveryView) {
    // The text is created hidden in part 3 and comes out hidden in all three views. The second
    // text is created shown in part 1 and is shown everywhere.
    Create(3, 1, 0, 7, true);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{true, true, true}));
    Create(1, 2, 0, 8, false);
    EXPECT_EQ(HiddenIn(2, 0), (HiddenByView{false, false, false}));
}

// A part's flags go with their texts when a text before them on the page is deleted or one is created
// before them.
TEST_F(PageTextViewsTest, APartsFlagsFollowTheirTextsWhenInstancesMove) {
    // Texts 10, 11 and 12 sit at incis 0, 1 and 2. Part 1 hides text 12 and part 3 hides text 10.
    for (twobyte inci = 0; inci < 3; ++inci) {
        Create(0, 0, inci, static_cast<twobyte>(10 + inci), false);
    }
    SetHidden(1, 0, 2, true);
    SetHidden(3, 0, 0, true);
    EDataID first = OtherId(0, 0);
    // Deleting inci 0 removes text 10, and part 3's flag goes with it. Text 12 moves to inci 1,
    // still hidden in part 1.
    ASSERT_TRUE(FX_DeleteEData(EDTPageText_TAG, &first, kVersion));
    EXPECT_EQ(Block(0, 1), 12);
    EXPECT_EQ(HiddenIn(0, 0), (HiddenByView{false, false, false}));
    EXPECT_EQ(HiddenIn(0, 1), (HiddenByView{false, true, false}));
    // Creating text 13 at inci 0 pushes text 12 to inci 2, and part 1's flag moves with it.
    Create(0, 0, 0, 13, false);
    EXPECT_EQ(Block(0, 2), 12);
    EXPECT_EQ(HiddenIn(0, 1), (HiddenByView{false, false, false}));
    EXPECT_EQ(HiddenIn(0, 2), (HiddenByView{false, true, false}));
}

TEST_F(PageTextViewsTest, ACancelledEditRestoresEveryViewsFlag) {
    Create(0, 1, 0, 7, false);
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_TRUE(FX_StartFinaleEdit("hide", kVersion));
    // Only part 3's flag changes inside the edit, and the cancel must clear it again.
    SetHidden(3, 1, 0, true);
    ASSERT_NE(FXSim_DumpDocument(document), before);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{false, false, false}));
}

// A score file lists, for each part, the texts it hides and shows where the score does not, and reads them
// back to the same flags.
TEST_F(PageTextViewsTest, AScoreFileCarriesEachViewsFlags) {
    Create(0, 1, 0, 7, false);
    Create(0, 0, 0, 8, true);
    Create(0, 0, 1, 9, false);
    // The score hides text 0/0. Part 1 hides 1/0, listed as [1], since a bare number means inci 0.
    // Part 3 shows 0/0, listed as [0] under shownPageTexts, and hides 0/1, listed as the pair [0,
    // 1].
    SetHidden(1, 1, 0, true);
    SetHidden(3, 0, 0, false);
    SetHidden(3, 0, 1, true);
    const TempFolder folder;
    const std::string file = folder.File("hides.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    const std::string text = ReadText(file);
    EXPECT_NE(text.find(R"({"part": 1, "hiddenPageTexts": [1]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"part": 3, "hiddenPageTexts": [[0, 1]], "shownPageTexts": [0]})"),
              std::string::npos)
        << text;
    const utwobyte opened = FXSim_OpenScore(file.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
    EXPECT_EQ(HiddenIn(1, 0), (HiddenByView{false, true, false}));
    EXPECT_EQ(HiddenIn(0, 0), (HiddenByView{true, true, false}));
    EXPECT_EQ(HiddenIn(0, 1), (HiddenByView{false, false, true}));
}

struct HidesDamageCase {
    const char* label;
    const char* view;
    const char* error;
};

class PageTextHidesDamageTest : public EngineTestWithParam<HidesDamageCase> {};

TEST_P(PageTextHidesDamageTest, IsRefusedWithItsPlaceNamed) {
    const TempFolder folder;
    const std::string file = folder.File("hides.json");
    // A minimal file with one staff, four measures, part 1 and a single page text on page 1. The
    // error must be the file path followed by the place in the JSON that is wrong.
    WriteText(file, std::string(R"({"format": "fxscore", "version": 2, "name": "x", "base": {"staves": 1, )"
                                R"("measures": 4}, "parts": [{"part": 1}], "pageTexts": [{"page": 1}], )"
                                R"("views": [)") +
                        GetParam().view + "]}");
    EXPECT_EQ(FXSim_OpenScore(file.c_str()), 0);
    EXPECT_EQ(std::string(FXSim_LastError()), file + ": " + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PageTextHidesDamageTest,
    ::testing::Values(
        HidesDamageCase{"NoSuchText", R"({"part": 1, "hiddenPageTexts": [[1, 1]]})",
                        "views[0].hiddenPageTexts[0]: no page text 1 1 is in the document"},
        HidesDamageCase{"ListedTwice", R"({"part": 1, "hiddenPageTexts": [1], "shownPageTexts": [1]})",
                        "views[0].shownPageTexts[0]: page text 1 0 is listed twice"},
        HidesDamageCase{"NotAnId", R"({"part": 1, "shownPageTexts": [[1, 0, 0]]})",
                        "views[0].shownPageTexts[0]: expected a number or an array of 2 numbers"}),
    CaseLabel);

TEST_F(ViewsTest, ControlsSetTheViewAndPageShown) {
    // View 2 is refused because no part 2 exists, and page 0 is refused. A new document becomes
    // current, and a closed one cannot be made current again.
    EXPECT_FALSE(FXSim_SetCurrentView(document, 2));
    ASSERT_TRUE(FXSim_SetCurrentView(document, 3));
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 3);
    ASSERT_TRUE(FXSim_SetPageShown(document, 2));
    EXPECT_FALSE(FXSim_SetPageShown(document, 0));
    EXPECT_NE(std::string(FXSim_DumpDocument(document)).find("page 2 part 3"), std::string::npos);
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), other);
    ASSERT_TRUE(FXSim_SetCurrentDocument(document));
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), document);
    const utwobyte closed = FXSim_NewDocument("closed", 1, 1);
    ASSERT_TRUE(FXSim_CloseDocument(closed));
    EXPECT_FALSE(FXSim_SetCurrentDocument(closed));
}

}  // namespace

namespace {

// The example of pages and a linked part opens as the engine saves it, its views and page texts included.
TEST(PagesExampleTest, OpensAndSavesIdentically) {
    // Resets first, so only the example's own document is open and the part and page reads come
    // from it.
    FXSim_Reset();
    const std::string committed = std::string(FX_EXAMPLES_DIR) + "/sonatina-pages.json";
    const utwobyte document = FXSim_OpenScore(committed.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    FX_SetCurrentPartID(1, kVersion);
    EXPECT_EQ(FieldOf<twobyte>(Load(EDTPageSpec_TAG, OtherId(1, 0)), offsetof(EDTPageSpec, firstSystem)), -1);
    EXPECT_TRUE(Exists(EDTPageSpec_TAG, OtherId(4, 0)));
    EXPECT_EQ(std::u16string(FX_GetPartName(1, kVersion)), u"Flute");
    const TempFolder folder;
    const std::string saved = folder.File("saved.json");
    ASSERT_TRUE(FXSim_SaveScore(document, saved.c_str()));
    // The saved text must equal the stored example character for character, views and page texts
    // included.
    EXPECT_EQ(ReadText(saved), ReadText(committed));
}

}  // namespace
