// Every open window of the process by its handle, and their order from front to back.
#pragma once

#include <map>
#include <vector>

#include "WindowModel.h"
#include "platform/Windows.h"

namespace platform::windows {

class WindowRegistry {
public:
    static WindowRegistry& instance();

    // Registers a window in front of the others and gives its new handle.
    Window add(WindowState state);
    // Forgets the window; its list boxes go with it.
    void remove(Window window);
    // Null for a handle that is not an open window.
    WindowState* find(Window window);
    // Null when the window is not open or has no such item.
    Item* findItem(Window window, int item);

    void bringToFront(Window window);
    const std::vector<Window>& frontToBack() const { return m_order; }

    SelectionListener listener() const { return m_listener; }
    void setListener(SelectionListener newListener) { m_listener = newListener; }

private:
    WindowRegistry() = default;

    std::map<Window, WindowState> m_windows;
    std::vector<Window> m_order;
    SelectionListener m_listener = nullptr;
};

}  // namespace platform::windows
