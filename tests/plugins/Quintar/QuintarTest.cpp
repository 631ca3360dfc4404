// Quintar run through its bundle: its window (dialog 21300), its settings record, and the pages and page
// texts a Go leaves in the document.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "SavedSettingsFixture.h"
#include "ScriptedDialogs.h"
#include "WindowBundleTest.h"

namespace {

using case_names::PrintTo;
using dialogscript::Click;
using dialogscript::Type;

constexpr twobyte kWindow = 21300;
// The engine's layout: 8 measures a page.
constexpr twobyte kMeasuresPerPage = 8;

using QuintarBundle = WindowPlugIn<"Quintar", kWindow, "QLCF21300 Quintar", 12>;
using Record = QuintarBundle::Record;

// Word 0 is 12, the record length given to WindowPlugIn. Words 6 and 8 stay zero. A 10-byte Store
// of this record leaves out word 10, the orphans word.
Record MakeRecord(twobyte count, twobyte multipleOf4, twobyte deleteOrphans) {
    Record record{};
    record.Word(0) = 12;
    record.Word(2) = count;
    record.Word(4) = multipleOf4;
    record.Word(10) = deleteOrphans;
    return record;
}

class QuintarTest : public WindowBundleTest<QuintarBundle> {
protected:
    // The window opens over a five-page document, 40 measures at 8 a page, so pages added to it
    // are numbered from 6.
    utwobyte WindowDocument() override { return Pages(5); }

    // A current document of pages pages of music.
    static utwobyte Pages(twobyte pages) {
        // Pages(3), for example, is a two-staff document of 24 measures, which the engine lays out
        // on pages 1 to 3.
        return FXSim_NewDocument("pages", 2, static_cast<twobyte>(pages * kMeasuresPerPage));
    }

    // For a missing page the expectation fails and the zeroed spec comes back.
    static EDTPageSpec Page(CMPER number) {
        EDTPageSpec page{};
        EDataID id{};
        id.other.cmper1 = number;
        ufourbyte size = sizeof page;
        EXPECT_TRUE(FX_LoadEData(EDTPageSpec_TAG, &id, &page, &size, EDTPageSpec_VERSION));
        return page;
    }
    static bool PageExists(CMPER number) {
        EDataID id{};
        id.other.cmper1 = number;
        // A null buffer with size 0 only asks whether the record exists, without reading it.
        ufourbyte size = 0;
        return FX_LoadEData(EDTPageSpec_TAG, &id, nullptr, &size, EDTPageSpec_VERSION) != 0;
    }
    // Page 1's spec is copied so every other field is a working page, and only firstSystem
    // changes. The tests give -1, the value an added blank page has.
    static void PutPage(CMPER number, twobyte firstSystem) {
        EDTPageSpec page = Page(1);
        page.firstSystem = firstSystem;
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_TRUE(FX_SaveEData(EDTPageSpec_TAG, &id, &page, sizeof page, EDTPageSpec_VERSION));
    }
    // A page text under page (0: a range), numbered by its text block.
    static void PutText(CMPER page, twobyte inci, twobyte text, twobyte start, twobyte end) {
        EDTPageText record{};
        record.textNumber = text;
        record.startPage = start;
        record.endPage = end;
        EDataID id{};
        id.other.cmper1 = page;
        id.other.inci = inci;
        ASSERT_TRUE(FX_SaveEData(EDTPageText_TAG, &id, &record, sizeof record, EDTPageText_VERSION));
    }
    static EDTPageText Text(CMPER page, twobyte inci) {
        EDTPageText record{};
        EDataID id{};
        id.other.cmper1 = page;
        id.other.inci = inci;
        ufourbyte size = sizeof record;
        // An absent text gets textNumber -1, which the tests read as a deleted text. Its other
        // fields stay zero.
        if (!FX_LoadEData(EDTPageText_TAG, &id, &record, &size, EDTPageText_VERSION)) {
            record.textNumber = -1;
        }
        return record;
    }
    void Go() {
        Click(kWindow, 1);
        Play();
    }
};

// The defaults shown are item 3 off, item 6 on and item 7 disabled. The stored record matches:
// count 1 in word 2 and delete orphans in word 10. Five pages plus one gives page 6 and nothing
// more.
TEST_F(QuintarTest, WithNothingStoredTheWindowAddsOnePageAfterDeletingOrphans) {
    OpenWindowOverDocument();
    EXPECT_EQ(Value(3), 0);
    EXPECT_EQ(Value(6), 1);
    EXPECT_FALSE(Enabled(7));
    Go();
    EXPECT_TRUE(PageExists(6));
    EXPECT_FALSE(PageExists(7));
    EXPECT_EQ(Page(6).firstSystem, -1);
    CloseWindow();
    ExpectStoredWords({{0, 12}, {2, 1}, {4, 0}, {6, 0}, {8, 0}, {10, 1}});
}

TEST_F(QuintarTest, AStoredRecordWithoutTheOrphansWordDeletesOrphans) {
    // Only words 0 to 8 are stored, so the missing word 10 still leaves item 6 on.
    Store(MakeRecord(2, 0, 0), 10);
    OpenWindowOverDocument();
    EXPECT_EQ(Value(6), 1);
}

// A count of 3 on five pages adds pages 6, 7 and 8. The count appears in the name of the one undo
// step.
TEST_F(QuintarTest, AddsTheCountInOneUndoStepThatUndoesExactly) {
    Store(MakeRecord(3, 0, 1));
    const utwobyte document = OpenWindowOverDocument();
    const std::string before = FXSim_DumpDocument(document);
    Go();
    EXPECT_TRUE(PageExists(8));
    EXPECT_FALSE(PageExists(9));
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Add 3 Blank Pages");
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

// Five pages round up to the next multiple of 4, 8, so pages 6 to 8 are added and the count field,
// item 5, is disabled. The second Go finds 8 pages and adds none.
TEST_F(QuintarTest, UpToAMultipleOf4AddsWhatIsMissingOrNothing) {
    Store(MakeRecord(1, 1, 1));
    const utwobyte document = OpenWindowOverDocument();
    EXPECT_FALSE(Enabled(5));
    Go();
    EXPECT_TRUE(PageExists(8));
    EXPECT_FALSE(PageExists(9));
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Quintar");
    Go();
    EXPECT_FALSE(PageExists(9));
}

TEST_F(QuintarTest, RangeTextsEndAtTheOldLastPageAndThoseAfterItGo) {
    Store(MakeRecord(2, 0, 1));
    OpenWindowOverDocument();
    // Page 0 holds range texts, and an end of 0 reaches to the last page.
    PutText(0, 0, 7, 1, 0);  // to the last page
    PutText(0, 1, 8, 6, 0);  // starts after the last page
    PutText(0, 2, 9, 2, 4);
    PutText(0, 3, 10, 3, 9);  // ends beyond the last page
    PutText(3, 0, 11, 3, 3);
    Go();
    // Text 8 started on page 6, past the old last page 5, so it is deleted and the texts after it
    // move down one inci. An open end becomes 5, and text 10's end 9 is cut to 5. The text on page
    // 3 is untouched.
    EXPECT_EQ(Text(0, 0).textNumber, 7);
    EXPECT_EQ(Text(0, 0).endPage, 5);
    EXPECT_EQ(Text(0, 1).textNumber, 9);
    EXPECT_EQ(Text(0, 1).endPage, 4);
    EXPECT_EQ(Text(0, 2).textNumber, 10);
    EXPECT_EQ(Text(0, 2).endPage, 5);
    EXPECT_EQ(Text(0, 3).textNumber, -1);
    EXPECT_EQ(Text(3, 0).textNumber, 11);
}

// After a text is deleted the walk goes on at its place, where the next text now is: texts after the last
// page one right after another all go.
TEST_F(QuintarTest, TextsAfterTheLastPageGoOneAfterAnother) {
    // Texts 7 and 8 both start after page 5 and sit next to each other, so both must go. Text 9
    // moves to inci 0 with its open end set to 5.
    Store(MakeRecord(1, 0, 1));
    OpenWindowOverDocument();
    PutText(0, 0, 7, 6, 0);
    PutText(0, 1, 8, 7, 0);
    PutText(0, 2, 9, 2, 0);
    Go();
    EXPECT_EQ(Text(0, 0).textNumber, 9);
    EXPECT_EQ(Text(0, 0).endPage, 5);
    EXPECT_EQ(Text(0, 1).textNumber, -1);
}

TEST_F(QuintarTest, OrphansGoFirstSoThatTheNewPagesFollowTheLastPage) {
    Store(MakeRecord(1, 0, 1));
    OpenWindowOverDocument();
    // This orphan page 8 goes first, so the one new page is 6 and neither 7 nor 8 is left.
    PutPage(8, -1);
    Go();
    EXPECT_TRUE(PageExists(6));
    EXPECT_FALSE(PageExists(7));
    EXPECT_FALSE(PageExists(8));
}

// With a count of 0 even the open-ended text keeps endPage 0, and the dump stays equal.
TEST_F(QuintarTest, ACountOfZeroAddsNothingAndChangesNoText) {
    Store(MakeRecord(0, 0, 0));
    const utwobyte document = OpenWindowOverDocument();
    PutText(0, 0, 7, 1, 0);
    const std::string before = FXSim_DumpDocument(document);
    Go();
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

TEST_F(QuintarTest, APageThePageFormatCannotSetUpIsNotAddedAndTheErrorIsShown) {
    Store(MakeRecord(2, 0, 1));
    const utwobyte document = OpenWindowOverDocument();
    const std::string before = FXSim_DumpDocument(document);
    // Loading the page format fails for this document, so the run shows the queued alert text
    // instead of adding pages.
    FXSim_FailCall("FX_LoadEData", document, EDTPageFormatPrefs_TAG, 0);
    Click(kWindow, 1);
    FXSim_QueueAlertAnswer(1, 0, "tbool Quintar::AddThePages(CMPER): could not create a 'SOPS' record.");
    Play();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_FALSE(PageExists(6));
    EXPECT_EQ(std::string(FXSim_DumpDocument(document)), before);
}

// "2" is typed into the count field, item 5, and item 8 is clicked. Its setting is stored in word
// 6, so the Go adds pages 6 and 7 and then closes the window.
TEST_F(QuintarTest, TypedCountIsTakenAndCloseAfterGoClosesTheWindow) {
    OpenWindowOverDocument();
    Type(kWindow, 5, "2");
    Click(kWindow, 8);
    Go();
    EXPECT_TRUE(PageExists(7));
    EXPECT_EQ(Window(), nullptr);
    ExpectStoredWords({{2, 2}, {6, 1}});
}

// How Quintar is started: its window's Go, or a saved setting that runs without the window.
enum class QuintarStart { Window, SavedSetting };

void PrintTo(QuintarStart started, std::ostream* os) {
    *os << (started == QuintarStart::Window ? "Window" : "SavedSetting");
}

class QuintarScoreViewTest : public QuintarTest, public ::testing::WithParamInterface<QuintarStart> {};

// Quintar works on the score's pages: started while the window shows a linked part, it adds its page to the
// score and leaves the part's pages as they were.
TEST_P(QuintarScoreViewTest, StartedFromALinkedPartItAddsThePageToTheScore) {
    // Both starts use the same record: one page, with orphans deleted.
    const Record record = MakeRecord(1, 0, 1);
    const utwobyte document = Pages(3);
    EDTPartDefinition definition{};
    EDataID part{};
    part.other.cmper1 = 1;
    // Part 1 is defined so that view 1 shows a linked part, and the run starts from there.
    ASSERT_TRUE(FX_CreateEData(EDTPartDefinition_TAG, &part, &definition, sizeof definition,
                               EDTPartDefinition_VERSION));
    ASSERT_TRUE(FXSim_SetCurrentView(document, 1));
    ASSERT_TRUE(PageExists(3));
    ASSERT_FALSE(PageExists(4));
    if (GetParam() == QuintarStart::Window) {
        Store(record);
        OpenWindow();
        Go();
    } else {
        // A saved setting carries the raw 12-byte record. Invoke(1, 0) runs it, and the window
        // never opens.
        std::vector<unsigned char> bytes(QuintarBundle::kRecordBytes);
        std::memcpy(bytes.data(), record.words.data(), bytes.size());
        StoreSavedSetting(kWindow, 1, {"One More", 0, 1, 1, bytes});
        EXPECT_EQ(m_bundle->Invoke(1, 0), 0);
        EXPECT_EQ(Window(), nullptr);
    }
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
    // Part ID 1 reads the part's pages and 0 the score's, so the one undo step added page 4 to the
    // score only.
    FX_SetCurrentPartID(1, FX_INTERFACE_VERSION);
    EXPECT_FALSE(PageExists(4)) << "the part's pages";
    FX_SetCurrentPartID(0, FX_INTERFACE_VERSION);
    EXPECT_TRUE(PageExists(4)) << "the score's pages";
    EXPECT_EQ(Page(4).firstSystem, -1);
}

INSTANTIATE_TEST_SUITE_P(Starts, QuintarScoreViewTest,
                         ::testing::Values(QuintarStart::Window, QuintarStart::SavedSetting), CaseLabel);

}  // namespace
