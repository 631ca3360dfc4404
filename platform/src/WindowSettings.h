// The window manager's settings that the test controls change: the screens and a failing title read.
#pragma once

#include <vector>

#include "platform/DialogSpecs.h"

namespace platform::windows {

struct WindowSettings {
    std::vector<Rect> screens{Rect{.left = 0, .top = 0, .right = 1440, .bottom = 900}};
    bool failNextTitleRead = false;
};

WindowSettings& windowSettings();

}  // namespace platform::windows
