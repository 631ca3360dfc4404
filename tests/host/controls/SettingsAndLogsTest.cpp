/*
 * Tests the simulated host's settings and its logs, which are kept per kind ("protocol", "layout",
 * "redraw", "menu") and read back by kind and index. Calls into the FX_ interface each append a
 * text line to their kind's log, and the tests check the exact wording. They also check the host
 * version setter against FXSim_Reset, that FXSim_ClearLogs empties the logs, and that the default
 * failure handler aborts.
 */
#include <string>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "RecordTestHelpers.h"

namespace {

using SettingsAndLogsTest = EngineTest;

TEST_F(SettingsAndLogsTest, HostVersionIsSettableUntilReset) {
    EXPECT_EQ(FXSim_GetHostVersion(), 0x11000000u);
    FXSim_SetHostVersion(0x0BFFFFFF);
    EXPECT_EQ(FXSim_GetHostVersion(), 0x0BFFFFFFu);
    // FXSim_Reset brings the host version back to its default as well as clearing other state.
    FXSim_Reset();
    EXPECT_EQ(FXSim_GetHostVersion(), 0x11000000u);
}

TEST_F(SettingsAndLogsTest, UnexpectedInterfaceVersionIsNotedButAccepted) {
    const utwobyte document = FXSim_NewDocument("versions", 1, 1);
    // The call still returns the open document despite the unexpected version, so the mismatch is
    // only recorded.
    EXPECT_EQ(FX_GetCurrentViriziDocument(0x0A000000), document);
    EWindowInfo info{};
    EXPECT_NE(FX_GetCurrentWindowInfo(&info, kVersion), 0);
    // Each of the two calls leaves one protocol line: the first names the function, the second
    // holds the version text.
    ASSERT_EQ(FXSim_LogCount("protocol"), 2u);
    EXPECT_NE(std::string(FXSim_LogLine("protocol", 0)).find("FX_GetCurrentViriziDocument"),
              std::string::npos);
    EXPECT_NE(std::string(FXSim_LogLine("protocol", 1)).find("0x09000000"), std::string::npos);
}

TEST_F(SettingsAndLogsTest, LayoutUpdateIsAcceptedAndLogged) {
    // With no document open, the update fails and logs nothing, so the single layout line comes
    // from the second call.
    EXPECT_EQ(FX_UpdateLayout(1, 0, kVersion), 0);
    const utwobyte document = FXSim_NewDocument("layout", 1, 1);
    EXPECT_NE(FX_UpdateLayout(3, 0, kVersion), 0);
    ASSERT_EQ(FXSim_LogCount("layout"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("layout", 0)), std::to_string(document) + " from page 3");
}

TEST_F(SettingsAndLogsTest, RedrawIsLoggedWithDocumentAndRegion) {
    const utwobyte document = FXSim_NewDocument("redraw", 1, 1);
    EREGION region{};
    region.start = {0, 1, 2, 0};
    region.end = {0, 1, 2, 512};
    EXPECT_NE(FX_RedrawMusic(&region, kVersion), 0);
    EXPECT_NE(FX_RedrawMusic(nullptr, kVersion), 0);
    ASSERT_EQ(FXSim_LogCount("redraw"), 2u);
    const std::string id = std::to_string(document);
    // A region is logged as its start and end fields in braces, and a null region as "null". Both
    // calls succeed.
    EXPECT_EQ(std::string(FXSim_LogLine("redraw", 0)), id + " {0 1 2 0}-{0 1 2 512}");
    EXPECT_EQ(std::string(FXSim_LogLine("redraw", 1)), id + " null");
}

TEST_F(SettingsAndLogsTest, UnknownMenuCommandsAreLoggedAndDoNothing) {
    const utwobyte document = FXSim_NewDocument("menu", 1, 1);
    const std::string before = FXSim_DumpDocument(document);
    // An unknown command returns 0 and leaves the document dump unchanged, but is still logged.
    EXPECT_EQ(FX_ExecuteMenuItem('Xyzw', kVersion), 0);
    ASSERT_EQ(FXSim_LogCount("menu"), 1u);
    EXPECT_EQ(std::string(FXSim_LogLine("menu", 0)), std::to_string(document) + " 'Xyzw'");
    EXPECT_EQ(FXSim_DumpDocument(document), before);
}

TEST_F(SettingsAndLogsTest, MenuCommandsAreLoggedWhetherRunOrNot) {
    const utwobyte document = FXSim_NewDocument("menu", 1, 1);
    EXPECT_NE(FX_ExecuteMenuItem('VwPg', kVersion), 0);
    // A negative command packs menu * 65536 + item, logged as "menu 202 item 99". It returns 0
    // because nothing runs it.
    EXPECT_EQ(FX_ExecuteMenuItem(-(202 * 65536 + 99), kVersion), 0);
    ASSERT_EQ(FXSim_LogCount("menu"), 2u);
    EXPECT_EQ(std::string(FXSim_LogLine("menu", 0)), std::to_string(document) + " 'VwPg'");
    EXPECT_EQ(std::string(FXSim_LogLine("menu", 1)), std::to_string(document) + " menu 202 item 99");
}

TEST_F(SettingsAndLogsTest, LogsAreReadByIndexAndCleared) {
    FXSim_NewDocument("logs", 1, 1);
    FX_RedrawMusic(nullptr, kVersion);
    // Reading past the last line, or a kind that was never logged, gives null rather than failing.
    EXPECT_EQ(FXSim_LogLine("redraw", 1), nullptr);
    EXPECT_EQ(FXSim_LogLine("nosuchkind", 0), nullptr);
    EXPECT_EQ(FXSim_LogCount("nosuchkind"), 0u);
    FXSim_ClearLogs();
    EXPECT_EQ(FXSim_LogCount("redraw"), 0u);
}

TEST_F(SettingsAndLogsTest, DefaultFailureHandlerAborts) {
    // The threadsafe style runs the death statement in a re-executed child process, so the abort
    // does not end this test run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            FXSim_SetFailureHandler(nullptr);
            FX_EndFinaleEdit(kVersion);
        },
        "no edit is open");
}

}  // namespace
