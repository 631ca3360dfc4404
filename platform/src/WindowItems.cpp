#include "platform/Windows.h"

#include <algorithm>

#include "WindowRegistry.h"

namespace platform::windows {
namespace {

Item* find(Window window, int item) {
    return WindowRegistry::instance().findItem(window, item);
}

bool isEdit(const Item& item) {
    return item.kind == ItemKind::EditText;
}

// Item types as the dialog manager reports them: a control item is 4 plus its control kind.
int typeOf(const Item& item) {
    if (item.unicodeEdit) {
        return 7;
    }
    switch (item.kind) {
        case ItemKind::PushButton:
            return 4;
        case ItemKind::CheckBox:
            return 5;
        case ItemKind::RadioButton:
            return 6;
        case ItemKind::PopUp:
        case ItemKind::GroupBox:
            return 7;
        case ItemKind::StaticText:
            return 8;
        case ItemKind::EditText:
            return kEditTextItemType;
        case ItemKind::UserItem:
            return 0;
    }
    return 0;
}

}  // namespace

bool hasItem(Window window, int item) {
    return find(window, item) != nullptr;
}

int itemCount(Window window) {
    const WindowState* state = WindowRegistry::instance().find(window);
    return state ? static_cast<int>(state->items.size()) : 0;
}

// A missing item reads as a user item, the kind that does nothing by itself.
ItemKind itemKind(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->kind : ItemKind::UserItem;
}

int itemType(Window window, int item) {
    const Item* found = find(window, item);
    return found ? typeOf(*found) : 0;
}

Rect itemRect(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->rect : Rect{};
}

void setItemRect(Window window, int item, Rect rect) {
    if (Item* found = find(window, item)) {
        found->rect = rect;
    }
}

void hideItem(Window window, int item) {
    if (Item* found = find(window, item)) {
        found->visible = false;
    }
}

void showItem(Window window, int item) {
    if (Item* found = find(window, item)) {
        found->visible = true;
    }
}

bool isItemVisible(Window window, int item) {
    const Item* found = find(window, item);
    return found && found->visible;
}

void setItemEnabled(Window window, int item, bool enabled) {
    if (Item* found = find(window, item)) {
        found->enabled = enabled;
    }
}

bool isItemEnabled(Window window, int item) {
    const Item* found = find(window, item);
    return found && found->enabled;
}

// Drawing is not modelled: what a redraw would show is the state the other calls read.
void redrawItem(Window, int) {}

std::u16string itemText(Window window, int item) {
    const Item* found = find(window, item);
    return found ? found->text : std::u16string();
}

void setItemText(Window window, int item, std::u16string_view text) {
    Item* found = find(window, item);
    if (!found) {
        return;
    }
    found->text = text;
    if (isEdit(*found)) {
        found->selection = {0, static_cast<int>(found->text.size())};
    }
}

// The ends are kept within the text, the end not before the start (32767 reaches the end of any text).
void selectText(Window window, int item, int start, int end) {
    Item* found = find(window, item);
    if (!found || !isEdit(*found)) {
        return;
    }
    const int length = static_cast<int>(found->text.size());
    start = std::clamp(start, 0, length);
    found->selection = {start, std::clamp(end, start, length)};
}

std::pair<int, int> textSelection(Window window, int item) {
    const Item* found = find(window, item);
    return found && isEdit(*found) ? found->selection : std::pair<int, int>{0, 0};
}

// Item 0 takes the focus away from every item.
void setFocus(Window window, int item) {
    WindowState* state = WindowRegistry::instance().find(window);
    if (state && (item == 0 || find(window, item))) {
        state->focus = item;
    }
}

int focus(Window window) {
    const WindowState* state = WindowRegistry::instance().find(window);
    return state ? state->focus : 0;
}

}  // namespace platform::windows
