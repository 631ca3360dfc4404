/*
 * Holds the shared window settings and answers which screens exist and whether a point lies on
 * one.
 */
#include "platform/Windows.h"

#include <algorithm>

#include "WindowSettings.h"

namespace platform::windows {

WindowSettings& windowSettings() {
    static auto* settings = new WindowSettings();
    return *settings;
}

std::vector<Rect> screens() {
    return windowSettings().screens;
}

bool isOnDesktop(Point point) {
    const auto& all = windowSettings().screens;
    return std::any_of(all.begin(), all.end(), [point](const Rect& screen) {
        // Right and bottom edges are outside: on a screen from 0 to 1024 across, h = 1024 is off
        // it.
        return point.h >= screen.left && point.h < screen.right && point.v >= screen.top &&
               point.v < screen.bottom;
    });
}

}  // namespace platform::windows
