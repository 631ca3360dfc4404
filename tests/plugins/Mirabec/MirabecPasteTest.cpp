// Mirabec's Paste and Paste All: into the current document or every open one, each document in its own
// undo step; a document that refuses an item keeps nothing of the paste and ends it; a paste undone
// leaves every document exactly as it was.
#include <map>
#include <vector>

#include "MirabecTest.h"

namespace mirabec_test {
namespace paste {

using dialogscript::AnswerAlert;
using dialogscript::Click;

class MirabecPasteTest : public MirabecTest {
protected:
    // Copies the tie group of a source document whose first tie word is 7, then closes the source.
    void CopyTies(bool allDocuments) {
        const utwobyte source = TieDocument("Source", 7);
        OpenWithGroup(kTieMenuItem, allDocuments);
        Press(kCopy);
        ASSERT_TRUE(Enabled(kPaste));
        ASSERT_TRUE(FXSim_CloseDocument(source));
    }
    // Documents with the default tie preferences, the first current, with their dumps.
    std::vector<utwobyte> Targets(int count) {
        std::vector<utwobyte> documents;
        for (int i = 0; i < count; ++i) {
            documents.push_back(TieDocument(("Target " + std::to_string(i + 1)).c_str(), 0));
            m_before[documents.back()] = FXSim_DumpDocument(documents.back());
        }
        MakeCurrent(documents.front());
        return documents;
    }
    void ExpectAsBefore(utwobyte document) const {
        EXPECT_EQ(FXSim_DumpDocument(document), m_before.at(document)) << "document " << document;
    }
    std::map<utwobyte, std::string> m_before;
};

TEST_F(MirabecPasteTest, PasteWritesTheCurrentDocumentInOneUndoStep) {
    CopyTies(false);
    const std::vector<utwobyte> targets = Targets(2);
    Press(kPaste);
    EXPECT_EQ(TieWord(targets[0]), 7);
    ASSERT_EQ(FXSim_UndoStepCount(targets[0]), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(targets[0], 0), "Mirabec Paste Ties");
    ExpectAsBefore(targets[1]);
    ASSERT_TRUE(FXSim_Undo(targets[0]));
    ExpectAsBefore(targets[0]);
}

// The settings go into the score while a linked part is shown, which is shown again after.
TEST_F(MirabecPasteTest, PasteWritesTheScoreWhileAPartIsCurrent) {
    CopyTies(false);
    const std::vector<utwobyte> targets = Targets(1);
    EDTPartDefinition definition{};
    EDataID id{};
    id.other.cmper1 = 1;
    ASSERT_TRUE(
        FX_SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition, EDTPartDefinition_VERSION));
    ASSERT_TRUE(FXSim_SetCurrentView(targets[0], 1));
    const std::string partBefore = FXSim_DumpDocument(targets[0]);
    Press(kPaste);
    EXPECT_EQ(FX_GetCurrentPartID(FX_INTERFACE_VERSION), 1);
    ASSERT_TRUE(FXSim_SetCurrentView(targets[0], 0));
    EXPECT_EQ(TieWord(targets[0]), 7);
    ASSERT_TRUE(FXSim_Undo(targets[0]));
    EXPECT_EQ(FXSim_DumpDocument(targets[0]), partBefore);
}

TEST_F(MirabecPasteTest, PasteIntoAllDocumentsStopsAtTheOneThatRefuses) {
    CopyTies(true);
    const std::vector<utwobyte> targets = Targets(3);
    FXSim_FailCall("FX_SaveEData", targets[1], EDTTiePrefs_TAG, 0);
    Click(kWindow, kPaste);
    AnswerAlert(1);  // the second document's failure
    Play();
    EXPECT_EQ(TieWord(targets[0]), 7);
    EXPECT_EQ(FXSim_UndoStepCount(targets[0]), 1u);
    ExpectAsBefore(targets[1]);
    EXPECT_EQ(FXSim_UndoStepCount(targets[1]), 0u);
    ExpectAsBefore(targets[2]);
    EXPECT_EQ(FXSim_UndoStepCount(targets[2]), 0u);
    EXPECT_EQ(Current(), targets[0]);
    ASSERT_TRUE(FXSim_Undo(targets[0]));
    ExpectAsBefore(targets[0]);
}

TEST_F(MirabecPasteTest, PasteIntoAllDocumentsIsUndoneInEach) {
    CopyTies(true);
    const std::vector<utwobyte> targets = Targets(3);
    MakeCurrent(targets[1]);
    Press(kPaste);
    EXPECT_EQ(Current(), targets[1]);
    for (const utwobyte document : targets) {
        EXPECT_EQ(TieWord(document), 7);
        ASSERT_TRUE(FXSim_Undo(document));
        ExpectAsBefore(document);
    }
}

TEST_F(MirabecPasteTest, TheNoteAfterAPasteIsShownOncePerPaste) {
    TieDocument("Source", 7);
    AddFontOptions();
    OpenWithGroup(kFontOptionsMenuItem, true);
    Press(kCopy);
    ASSERT_TRUE(Enabled(kPaste));
    Targets(2);
    Click(kWindow, kPaste);
    Click(kQuestion, 1);
    Play();
    // A second paste shows it again.
    Click(kWindow, kPaste);
    Click(kQuestion, 1);
    Play();
}

TEST_F(MirabecPasteTest, PasteAllPastesItsFirstPassFirstAndIsUndoneExactly) {
    TieDocument("Source", 7);
    AddFontOptions();
    OpenWithGroup(kTieMenuItem);
    Press(kCopyAll);
    ASSERT_TRUE(Bulleted(kTieMenuItem));
    ASSERT_TRUE(Bulleted(kFontOptionsMenuItem));
    const std::vector<utwobyte> targets = Targets(1);
    // The font options of the first pass note their paste before the tie group of the second pass fails.
    FXSim_FailCall("FX_SaveEData", targets[0], EDTTiePrefs_TAG, 0);
    Click(kWindow, kPasteAll);
    Click(kQuestion, 1);
    AnswerAlert(1);
    Play();
    ExpectAsBefore(targets[0]);
    EXPECT_EQ(FXSim_UndoStepCount(targets[0]), 0u);
}

TEST_F(MirabecPasteTest, PasteAllIsOneUndoStepThatRestoresTheDocument) {
    TieDocument("Source", 7);
    AddFontOptions();
    OpenWithGroup(kTieMenuItem);
    Press(kCopyAll);
    const std::vector<utwobyte> targets = Targets(1);
    Click(kWindow, kPasteAll);
    Click(kQuestion, 1);
    Play();
    EXPECT_EQ(TieWord(targets[0]), 7);
    ASSERT_EQ(FXSim_UndoStepCount(targets[0]), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(targets[0], 0), "Mirabec Paste All");
    ASSERT_TRUE(FXSim_Undo(targets[0]));
    ExpectAsBefore(targets[0]);
}

// The spacing group's beat allotments are replaced: the document's records go before the stored ones are
// made. A delete the host refuses fails the paste, which then keeps nothing.
TEST_F(MirabecPasteTest, ARefusedDeleteOfTheReplacedRecordsFailsThePaste) {
    constexpr short kSpacingMenuItem = 30;
    constexpr EXTAG kAllotment = 'otDA';
    const auto saveAllotment = [](CMPER number, twobyte width) {
        EDataID id{};
        id.words[0] = number;
        const twobyte record[6] = {width, 0, 0, 0, 0, 0};
        ASSERT_NE(FX_SaveEData(kAllotment, &id, record, sizeof record, 0x09000000), 0);
    };
    TieDocument("Source", 0);
    saveAllotment(1, 300);
    OpenWithGroup(kSpacingMenuItem);
    Press(kCopy);
    ASSERT_TRUE(Enabled(kPaste));
    const std::vector<utwobyte> targets = Targets(1);
    saveAllotment(2, 100);
    m_before[targets[0]] = FXSim_DumpDocument(targets[0]);
    FXSim_FailCall("FX_DeleteEData", targets[0], kAllotment, 0);
    Click(kWindow, kPaste);
    AnswerAlert(1);
    Play();
    ExpectAsBefore(targets[0]);
    EXPECT_EQ(FXSim_UndoStepCount(targets[0]), 0u);
}

}  // namespace paste
}  // namespace mirabec_test
