// The live state of the keyboard.
#pragma once

namespace platform::keyboard {

constexpr int kShiftKey = 56;
constexpr int kOptionKey = 58;

bool isKeyDown(int keyCode);

}  // namespace platform::keyboard
