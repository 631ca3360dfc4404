/*
 * Checks that the platform log keeps written lines in memory, in order, until it is cleared, and
 * also echoes each one to standard error.
 */
#include "platform/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PlatformTest.h"

namespace {

using ::testing::ElementsAre;

class LogTest : public PlatformTest {};

TEST_F(LogTest, KeepsLinesInOrderUntilCleared) {
    platform::log::write("first");
    platform::log::write("second");
    // The fixture clears the log first, so only this test's two lines are present.
    EXPECT_THAT(platform::log::lines(), ElementsAre("first", "second"));

    platform::log::clear();
    EXPECT_TRUE(platform::log::lines().empty());
}

TEST_F(LogTest, PrintsEachLineOnStandardError) {
    ::testing::internal::CaptureStderr();
    platform::log::write("damaged file");
    // write adds its own newline after the text on standard error.
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("damaged file\n"));
}

}  // namespace
