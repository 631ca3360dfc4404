/*
 * Answers whether a key is held from one process-wide set of key codes, which is allocated once
 * and never freed.
 */
#include "platform/Keyboard.h"

#include "KeyboardState.h"

namespace platform::keyboard {

std::set<int>& keysDown() {
    static auto* keys = new std::set<int>();
    return *keys;
}

bool isKeyDown(int keyCode) {
    return keysDown().contains(keyCode);
}

}  // namespace platform::keyboard
