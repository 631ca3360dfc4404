// What the window manager keeps of a window and of each of its items.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DialogSpecs.h"

struct OpaqueControlHandle;
struct OpaqueMenuHandle;

namespace platform::windows {

// embeddingContainer's answers besides an item number.
constexpr int kInRootControl = 0;
constexpr int kNotEmbedded = -1;

struct PopupEntry {
    std::u16string text;
    bool enabled = true;
};

// An item and its control: one object, as the suite sees it.
struct Item {
    ItemKind kind = ItemKind::StaticText;
    Rect rect;
    std::u16string text;
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    bool enabled = true;
    bool visible = true;
    bool triState = false;
    bool unicodeEdit = false;
    std::pair<int, int> selection{};  // edit items: [start, end) in UTF-16 units
    int container = kNotEmbedded;
    OpaqueControlHandle* control = nullptr;
    OpaqueMenuHandle* menu = nullptr;  // pop-ups only
    std::vector<PopupEntry> entries{};
};

struct WindowState {
    std::u16string title;
    Point topLeft;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = false;
    bool rootControl = false;
    int focus = 0;
    std::vector<Item> items{};  // item n at index n - 1
};

// The value kept within minimum..maximum; when the range is upside down (while a caller sets its two
// ends one after the other) the minimum wins.
std::int32_t clampToRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum);

// A new item with fresh handles. Check boxes and radio buttons get the range 0..1 (0..2 when
// tri-state) whatever the ItemSpec says; other kinds take its range. The value is kept in range.
Item makeItem(const ItemSpec& spec);

}  // namespace platform::windows
