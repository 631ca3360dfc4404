/*
 * Checks the defaults platform::system reports in a fresh PlatformTest, and that the test setters
 * replace them at once.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

#include "PlatformTest.h"

namespace {

class SystemInfoTest : public PlatformTest {};

// These are the same values that resetAll restores in TestControlsTest.
TEST_F(SystemInfoTest, DefaultsAreVersion1049WithAppearanceManager) {
    EXPECT_EQ(platform::system::version(), 0x1049u);
    EXPECT_EQ(platform::system::appearanceAttributes(), 1u);
}

TEST_F(SystemInfoTest, TestControlsReachOlderSystems) {
    platform::testing::setSystemVersion(0x0922);
    platform::testing::setAppearanceAttributes(0);
    EXPECT_EQ(platform::system::version(), 0x0922u);
    EXPECT_EQ(platform::system::appearanceAttributes(), 0u);
}

}  // namespace
