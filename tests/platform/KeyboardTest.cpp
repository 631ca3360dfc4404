/*
 * Checks that keyboard::isKeyDown reports the key states set through
 * platform::testing::setKeyDown, with every key code from 0 to 127 up when a test starts.
 */
#include "platform/Keyboard.h"

#include <gtest/gtest.h>

#include "PlatformTest.h"

namespace {

namespace keyboard = platform::keyboard;

class KeyboardTest : public PlatformTest {};

TEST_F(KeyboardTest, EveryKeyIsUpByDefault) {
    // Covers key codes 0 to 127; the failure message names the code that was down.
    for (int key = 0; key < 128; ++key) {
        EXPECT_FALSE(keyboard::isKeyDown(key)) << key;
    }
}

// Setting one key leaves the others untouched, and setting it to false brings it back up.
TEST_F(KeyboardTest, KeysGoDownAndUpOneByOne) {
    platform::testing::setKeyDown(keyboard::kShiftKey, true);
    EXPECT_TRUE(keyboard::isKeyDown(keyboard::kShiftKey));
    EXPECT_FALSE(keyboard::isKeyDown(keyboard::kOptionKey));

    platform::testing::setKeyDown(keyboard::kOptionKey, true);
    platform::testing::setKeyDown(keyboard::kShiftKey, false);
    EXPECT_FALSE(keyboard::isKeyDown(keyboard::kShiftKey));
    EXPECT_TRUE(keyboard::isKeyDown(keyboard::kOptionKey));
}

}  // namespace
