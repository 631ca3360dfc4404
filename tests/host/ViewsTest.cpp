/*
 * Checks that each linked part keeps its own copy of the page records while other records stay
 * shared by every view. It also checks that layout, a cancelled edit, change tracking and score
 * files keep those views apart. ViewsTest's SetUp builds a two-page score, defines parts 1 and 3
 * and lays it out, so every test starts with laid-out pages in each view. FX_SetCurrentPartID
 * picks the view that later Load and Save calls go through, with 0 for the score itself. A second
 * suite opens a committed example and expects saving it to reproduce the file byte for byte.
 */
#include <cstddef>
#include <string>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSimChanges.h"
#include "RecordTestHelpers.h"
#include "ScoreFileHelpers.h"

namespace {

// Byte offsets into a raw EDTPageSpec record, for FieldOf and SetField on the bytes Load returns.
constexpr std::size_t kWidth = offsetof(EDTPageSpec, width);
constexpr std::size_t kFirstSystem = offsetof(EDTPageSpec, firstSystem);

// A score of 16 measures (two pages of two 4-measure systems) with linked parts 1 and 3.
class ViewsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("views", 2, 16);
        // The part definitions must exist before the layout below, so that it has part views to
        // give pages to.
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(1, 0), Bytes(12)));
        ASSERT_TRUE(Save(EDTPartDefinition_TAG, OtherId(3, 0), Bytes(12)));
        ASSERT_TRUE(FXSim_UpdateLayout(document));
    }

    // Goes through whatever part view is current when it is called, so the same page number can
    // give different bytes in each part.
    static Bytes Page(twobyte page) { return Load(EDTPageSpec_TAG, OtherId(static_cast<CMPER>(page), 0)); }

    // Loads, changes and saves back one field; an ASSERT failing here returns only from this
    // helper, and the calling test carries on.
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
    SetPageWidth(2, 3000);
    // Part 1's width sticks, but below neither part 3 nor the score sees it.
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 3000);
    FX_SetCurrentPartID(3, kVersion);
    // Two 4-measure systems per page, so page 2 starts at system 3 in an untouched view.
    EXPECT_EQ(FieldOf<twobyte>(Page(2), kFirstSystem), 3);
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 2448);
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_EQ(FieldOf<fourbyte>(Page(2), kWidth), 2448);
    // With the score current, a third page is absent: the score has only two pages.
    EXPECT_FALSE(Exists(EDTPageSpec_TAG, OtherId(3, 0)));
}

TEST_F(ViewsTest, SharedRecordsAreTheSameInEveryView) {
    FX_SetCurrentPartID(3, kVersion);
    // Page format prefs saved while part 3 is current are visible from the score, unlike page
    // specs.
    ASSERT_TRUE(Save(EDTPageFormatPrefs_TAG, OtherId(1, 0), Bytes(48)));
    FX_SetCurrentPartID(0, kVersion);
    EXPECT_TRUE(Exists(EDTPageFormatPrefs_TAG, OtherId(1, 0)));
}

TEST_F(ViewsTest, LeadingBlankPagesOfAPartAreKept) {
    FX_SetCurrentPartID(1, kVersion);
    Bytes first = Page(1);
    Bytes blank = first;
    // A first system of -1 marks the page as blank.
    SetField<twobyte>(blank, kFirstSystem, -1);
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(1, 0), blank));
    // The old pages move up one number so that the blank page comes first, and the layout then
    // runs over them.
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(2, 0), first));
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(3, 0), Page(2)));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    EXPECT_EQ(FieldOf<twobyte>(Page(1), kFirstSystem), -1);
    EXPECT_EQ(FieldOf<twobyte>(Page(2), kFirstSystem), 1);
    EXPECT_EQ(FieldOf<twobyte>(Page(3), kFirstSystem), 3);
    FX_SetCurrentPartID(0, kVersion);
    // The score's page 1 still starts at system 1; only part 1's view got the blank page.
    EXPECT_EQ(FieldOf<twobyte>(Page(1), kFirstSystem), 1);
}

TEST_F(ViewsTest, ViewOfARemovedPartGoes) {
    EDataID id = OtherId(3, 0);
    ASSERT_TRUE(FX_DeleteEData(EDTPartDefinition_TAG, &id, kVersion));
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    const std::string dump = FXSim_DumpDocument(document);
    EXPECT_NE(dump.find("part 1 'SOPS'"), std::string::npos) << dump;
    // Deleting part 3's definition and laying out again drops its view from the dump, while part 1
    // stays.
    EXPECT_EQ(dump.find("part 3 "), std::string::npos);
}

TEST_F(ViewsTest, PartListWrapsWhenAsked) {
    // Without wrapping, asking for the part after the last one (3) gives -1.
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), -1);
    FXSim_SetPartListWraps(1);
    EXPECT_EQ(FX_GetNextPartID(3, kVersion), 1);
    // From 0 the first part comes back, and from 1 the next defined part, 3.
    EXPECT_EQ(FX_GetNextPartID(0, kVersion), 1);
    EXPECT_EQ(FX_GetNextPartID(1, kVersion), 3);
    FXSim_Reset();
    FXSim_NewDocument("again", 1, 1);
    // The new document defines no linked parts, so even from 0 there is none.
    EXPECT_EQ(FX_GetNextPartID(0, kVersion), -1);
}

TEST_F(ViewsTest, CancelledEditRestoresEveryView) {
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_TRUE(FX_StartFinaleEdit("pages", kVersion));
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(1, 2000);
    FX_SetCurrentPartID(0, kVersion);
    // The dump shows part 3's change, so the equality after cancelling proves part views are
    // restored too.
    ASSERT_NE(FXSim_DumpDocument(document), before);
    FX_CancelFinaleEdit(kVersion);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(ViewsTest, ChangesNameThePartWhoseViewChanged) {
    ASSERT_TRUE(FXSim_MarkDocument(document));
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(1, 2000);
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    ASSERT_NE(changes, nullptr);
    ASSERT_EQ(changes->recordCount, 1u);
    // The single changed record is reported under the part whose view held it, not under the
    // score.
    EXPECT_EQ(changes->records[0].part, 3);
    EXPECT_EQ(changes->records[0].tag, EDTPageSpec_TAG);
}

TEST_F(ViewsTest, ScoreFileCarriesTheViewsExactly) {
    FX_SetCurrentPartID(3, kVersion);
    SetPageWidth(2, 2000);
    Bytes blank = Page(2);
    SetField<twobyte>(blank, kFirstSystem, -1);
    // Part 3 gets a blank third page, so the file must carry a page that the score does not have.
    ASSERT_TRUE(Save(EDTPageSpec_TAG, OtherId(3, 0), blank));
    const TempFolder folder;
    const std::string file = folder.File("views.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    EXPECT_NE(ReadText(file).find("\"views\":"), std::string::npos) << ReadText(file);
    const utwobyte opened = FXSim_OpenScore(file.c_str());
    ASSERT_NE(opened, 0) << FXSim_LastError();
    // Equal dumps mean the part views came back exactly as saved.
    EXPECT_EQ(std::string(FXSim_DumpDocument(opened)), std::string(FXSim_DumpDocument(document)));
}

TEST_F(ViewsTest, ScoreFileWithoutChangedViewsHasNoViews) {
    const TempFolder folder;
    const std::string file = folder.File("plain.json");
    ASSERT_TRUE(FXSim_SaveScore(document, file.c_str()));
    // Views equal to the layout's own are left out of the file, and opening it still rebuilds
    // them.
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
    // Ten characters cover `{"part": 3`, so the replacement leaves the `, ` that follows
    // untouched.
    text.replace(at, 10, "{\"part\": 2");
    WriteText(file, text);
    EXPECT_EQ(FXSim_OpenScore(file.c_str()), 0);
    // The open is refused and the error names the undefined part.
    EXPECT_NE(std::string(FXSim_LastError()).find("no part 2"), std::string::npos) << FXSim_LastError();
}

TEST_F(ViewsTest, ControlsSetTheViewAndPageShown) {
    // Part 2 has no definition, so it cannot be the current view.
    EXPECT_FALSE(FXSim_SetCurrentView(document, 2));
    ASSERT_TRUE(FXSim_SetCurrentView(document, 3));
    EXPECT_EQ(FX_GetCurrentPartID(kVersion), 3);
    ASSERT_TRUE(FXSim_SetPageShown(document, 2));
    // Page 0 is refused; the dump then reports page 2 shown for part 3.
    EXPECT_FALSE(FXSim_SetPageShown(document, 0));
    EXPECT_NE(std::string(FXSim_DumpDocument(document)).find("page 2 part 3"), std::string::npos);
    const utwobyte other = FXSim_NewDocument("other", 1, 1);
    // A new document becomes the current one, and switching back needs FXSim_SetCurrentDocument.
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), other);
    ASSERT_TRUE(FXSim_SetCurrentDocument(document));
    EXPECT_EQ(FX_GetCurrentViriziDocument(kVersion), document);
    // An unknown document number is refused.
    EXPECT_FALSE(FXSim_SetCurrentDocument(99));
}

}  // namespace

namespace {

// The example of pages and a linked part opens as the engine saves it, its views and page texts included.
TEST(PagesExampleTest, OpensAndSavesIdentically) {
    // Clears the fixture-free engine so the example is the only document.
    FXSim_Reset();
    const std::string committed = std::string(FX_EXAMPLES_DIR) + "/sonatina-pages.json";
    const utwobyte document = FXSim_OpenScore(committed.c_str());
    ASSERT_NE(document, 0) << FXSim_LastError();
    FX_SetCurrentPartID(1, kVersion);
    // Part 1's first page is blank in the example.
    EXPECT_EQ(FieldOf<twobyte>(Load(EDTPageSpec_TAG, OtherId(1, 0)), offsetof(EDTPageSpec, firstSystem)), -1);
    EXPECT_TRUE(Exists(EDTPageSpec_TAG, OtherId(4, 0)));
    EXPECT_EQ(std::u16string(FX_GetPartName(1, kVersion)), u"Flute");
    const TempFolder folder;
    const std::string saved = folder.File("saved.json");
    ASSERT_TRUE(FXSim_SaveScore(document, saved.c_str()));
    // Byte-for-byte equality with the committed file, so every view and page text must round-trip
    // unchanged.
    EXPECT_EQ(ReadText(saved), ReadText(committed));
}

}  // namespace
