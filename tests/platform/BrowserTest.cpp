#include "platform/Browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTest.h"
#include "platform/Failures.h"

namespace {

namespace launch = platform::launch;
using ::testing::ElementsAre;

constexpr std::uint32_t kAnyBrowser = 0x3F3F3F3F;  // '????', spelt out: it would read as a trigraph

// Collects the failures reported while a test runs.
class BrowserTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        failures().clear();
        platform::failures::setHandler(&record);
    }
    void TearDown() override {
        platform::failures::setHandler(nullptr);
        PlatformTest::TearDown();
    }

    static std::vector<std::string>& failures() {
        static std::vector<std::string> messages;
        return messages;
    }
    static void record(const char* message) { failures().push_back(message); }

    static launch::PutFileRequest textRequest() {
        return launch::PutFileRequest{.clientName = "Torvane Plug-Ins Collection",
                                      .defaultName = "Staff list.txt",
                                      .fileType = 'TEXT',
                                      .creator = '****'};
    }
};

TEST_F(BrowserTest, OpensEveryAddressAndLogsIt) {
    EXPECT_TRUE(launch::openURL(kAnyBrowser, "https://www.torvane.example/plugins"));
    EXPECT_TRUE(launch::openURL(kAnyBrowser, "https://www.torvane.example/help?q=a b"));
    EXPECT_THAT(platform::log::lines(), ElementsAre("browser: https://www.torvane.example/plugins",
                                                    "browser: https://www.torvane.example/help?q=a b"));
}

TEST_F(BrowserTest, FailsOnlyUnderTheTestControl) {
    platform::testing::failBrowser(true);
    EXPECT_FALSE(launch::openURL(kAnyBrowser, "https://www.torvane.example/plugins"));
    EXPECT_THAT(platform::log::lines(), ElementsAre("browser: https://www.torvane.example/plugins"));

    platform::testing::failBrowser(false);
    EXPECT_TRUE(launch::openURL(kAnyBrowser, "https://www.torvane.example/plugins"));
    EXPECT_TRUE(failures().empty());
}

TEST_F(BrowserTest, PutFileTakesTheRepliesInOrder) {
    platform::testing::queuePutFileReply(launch::PutFileReply{.folder = "/tmp/scores", .name = "List.txt"});
    platform::testing::queuePutFileReply(std::nullopt);
    EXPECT_EQ(platform::testing::pendingPutFileReplies(), 2u);

    const auto chosen = launch::askPutFile(textRequest());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->folder, "/tmp/scores");
    EXPECT_EQ(chosen->name, "List.txt");
    EXPECT_EQ(platform::testing::pendingPutFileReplies(), 1u);

    EXPECT_EQ(launch::askPutFile(textRequest()), std::nullopt);
    EXPECT_EQ(platform::testing::pendingPutFileReplies(), 0u);
    EXPECT_TRUE(failures().empty());
}

TEST_F(BrowserTest, PutFileLogsTheRequest) {
    platform::testing::queuePutFileReply(std::nullopt);
    platform::testing::queuePutFileReply(std::nullopt);
    launch::askPutFile(textRequest());
    launch::askPutFile(launch::PutFileRequest{.clientName = "Client", .defaultName = "Untitled"});

    EXPECT_THAT(
        platform::log::lines(),
        ElementsAre("put-file: client \"Torvane Plug-Ins Collection\" name \"Staff list.txt\" type 'TEXT' "
                    "creator '****'",
                    "put-file: client \"Client\" name \"Untitled\" type none creator none"));
}

TEST_F(BrowserTest, PutFileWithoutAReplyIsAFailureThenACancel) {
    EXPECT_EQ(launch::askPutFile(textRequest()), std::nullopt);
    ASSERT_EQ(failures().size(), 1u);
    EXPECT_THAT(failures()[0], ::testing::HasSubstr("put-file dialog"));
    EXPECT_THAT(failures()[0], ::testing::HasSubstr("Staff list.txt"));
    EXPECT_THAT(failures()[0], ::testing::HasSubstr("no scripted reply"));
}

TEST_F(BrowserTest, ResetForgetsTheRepliesAndTheBrowserFailure) {
    platform::testing::queuePutFileReply(std::nullopt);
    platform::testing::failBrowser(true);
    platform::testing::resetAll();
    EXPECT_EQ(platform::testing::pendingPutFileReplies(), 0u);
    EXPECT_TRUE(launch::openURL(kAnyBrowser, "https://www.torvane.example/plugins"));
}

}  // namespace
