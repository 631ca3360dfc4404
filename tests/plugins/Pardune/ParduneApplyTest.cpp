// Go in Pardune's window: the current document, every open document or every linked part, as the
// all-documents and all-parts options and the selection decide.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "ParduneTest.h"
#include "SavedSettingsFixture.h"

namespace pardune_test {
namespace {

// Helpers read the simulator's "edit" and "massedit" logs and write the two options into the
// stored record; the tests clear the logs just before clicking Go so that only the run's entries
// count.
class ParduneApplyTest : public ParduneTest {
protected:
    // The documents that got an edit, in order.
    static std::vector<int> EditedDocuments() {
        // Each "edit" line starting with "start " yields the number after that six-character
        // prefix: "start 3 Quick" gives 3, since stoi stops at the space.
        std::vector<int> documents;
        for (std::size_t i = 0; i < FXSim_LogCount("edit"); ++i) {
            const std::string line = FXSim_LogLine("edit", i);
            if (line.rfind("start ", 0) == 0) {
                documents.push_back(std::stoi(line.substr(6)));
            }
        }
        return documents;
    }
    // The walks the apply ran: one progress display each.
    static std::size_t Walks() {
        // Counts the "massedit" lines that start with "start ", one per walk.
        std::size_t walks = 0;
        for (std::size_t i = 0; i < FXSim_LogCount("massedit"); ++i) {
            walks += std::string(FXSim_LogLine("massedit", i)).rfind("start ", 0) == 0 ? 1 : 0;
        }
        return walks;
    }
    // Saves an empty part definition numbered by each given part; a failed save's ASSERT_TRUE
    // returns from this helper only, and the test goes on.
    static void AddParts(std::initializer_list<twobyte> parts) {
        for (const twobyte part : parts) {
            EDTPartDefinition definition{};
            EDataID id{};
            id.other.cmper1 = static_cast<CMPER>(part);
            ASSERT_TRUE(FX_SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition,
                                     EDTPartDefinition_VERSION));
        }
    }
    // Word takes a byte offset: words 140 and 142 of the default record carry the all-parts and
    // all-documents options.
    static void StoreOptions(twobyte allParts, twobyte allDocuments) {
        Record record = DefaultRecord();
        record.Word(140) = allParts;
        record.Word(142) = allDocuments;
        Store(record);
    }
};

// Both options are on and two parts exist, yet the selection keeps the edit to a single walk of
// the current document, and the window stays open.
TEST_F(ParduneApplyTest, WithASelectionGoWorksOnTheCurrentDocumentOnlyWhateverTheOptionsSay) {
    StoreOptions(1, 1);
    NewDocument();
    const utwobyte current = NewDocument();
    AddParts({1, 2});
    Select(current, 1, 1, 2, 2);
    OpenWindow();
    FXSim_ClearLogs();
    Click(kWindow, 1);
    Play();
    EXPECT_EQ(EditedDocuments(), std::vector<int>{current});
    EXPECT_EQ(Walks(), 1u);
    EXPECT_NE(Window(), nullptr);
}

// The whole-document question is answered with button 1, and both open documents are edited in the
// order they were created.
TEST_F(ParduneApplyTest, WithNothingSelectedGoAsksAboutTheWholeDocumentAndTakesEveryOpenDocument) {
    StoreOptions(0, 1);
    const utwobyte first = NewDocument();
    const utwobyte second = NewDocument();
    OpenWindow();
    EXPECT_TRUE(Enabled(42));
    FXSim_ClearLogs();
    Click(kWindow, 1);
    Click(kQuestion, 1);
    Play();
    EXPECT_EQ(TextAtOpen(kQuestion, 3), "Nothing is selected. Edit the ties of the whole document?");
    EXPECT_EQ(EditedDocuments(), (std::vector<int>{first, second}));
}

// No options are stored, so the default record applies and only the second, current document is
// edited.
TEST_F(ParduneApplyTest, WithNothingSelectedAndAllDocumentsOffGoTakesTheCurrentDocument) {
    NewDocument();
    const utwobyte second = NewDocument();
    OpenWindow();
    FXSim_ClearLogs();
    Click(kWindow, 1);
    Click(kQuestion, 1);
    Play();
    EXPECT_EQ(EditedDocuments(), std::vector<int>{second});
}

// Button 2 of the question stops the run: no edit log line at all.
TEST_F(ParduneApplyTest, AnsweringNoToTheWholeDocumentQuestionDoesNothing) {
    StoreOptions(0, 1);
    NewDocument();
    NewDocument();
    OpenWindow();
    FXSim_ClearLogs();
    Click(kWindow, 1);
    Click(kQuestion, 2);
    Play();
    EXPECT_TRUE(EditedDocuments().empty());
}

// Three walks, one for the score and one for each of the two parts, all inside a single edit of
// the one document.
TEST_F(ParduneApplyTest, WithNothingSelectedAllPartsWalksTheScoreAndEveryPartInOneEdit) {
    StoreOptions(1, 0);
    const utwobyte document = NewDocument();
    AddParts({1, 2});
    OpenWindow();
    EXPECT_TRUE(Enabled(41));
    FXSim_ClearLogs();
    Click(kWindow, 1);
    Click(kQuestion, 1);
    Play();
    EXPECT_EQ(EditedDocuments(), std::vector<int>{document});
    EXPECT_EQ(Walks(), 3u);
}

// Clicking 41 and 42 turns both boxes on; a selection made afterwards disables them once simulated
// time moves on by 100.
TEST_F(ParduneApplyTest, TheAllPartsAndAllDocumentsBoxesFollowTheSelection) {
    NewDocument();
    const utwobyte current = NewDocument();
    AddParts({1});
    OpenWindow();
    EXPECT_TRUE(Enabled(41));
    EXPECT_TRUE(Enabled(42));
    Click(kWindow, 41);
    Click(kWindow, 42);
    Play();
    EXPECT_EQ(Value(41), 1);
    EXPECT_EQ(Value(42), 1);
    Select(current, 1, 1, 1, 1);
    FXSim_AdvanceTime(100);
    EXPECT_FALSE(Enabled(41));
    EXPECT_FALSE(Enabled(42));
}

TEST_F(ParduneApplyTest, CloseAfterGoClosesTheWindowAndStoresTheRecord) {
    const utwobyte document = NewDocument();
    Select(document, 1, 1, 1, 1);
    OpenWindow();
    // Item 43 turns on close-after-Go, which the stored record keeps in word 138.
    Click(kWindow, 43);
    Click(kWindow, 1);
    Play();
    EXPECT_EQ(Window(), nullptr);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(138), 1);
}

// The saved setting carries the default record's bytes; invoking menu item 1 runs it on the
// selection without a dialog, and the first of the two edit lines names the document and the saved
// setting.
TEST_F(ParduneApplyTest, ASavedSettingThatSkipsTheWindowRunsAtOnce) {
    const Record record = DefaultRecord();
    std::vector<unsigned char> bytes(ParduneBundle::kRecordBytes);
    std::memcpy(bytes.data(), record.words.data(), ParduneBundle::kRecordBytes);
    StoreSavedSetting(kWindow, 1, {"Quick", 0, 1, 1, bytes});
    const utwobyte document = NewDocument();
    Select(document, 1, 1, 2, 4);
    FXSim_ClearLogs();
    EXPECT_EQ(m_bundle->Invoke(1, 0), 0);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(EditedDocuments(), std::vector<int>{document});
    ASSERT_EQ(FXSim_LogCount("edit"), 2u);
    EXPECT_EQ(std::string(FXSim_LogLine("edit", 0)).rfind("start " + std::to_string(document) + " Quick", 0),
              0u)
        << FXSim_LogLine("edit", 0);
}

}  // namespace
}  // namespace pardune_test
