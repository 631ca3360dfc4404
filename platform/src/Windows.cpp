/*
 * The public window calls, built on the registry. create turns a dialog template into a
 * WindowState, registers it in front of the other windows and then appends one item per spec
 * through makeItem. For a handle that is not an open window, getters return an empty value or a
 * default and setters do nothing. select brings a window to the front before it tells the
 * selection listener. title honours the test setting that fails one read, while shownTitle ignores
 * it.
 */
#include "platform/Windows.h"

#include <algorithm>
#include <utility>

#include "WindowRegistry.h"
#include "WindowSettings.h"

namespace platform::windows {
namespace {

WindowState* find(Window window) {
    return WindowRegistry::instance().find(window);
}

}  // namespace

// A negative width or height from the template becomes 0, the same as in sizeContent.
Window create(const DialogTemplate& dialogTemplate, const std::vector<ItemSpec>& items) {
    WindowState state{.title = dialogTemplate.title,
                      .topLeft = dialogTemplate.topLeft,
                      .width = std::max(dialogTemplate.width, 0),
                      .height = std::max(dialogTemplate.height, 0)};
    const Window window = WindowRegistry::instance().add(std::move(state));
    // Items are appended only after add, because appendItems finds the window through the
    // registry; they are numbered from 1 in the order of the specs.
    appendItems(window, items);
    return window;
}

void dispose(Window window) {
    // remove also discards the window's list boxes.
    WindowRegistry::instance().remove(window);
}

bool exists(Window window) {
    return find(window) != nullptr;
}

void appendItems(Window window, const std::vector<ItemSpec>& items) {
    if (WindowState* state = find(window)) {
        for (const auto& spec : items) {
            state->items.push_back(makeItem(spec));
        }
    }
}

void show(Window window) {
    if (WindowState* state = find(window)) {
        state->visible = true;
    }
}

void hide(Window window) {
    if (WindowState* state = find(window)) {
        state->visible = false;
    }
}

bool isVisible(Window window) {
    const WindowState* state = find(window);
    return state && state->visible;
}

void select(Window window) {
    auto& registry = WindowRegistry::instance();
    if (!registry.find(window)) {
        return;
    }
    registry.bringToFront(window);
    // The listener runs after the reorder, so it already sees the window at the front; when no
    // listener is set it is skipped.
    if (const SelectionListener listener = registry.listener()) {
        listener(window);
    }
}

void setSelectionListener(SelectionListener listener) {
    WindowRegistry::instance().setListener(listener);
}

std::vector<Window> frontToBack() {
    // The caller gets its own copy of the order.
    return WindowRegistry::instance().frontToBack();
}

Point topLeft(Window window) {
    const WindowState* state = find(window);
    return state ? state->topLeft : Point{};
}

void moveTo(Window window, Point topLeft) {
    if (WindowState* state = find(window)) {
        state->topLeft = topLeft;
    }
}

void sizeContent(Window window, std::int32_t width, std::int32_t height) {
    if (WindowState* state = find(window)) {
        state->width = std::max(width, 0);
        state->height = std::max(height, 0);
    }
}

std::int32_t contentWidth(Window window) {
    const WindowState* state = find(window);
    return state ? state->width : 0;
}

std::int32_t contentHeight(Window window) {
    const WindowState* state = find(window);
    return state ? state->height : 0;
}

// Drawing is not modelled: what a redraw would show is the state the other calls read.
void redraw(Window) {}

std::optional<std::u16string> title(Window window) {
    // The flag is cleared before the lookup, so a set failure is spent on the first read even when
    // that read is for a window that is not open.
    const bool fails = std::exchange(windowSettings().failNextTitleRead, false);
    const WindowState* state = find(window);
    if (fails || !state) {
        return std::nullopt;
    }
    return state->title;
}

// Always reads the stored title: the failure flag is neither checked nor cleared.
std::u16string shownTitle(Window window) {
    const WindowState* state = find(window);
    return state ? state->title : std::u16string();
}

void setTitle(Window window, std::u16string_view title) {
    if (WindowState* state = find(window)) {
        state->title = title;
    }
}

}  // namespace platform::windows
