/*
 * Keeps each open window's state in a map keyed by its handle, and beside it a vector of the same
 * handles in front-to-back order. add puts the new window at the front, bringToFront moves an
 * existing one there, and remove takes it out of both and drops its list boxes. Item numbers start
 * at 1 and map onto the vector index minus one.
 */
#include "WindowRegistry.h"

#include <algorithm>

#include "Handles.h"
#include "ListRegistry.h"

namespace platform::windows {

WindowRegistry& WindowRegistry::instance() {
    // The registry is created on first use and never deleted, so it is not destroyed at exit.
    static auto* registry = new WindowRegistry();
    return *registry;
}

Window WindowRegistry::add(WindowState state) {
    const Window window = handles::next<OpaqueWindowPtr>();
    m_windows.emplace(window, std::move(state));
    // Index 0 of m_order is the front window.
    m_order.insert(m_order.begin(), window);
    return window;
}

void WindowRegistry::remove(Window window) {
    // A handle that is not registered leaves both the order and the lists untouched.
    if (m_windows.erase(window) == 0) {
        return;
    }
    std::erase(m_order, window);
    lists::ListRegistry::instance().removeListsOf(window);
}

WindowState* WindowRegistry::find(Window window) {
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : &found->second;
}

Item* WindowRegistry::findItem(Window window, int item) {
    WindowState* state = find(window);
    // Valid item numbers run from 1 to the item count; 0 and negative numbers give null.
    if (!state || item < 1 || item > static_cast<int>(state->items.size())) {
        return nullptr;
    }
    return &state->items[static_cast<std::size_t>(item - 1)];
}

void WindowRegistry::bringToFront(Window window) {
    const auto found = std::find(m_order.begin(), m_order.end(), window);
    if (found != m_order.end()) {
        // The rotate puts the found window first and moves the ones before it back by one: [A, B,
        // C] with C becomes [C, A, B].
        std::rotate(m_order.begin(), found, found + 1);
    }
}

}  // namespace platform::windows
