/*
 * Checks that failures::report passes each message to the installed handler, and that after
 * setHandler(nullptr) the default handler prints the message with a "platform: " prefix and
 * aborts.
 */
#include "platform/Failures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A function-local static, because record is a plain function pointer with no user data through
// which to reach a list.
std::vector<std::string>& reported() {
    static std::vector<std::string> messages;
    return messages;
}

void record(const char* message) {
    reported().push_back(message);
}

TEST(FailuresTest, InstalledHandlerGetsEveryMessage) {
    reported().clear();
    platform::failures::setHandler(&record);
    platform::failures::report("first");
    platform::failures::report("second");
    // Resets the default handler so that later tests are not left with record installed.
    platform::failures::setHandler(nullptr);
    EXPECT_EQ(reported(), (std::vector<std::string>{"first", "second"}));
}

TEST(FailuresTest, DefaultHandlerPrintsAndAborts) {
    platform::failures::setHandler(&record);
    // Installing record and then resetting shows that nullptr brings back the default handler.
    platform::failures::setHandler(nullptr);
    // EXPECT_DEATH runs the report in a child process and matches its error output against this
    // pattern.
    EXPECT_DEATH(platform::failures::report("no scripted reply for the dialog"),
                 "platform: no scripted reply for the dialog");
}

}  // namespace
