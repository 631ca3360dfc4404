/*
 * Tests drive the binding layer against the simulated host: each test makes a new document, calls
 * a binding function, then checks the binding's own counters and what the simulator logged or
 * holds. The edit tests need the order start, save, then end or cancel. They compare document
 * dumps taken before and after to show that a cancel, including one after a refused end, leaves no
 * change and no undo step. The dialog fixture opens and selects a resource file in SetUp, then
 * restores kNoResFile and closes it in TearDown, so each dialog test finds its dialog items.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXBinding.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FrameworkTest.h"
#include "platform/Resources.h"

namespace {

class FXBindingTest : public FrameworkTest {
protected:
    // Opens an edit and changes measure 1 in it.
    static void ChangeAMeasureInAnEdit() {
        ASSERT_TRUE(FXBinding::StartFinaleEdit("Change"));
        EDataID id{};
        id.other.cmper1 = 1;
        // A 26-byte measure record with byte 4 set to 3, byte 7 set to 4 and the rest zero; the
        // read-back test checks those two bytes.
        const unsigned char measure[26] = {0, 0, 0, 0, 3, 0, 0, 4};
        ASSERT_TRUE(FXBinding::SaveEData(EDTMeasureSpec2005_TAG, &id, measure, sizeof measure,
                                         EDTMeasureSpec2005_VERSION));
    }
};

TEST_F(FXBindingTest, FindsTheLoadedEngineLibrary) {
    const utwobyte document = NewDocument();
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), document);
    // The simulator starts at four layers, and the change to eight must show through the next
    // call, so the binding must not hold on to the first value it read.
    EXPECT_EQ(FXBinding::GetMaxLayers(), 4);
    FXSim_SetMaxLayers(8);
    EXPECT_EQ(FXBinding::GetMaxLayers(), 8);
}

TEST_F(FXBindingTest, ARecordReadStraightFromTheHostIsWhatTheKeepingReadGives) {
    NewDocument();
    ChangeAMeasureInAnEdit();
    ASSERT_TRUE(FXBinding::EndFinaleEdit());
    // Covers the measure the edit changed, an untouched one, and measure 40, which the final check
    // shows is absent; for each, the two reads must agree on success, size and all 26 bytes,
    // including when both fail.
    for (const twobyte measure : {1, 2, 40}) {
        EDataID id{};
        id.other.cmper1 = measure;
        // Zeroed buffers, so two failed reads that write nothing still compare equal.
        unsigned char kept[26] = {};
        unsigned char straight[26] = {};
        ufourbyte keptSize = sizeof kept;
        ufourbyte straightSize = sizeof straight;
        const tbool keptRead =
            FXBinding::LoadEData(EDTMeasureSpec2005_TAG, &id, kept, &keptSize, EDTMeasureSpec2005_VERSION);
        EXPECT_EQ(FXBinding::LoadRecord(EDTMeasureSpec2005_TAG, &id, straight, &straightSize,
                                        EDTMeasureSpec2005_VERSION),
                  keptRead)
            << measure;
        EXPECT_EQ(straightSize, keptSize) << measure;
        EXPECT_EQ(std::vector<unsigned char>(straight, straight + sizeof straight),
                  std::vector<unsigned char>(kept, kept + sizeof kept))
            << measure;
    }
    EDataID id{};
    id.other.cmper1 = 1;
    unsigned char measure[26] = {};
    ufourbyte size = sizeof measure;
    ASSERT_TRUE(
        FXBinding::LoadRecord(EDTMeasureSpec2005_TAG, &id, measure, &size, EDTMeasureSpec2005_VERSION));
    // The bytes the helper saved inside the edit are still there after the edit ended.
    EXPECT_EQ(measure[4], 3);
    EXPECT_EQ(measure[7], 4);
    id.other.cmper1 = 40;
    EXPECT_FALSE(
        FXBinding::LoadRecord(EDTMeasureSpec2005_TAG, &id, measure, &size, EDTMeasureSpec2005_VERSION));
}

TEST_F(FXBindingTest, EditBracketsReachTheHostOnlyWhileOneIsOpen) {
    const utwobyte document = NewDocument();
    EXPECT_TRUE(FXBinding::HasFinaleEdits());
    ASSERT_TRUE(FXBinding::StartFinaleEdit_UTF16(u"Beam"));
    EXPECT_EQ(FXBinding::OpenEditCount(), 1);
    EXPECT_EQ(FXSim_OpenEditCount(document), 1u);
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    // With none open, an end succeeds and a cancel does nothing; the host sees neither.
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
    FXBinding::CancelFinaleEdit();
    // Only the start and end of the real bracket reach the host's edit log, so the count is two,
    // not four.
    EXPECT_EQ(FXSim_LogCount("edit"), 2u);
}

TEST_F(FXBindingTest, AnEditTheHostRefusedIsNotCounted) {
    NewDocument();
    // The simulator refuses the start call, so the binding must not count an edit the host never
    // opened.
    FXSim_FailCall("FX_StartFinaleEdit_UTF16", 0, 0, 1);
    EXPECT_FALSE(FXBinding::StartFinaleEdit_UTF16(u"Beam"));
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    // With nothing counted as open, ending is the no-op success case.
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
}

TEST_F(FXBindingTest, AnEditTheHostCouldNotEndStaysOpenUntilACancelReachesIt) {
    const utwobyte document = NewDocument();
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_NO_FATAL_FAILURE(ChangeAMeasureInAnEdit());
    FXSim_FailCall("FX_EndFinaleEdit", 0, 0, 1);
    EXPECT_FALSE(FXBinding::EndFinaleEdit());
    // The refused end leaves both the binding's count and the host's count at one, so a cancel can
    // still reach the open edit.
    EXPECT_EQ(FXBinding::OpenEditCount(), 1);
    EXPECT_EQ(FXSim_OpenEditCount(document), 1u);
    FXBinding::CancelFinaleEdit();
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

TEST_F(FXBindingTest, ACancelledEditLeavesTheDocumentAsItWas) {
    const utwobyte document = NewDocument();
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_NO_FATAL_FAILURE(ChangeAMeasureInAnEdit());
    // Checked first, so the equality after the cancel shows that a real change was undone.
    EXPECT_NE(FXSim_DumpDocument(document), before);
    FXBinding::CancelFinaleEdit();
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

// The messages a dialog's callback received, with the data given to FX_Dialog.
struct Messages {
    // One "message wParam" string per callback call, in the order received.
    std::vector<std::string> received;

    // data is the last argument given to FXBinding::Dialog; every message is logged and answered
    // with 1.
    static tbool Record(OpaqueWindowPtr*, ufourbyte message, fourbyte wParam, fourbyte, void* data) {
        static_cast<Messages*>(data)->received.push_back(std::to_string(message) + " " +
                                                         std::to_string(wParam));
        return 1;
    }
};

class FXBindingDialogTest : public FXBindingTest {
protected:
    void SetUp() override {
        FXBindingTest::SetUp();
        std::string error;
        m_resources = platform::resources::open(FX_DIALOG_ITEM_RESOURCES, error);
        // A fatal failure here skips the test body, but gtest still runs TearDown.
        ASSERT_NE(m_resources, 0) << error;
        platform::resources::use(m_resources);
    }
    void TearDown() override {
        platform::resources::use(platform::resources::kNoResFile);
        platform::resources::close(m_resources);
        FXBindingTest::TearDown();
    }

    // Looked up in the opened resource file; FXSim_DialogId must report the same id back.
    static constexpr twobyte kDialogId = 30100;
    Messages m_messages;

private:
    platform::resources::ResFile m_resources = platform::resources::kNoResFile;
};

TEST_F(FXBindingDialogTest, ADialogIsInitialisedPaintedAndDestroyedWithItsData) {
    OpaqueWindowPtr* dlg = FXBinding::Dialog(kDialogId, &Messages::Record, nullptr, 0, &m_messages);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(FXSim_DialogId(dlg), kDialogId);
    EXPECT_TRUE(FXBinding::EndDialog(dlg));
    // The callback sees exactly these three messages in this order, each with wParam 0, and no
    // dialog stays open afterwards.
    EXPECT_EQ(m_messages.received, (std::vector<std::string>{"272 0", "15 0", "2 0"}));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

TEST_F(FXBindingDialogTest, TimersRunUntilKilled) {
    OpaqueWindowPtr* dlg = FXBinding::Dialog(kDialogId, &Messages::Record, nullptr, 0, &m_messages);
    ASSERT_TRUE(FXBinding::SetTimer(dlg, 7, 100));
    // At a period of 100, 250 units of simulated time give two ticks, at 100 and 200; each is
    // logged as 275 with the timer id 7 in wParam.
    FXSim_AdvanceTime(250);
    FXBinding::KillTimer(dlg, 7);
    // After KillTimer, another 250 units add no messages, so the list still ends with two timer
    // entries.
    FXSim_AdvanceTime(250);
    EXPECT_EQ(m_messages.received, (std::vector<std::string>{"272 0", "15 0", "275 7", "275 7"}));
    FXBinding::EndDialog(dlg);
}

TEST_F(FXBindingDialogTest, TheFontDialogWritesTheChosenFontIntoTheEntry) {
    FXSimAction choice{};
    choice.kind = FXSIM_FONT_CHOICE;
    choice.alertType = -1;
    // The queued answer for the next font dialog; the entry starts at 1, 12, 0, so each field must
    // change for the test to pass.
    choice.font = 3;
    choice.size = 14;
    choice.effects = 2;
    FXSim_QueueAction(&choice);
    EFontChoice entry{1, 12, 0};
    EXPECT_TRUE(FXBinding::FontDialog_UTF16(nullptr, &entry, u"Font", 0, 0));
    EXPECT_EQ(entry.font, 3);
    EXPECT_EQ(entry.size, 14);
    EXPECT_EQ(entry.effects, 2);
}

}  // namespace
