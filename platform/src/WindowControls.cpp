/*
 * Reads and changes the control side of dialog items kept in the window registry: values and their
 * ranges, tri-state check boxes, the root control, Unicode edit replacement and embedding. Each
 * call looks the item up by window and item number; for a window that is not open or an item it
 * lacks, setters do nothing and getters return 0, false, null or kNotEmbedded. Every path that
 * writes a value or either end of its range passes the value through clampToRange. Embedding works
 * only after createRootControl has marked the window, and it refuses any container that would
 * close a loop.
 */
#include "platform/Windows.h"

#include "Handles.h"
#include "WindowRegistry.h"

namespace platform::windows {
namespace {

Item* find(Window window, int item) {
    return WindowRegistry::instance().findItem(window, item);
}

// Whether the chain of containers above item passes through candidate.
bool isInside(const WindowState& state, int item, int candidate) {
    // Walks upward from item: item n's container sits at items[n - 1], and the walk stops at 0
    // (root) or -1 (not embedded). Example: item 3 in 2 and 2 in the root visits 3, then 2, then
    // stops at 0. The walk ends only because embed never lets a loop form.
    for (int at = item; at > 0; at = state.items[static_cast<std::size_t>(at - 1)].container) {
        if (at == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::int32_t controlValue(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->value : 0;
}

void setControlValue(Window window, int item, std::int32_t value) {
    if (Item* found = find(window, item)) {
        // Example: in the range 0..1, a value of 5 is stored as 1.
        found->value = clampToRange(value, found->minimum, found->maximum);
    }
}

std::int32_t controlMinimum(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->minimum : 0;
}

std::int32_t controlMaximum(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->maximum : 0;
}

void setControlMinimum(Window window, int item, std::int32_t minimum) {
    if (Item* found = find(window, item)) {
        found->minimum = minimum;
        // Raising the minimum can raise the value. If the new minimum lies above the maximum, the
        // minimum wins: with a range of 0..1, value 0 and a new minimum of 3, the value goes to 1
        // and then to 3.
        found->value = clampToRange(found->value, found->minimum, found->maximum);
    }
}

void setControlMaximum(Window window, int item, std::int32_t maximum) {
    if (Item* found = find(window, item)) {
        found->maximum = maximum;
        found->value = clampToRange(found->value, found->minimum, found->maximum);
    }
}

// Only check boxes have a mixed state.
void makeTriState(Window window, int item) {
    Item* found = find(window, item);
    if (found && found->kind == ItemKind::CheckBox) {
        found->triState = true;
        // Only the top of the range grows, to make room for the mixed state; the value is not
        // clamped again here.
        found->maximum = 2;
    }
}

bool isTriState(Window window, int item) {
    const Item* found = find(window, item);
    return found && found->triState;
}

void createRootControl(Window window) {
    if (WindowState* state = WindowRegistry::instance().find(window)) {
        state->rootControl = true;
    }
}

bool hasRootControl(Window window) {
    const WindowState* state = WindowRegistry::instance().find(window);
    return state && state->rootControl;
}

// The new control is another control, so it gets a handle of its own.
void replaceWithUnicodeEdit(Window window, int item) {
    Item* found = find(window, item);
    if (found && found->kind == ItemKind::EditText && !found->unicodeEdit) {
        found->unicodeEdit = true;
        // A handle that control() returned before this call no longer matches the item, and a
        // second call leaves the handle as it is.
        found->control = handles::next<OpaqueControlHandle>();
    }
}

bool isUnicodeEdit(Window window, int item) {
    const Item* found = find(window, item);
    return found && found->unicodeEdit;
}

// Embedding needs the root control. A container that the item itself holds (directly or further down)
// is refused, so that containers never form a loop.
void embed(Window window, int item, int container) {
    WindowState* state = WindowRegistry::instance().find(window);
    Item* found = find(window, item);
    // A negative container such as kNotEmbedded is refused, so embed cannot take an item out of
    // its container.
    if (!state || !found || !state->rootControl || container < kInRootControl) {
        return;
    }
    // isInside starts at the container and climbs, so it also refuses an item as its own
    // container, because the walk begins with at equal to item.
    if (container != kInRootControl && (!find(window, container) || isInside(*state, container, item))) {
        return;
    }
    found->container = container;
}

int embeddingContainer(Window window, int item) {
    const Item* found = find(window, item);
    // A missing item answers just as an item that was never embedded does.
    return found ? found->container : kNotEmbedded;
}

OpaqueControlHandle* control(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->control : nullptr;
}

}  // namespace platform::windows
