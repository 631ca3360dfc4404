/*
 * Checks FXBinding against the simulated host: what it reports for the current document and the
 * layer count, and how it counts edit brackets. The tests cover when start, end and cancel reach
 * the host, and that a cancelled edit undoes a save without leaving an undo step.
 */
#include <gtest/gtest.h>

#include "FXBinding.h"
#include "FXSim.h"
#include "FrameworkTest.h"

namespace {

class FXBindingTest : public FrameworkTest {};

TEST_F(FXBindingTest, FindsTheLoadedEngineLibrary) {
    const utwobyte document = NewDocument();
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), document);
    // The layer count is read live from the simulator, so changing it to 8 shows at once.
    EXPECT_EQ(FXBinding::GetMaxLayers(), 4);
    FXSim_SetMaxLayers(8);
    EXPECT_EQ(FXBinding::GetMaxLayers(), 8);
}

TEST_F(FXBindingTest, EditBracketsReachTheHostOnlyWhileOneIsOpen) {
    const utwobyte document = NewDocument();
    ASSERT_TRUE(FXBinding::StartFinaleEdit_UTF16(u"Beam"));
    EXPECT_EQ(FXBinding::OpenEditCount(), 1);
    EXPECT_EQ(FXSim_OpenEditCount(document), 1u);
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    // With none open, an end succeeds and a cancel does nothing; the host sees neither.
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
    FXBinding::CancelFinaleEdit();
    // Only the start and the end of the one open edit are logged; the end and the cancel made with
    // none open add nothing.
    EXPECT_EQ(FXSim_LogCount("edit"), 2u);
}

TEST_F(FXBindingTest, AnEditTheHostRefusedIsNotCounted) {
    NewDocument();
    // The host refuses the start, so the open count stays 0 and a later end still reports success.
    FXSim_FailCall("FX_StartFinaleEdit_UTF16", 0, 0, 1);
    EXPECT_FALSE(FXBinding::StartFinaleEdit_UTF16(u"Beam"));
    EXPECT_EQ(FXBinding::OpenEditCount(), 0);
    EXPECT_TRUE(FXBinding::EndFinaleEdit());
}

TEST_F(FXBindingTest, ACancelledEditLeavesTheDocumentAsItWas) {
    const utwobyte document = NewDocument();
    const std::string before = FXSim_DumpDocument(document);
    ASSERT_TRUE(FXBinding::StartFinaleEdit("Change"));
    EDataID id{};
    id.other.cmper1 = 1;
    const unsigned char measure[26] = {0, 0, 0, 0, 3, 0, 0, 4};
    ASSERT_TRUE(FXBinding::SaveEData('SOMS', &id, measure, sizeof measure, 0x0A010000));
    EXPECT_NE(FXSim_DumpDocument(document), before);
    FXBinding::CancelFinaleEdit();
    // The cancel must restore the exact dump taken before the edit and record no undo step.
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
}

}  // namespace
