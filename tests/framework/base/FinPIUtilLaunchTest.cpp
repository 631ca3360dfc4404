/*
 * Tests the save dialog and browser launch helpers against the test platform layer. Each test
 * queues a put-file reply or forces a browser failure, calls the helper, then checks its result,
 * the caller's path buffer and the lines the platform logged. The fixture clears the log after the
 * base setup, so LogLines sees only what the current test caused. Each dialog call consumes one
 * queued reply, so a test making two calls queues two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FinPIUtil.h"
#include "FrameworkTest.h"
#include "platform/Log.h"
#include "platform/TestControls.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

class LaunchTest : public FrameworkTest {
protected:
    // Clearing after the base SetUp, not before, keeps any lines the base setup logs out of the
    // checks.
    void SetUp() override {
        FrameworkTest::SetUp();
        platform::log::clear();
    }

    static std::vector<std::string> LogLines(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : platform::log::lines()) {
            // rfind with a start position of 0 only matches at the front, so this is a starts-with
            // test.
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    // The helper joins folder and name with a slash, as the expected paths show.
    static void Reply(const std::string& folder, const std::string& name) {
        platform::testing::queuePutFileReply(platform::launch::PutFileReply{folder, name});
    }
};

TEST_F(LaunchTest, SaveAsOffersATextFileAndGivesTheChosenPath) {
    Reply("/Users/anna/Scores", "Staves.txt");
    // Prefilling the buffer lets a failed call that left it alone be told apart from one that
    // wrote into it.
    char path[64] = "unchanged";
    EXPECT_TRUE(FinPIUtil::QLFX_SaveAsDialog("Staff list", "txt", path, sizeof path));
    EXPECT_STREQ(path, "/Users/anna/Scores/Staves.txt");
    // The logged request shows the name built from the prompt plus the extension and the file type
    // 'TEXT' chosen for "txt"; the next test shows any other extension asks for no type.
    EXPECT_EQ(
        LogLines("put-file: "),
        (std::vector<std::string>{"put-file: client \"Torvane Plug-Ins Collection\" name \"Staff list.txt\" "
                                  "type 'TEXT' creator '****'"}));
}

TEST_F(LaunchTest, SaveAsOfAnotherExtensionAsksForNoFileType) {
    Reply("/tmp", "a.csv");
    char path[64];
    EXPECT_TRUE(FinPIUtil::QLFX_SaveAsDialog("Staff list", "csv", path, sizeof path));
    EXPECT_THAT(LogLines("put-file: "),
                Contains("put-file: client \"Torvane Plug-Ins Collection\" name \"Staff list.csv\" type none "
                         "creator '****'"));
}

TEST_F(LaunchTest, ACancelledSaveAsLeavesThePathAlone) {
    // A std::nullopt reply stands for a dialog the user cancelled.
    platform::testing::queuePutFileReply(std::nullopt);
    char path[16] = "unchanged";
    EXPECT_FALSE(FinPIUtil::QLFX_SaveAsDialog("Staff list", "txt", path, sizeof path));
    EXPECT_STREQ(path, "unchanged");
}

// "/tmp/abcdefgh.txt" is 17 bytes and its terminator.
TEST_F(LaunchTest, APathThatDoesNotFitIsRefused) {
    Reply("/tmp", "abcdefgh.txt");
    // With only 17 bytes the terminator has no room, so the call refuses and keeps the old text;
    // the 18-byte buffer below fits exactly.
    char path[17] = "unchanged";
    EXPECT_FALSE(FinPIUtil::QLFX_SaveAsDialog("Staff list", "txt", path, sizeof path));
    EXPECT_STREQ(path, "unchanged");
    Reply("/tmp", "abcdefgh.txt");
    char fits[18];
    EXPECT_TRUE(FinPIUtil::QLFX_SaveAsDialog("Staff list", "txt", fits, sizeof fits));
    EXPECT_STREQ(fits, "/tmp/abcdefgh.txt");
}

TEST_F(LaunchTest, OpensAnAddressInTheBrowser) {
    // The first argument is nullptr in every call in this file.
    EXPECT_TRUE(FinPIUtil::QLFX_LoadURL(nullptr, "https://example.org/torvane"));
    EXPECT_EQ(LogLines("browser: "), (std::vector<std::string>{"browser: https://example.org/torvane"}));
}

TEST_F(LaunchTest, ABrowserThatCannotStartIsAFailure) {
    // The address still shows in the log, so the helper does attempt the launch and passes on the
    // platform's failure; a null address also gives false.
    platform::testing::failBrowser(true);
    EXPECT_FALSE(FinPIUtil::QLFX_LoadURL(nullptr, "https://example.org/torvane"));
    EXPECT_FALSE(FinPIUtil::QLFX_LoadURL(nullptr, nullptr));
    EXPECT_THAT(LogLines("browser: "), Contains("browser: https://example.org/torvane"));
}

TEST_F(LaunchTest, NoAddressOpensNothing) {
    // Nothing is logged, so a null address is refused before any launch is tried.
    EXPECT_FALSE(FinPIUtil::QLFX_LoadURL(nullptr, nullptr));
    EXPECT_THAT(LogLines("browser: "), IsEmpty());
}

}  // namespace
