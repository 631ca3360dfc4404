// What a dialog is built from: its template and the specs of its items, as a bundle's resource file
// holds them. Coordinates are pixels; item rectangles are relative to the window's content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const Rect&) const = default;
};

struct Point {
    std::int32_t h = 0;
    std::int32_t v = 0;

    bool operator==(const Point&) const = default;
};

enum class ItemKind { PushButton, CheckBox, RadioButton, StaticText, EditText, PopUp, UserItem, GroupBox };

struct ValueRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

// Check boxes and radio buttons have a range that no resource or caller changes: 0..1, or 0..2 for a
// tri-state check box. Nothing for the other kinds, whose spec gives their range.
inline std::optional<ValueRange> fixedRange(ItemKind kind, bool triState) {
    if (kind != ItemKind::CheckBox && kind != ItemKind::RadioButton) {
        return std::nullopt;
    }
    return ValueRange{0, kind == ItemKind::CheckBox && triState ? 2 : 1};
}

struct ItemSpec {
    ItemKind kind = ItemKind::StaticText;
    Rect rect;
    std::u16string text;  // caption, or the text of an edit or static item
    std::int32_t value = 0;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;  // check boxes and radio buttons: 1; pop-ups: their entry count
    bool enabled = true;
    bool visible = true;
    bool triState = false;                // check boxes: values 0..2
    std::vector<std::u16string> entries;  // a pop-up's menu

    bool operator==(const ItemSpec&) const = default;
};

struct DialogTemplate {
    std::u16string title;
    std::int32_t width = 0;  // content size
    std::int32_t height = 0;
    Point topLeft;  // default content top-left in global coordinates

    bool operator==(const DialogTemplate&) const = default;
};

}  // namespace platform
