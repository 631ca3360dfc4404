#include "platform/Windows.h"

#include <algorithm>

#include "WindowRegistry.h"

namespace platform::windows {
namespace {

// The entries of a pop-up item; null for any other item.
std::vector<PopupEntry>* entriesOf(Window window, int item) {
    Item* found = WindowRegistry::instance().findItem(window, item);
    return found && found->menu ? &found->entries : nullptr;
}

// Entry n (from 1); null when the item is no pop-up or lacks the entry.
PopupEntry* findEntry(Window window, int item, int entry) {
    auto* entries = entriesOf(window, item);
    if (!entries || entry < 1 || entry > static_cast<int>(entries->size())) {
        return nullptr;
    }
    return &(*entries)[static_cast<std::size_t>(entry - 1)];
}

}  // namespace

OpaqueMenuHandle* popupMenu(Window window, int item) {
    const Item* found = WindowRegistry::instance().findItem(window, item);
    return found ? found->menu : nullptr;
}

bool hasPopupMenu(Window window, int item) {
    return popupMenu(window, item) != nullptr;
}

int popupEntryCount(Window window, int item) {
    const auto* entries = entriesOf(window, item);
    return entries ? static_cast<int>(entries->size()) : 0;
}

// A position past the last entry appends; one before the first inserts at the front.
bool insertPopupEntry(Window window, int item, int after, std::u16string_view text) {
    auto* entries = entriesOf(window, item);
    if (!entries) {
        return false;
    }
    const int at = std::clamp(after, 0, static_cast<int>(entries->size()));
    entries->insert(entries->begin() + at, PopupEntry{.text = std::u16string(text)});
    return true;
}

// The control's range and value stay as they are: the caller adjusts them.
bool deletePopupEntry(Window window, int item, int entry) {
    if (!findEntry(window, item, entry)) {
        return false;
    }
    auto* entries = entriesOf(window, item);
    entries->erase(entries->begin() + (entry - 1));
    return true;
}

void enablePopupEntry(Window window, int item, int entry, bool enabled) {
    if (PopupEntry* found = findEntry(window, item, entry)) {
        found->enabled = enabled;
    }
}

bool isPopupEntryEnabled(Window window, int item, int entry) {
    const PopupEntry* found = findEntry(window, item, entry);
    return found && found->enabled;
}

std::optional<std::u16string> popupEntryText(Window window, int item, int entry) {
    const PopupEntry* found = findEntry(window, item, entry);
    return found ? std::optional<std::u16string>(found->text) : std::nullopt;
}

bool setPopupEntryText(Window window, int item, int entry, std::u16string_view text) {
    PopupEntry* found = findEntry(window, item, entry);
    if (!found) {
        return false;
    }
    found->text = text;
    return true;
}

}  // namespace platform::windows
