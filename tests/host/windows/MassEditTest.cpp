/*
 * Tests the simulated mass-edit calls. FX_StartMassEdit gives a handle, FX_MassEditProgress
 * answers non-zero to go on or 0 to cancel, and FX_EndMassEdit finishes; each call adds one line
 * to the "massedit" log. FXSim_CancelProgressAt scripts which coming progress call cancels, and
 * FXSim_SetMassEditRefused makes start give no handle.
 */
#include <string>
#include <vector>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "RecordTestHelpers.h"

namespace {

class MassEditTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("mass", 2, 3);
        region.start = {0, 1, 1, 0};
        // 0x7FFFFFFF appears in the log line as 2147483647.
        region.end = {0, 2, 3, 0x7FFFFFFF};
    }
    EREGION region{};
};

TEST_F(MassEditTest, AllThreeCallsAreLoggedWithTheirArguments) {
    const ufourbyte handle = FX_StartMassEdit(&region, 6, kVersion);
    ASSERT_NE(handle, 0u);
    EXPECT_NE(FX_MassEditProgress(handle, 2, 1, 3, 0, kVersion), 0);
    FX_EndMassEdit(handle, 0, kVersion);
    const std::string h = std::to_string(handle);
    ASSERT_EQ(FXSim_LogCount("massedit"), 3u);
    // The start line shows the region as start-end, then the second argument, then the handle that
    // was returned.
    EXPECT_EQ(std::string(FXSim_LogLine("massedit", 0)), "start {0 1 1 0}-{0 2 3 2147483647} 6 -> " + h);
    EXPECT_EQ(std::string(FXSim_LogLine("massedit", 1)), "progress " + h + " 2 1 3 0 -> 1");
    EXPECT_EQ(std::string(FXSim_LogLine("massedit", 2)), "end " + h + " 0");
    EXPECT_EQ(FXSim_LogCount("protocol"), 0u);
}

TEST_F(MassEditTest, TheProgressLineCarriesSignedNumbersAndTheAnswer) {
    const ufourbyte handle = FX_StartMassEdit(&region, 6, kVersion);
    FX_MassEditProgress(handle, -70000, -1, 32767, -32768, kVersion);
    // Scripted after the first progress call, so the cancel falls on the next call, which is
    // logged with the answer 0.
    FXSim_CancelProgressAt(1);
    EXPECT_EQ(FX_MassEditProgress(handle, 0, 0, 0, 0, kVersion), 0);
    const std::string h = std::to_string(handle);
    EXPECT_EQ(std::string(FXSim_LogLine("massedit", 1)), "progress " + h + " -70000 -1 32767 -32768 -> 1");
    EXPECT_EQ(std::string(FXSim_LogLine("massedit", 2)), "progress " + h + " 0 0 0 0 -> 0");
}

TEST_F(MassEditTest, RefusedDisplayGivesNoHandle) {
    FXSim_SetMassEditRefused(1);
    EXPECT_EQ(FX_StartMassEdit(&region, 6, kVersion), 0u);
    FXSim_SetMassEditRefused(0);
    EXPECT_NE(FX_StartMassEdit(&region, 6, kVersion), 0u);
}

class ScriptedCancelTest : public EngineTestWithParam<int> {};

TEST_P(ScriptedCancelTest, TheKthProgressCallAnswersCancel) {
    const int k = GetParam();
    FXSim_NewDocument("mass", 1, 1);
    EREGION region{};
    const ufourbyte handle = FX_StartMassEdit(&region, 10, kVersion);
    // k counts from here, and only the kth call answers 0; with k = 2 the answers are 1, 0, 1, 1,
    // 1, 1.
    FXSim_CancelProgressAt(k);
    std::vector<int> answers;
    for (int call = 1; call <= 6; ++call) {
        answers.push_back(FX_MassEditProgress(handle, 1, 1, static_cast<twobyte>(call), 0, kVersion) != 0);
    }
    std::vector<int> expected(6, 1);
    expected[k - 1] = 0;
    EXPECT_EQ(answers, expected);
}

INSTANTIATE_TEST_SUITE_P(Calls, ScriptedCancelTest, ::testing::Values(1, 2, 6), CaseLabel);

TEST_F(MassEditTest, CancelIsCountedFromWhenItIsScripted) {
    const ufourbyte handle = FX_StartMassEdit(&region, 10, kVersion);
    FX_MassEditProgress(handle, 1, 1, 1, 0, kVersion);
    FX_MassEditProgress(handle, 1, 1, 2, 0, kVersion);
    // Two calls were made before this, but counting starts here, so the third call is the first
    // one counted and cancels.
    FXSim_CancelProgressAt(1);
    EXPECT_EQ(FX_MassEditProgress(handle, 1, 1, 3, 0, kVersion), 0);
}

TEST_F(MassEditTest, ZeroTurnsTheScriptedCancelOff) {
    const ufourbyte handle = FX_StartMassEdit(&region, 10, kVersion);
    FXSim_CancelProgressAt(1);
    // 0 clears the cancel that was scripted just before.
    FXSim_CancelProgressAt(0);
    EXPECT_NE(FX_MassEditProgress(handle, 1, 1, 1, 0, kVersion), 0);
}

TEST_F(MassEditTest, UnknownHandleIsNotedInTheProtocolLog) {
    // Progress on an unknown handle is still answered non-zero; both calls add a protocol line.
    EXPECT_NE(FX_MassEditProgress(77, 1, 1, 1, 0, kVersion), 0);
    FX_EndMassEdit(77, 1, kVersion);
    EXPECT_EQ(FXSim_LogCount("protocol"), 2u);
}

}  // namespace
