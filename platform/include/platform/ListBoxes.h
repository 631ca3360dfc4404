// One-column list boxes, placed by the suite over a user item of a dialog. Rows hold 8-bit text in the
// system encoding (Mac Roman) and are 16 pixels high, counted from 0. A list belongs to its window and
// is disposed of with it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DialogSpecs.h"
#include "platform/Windows.h"

struct OpaqueListHandle;

namespace platform::lists {

using ListBox = OpaqueListHandle*;

constexpr std::int32_t kRowHeight = 16;
// Modifier bits of a click: Shift extends the selection from the last clicked row, Command toggles a row.
constexpr std::uint32_t kExtendModifier = 0x0200;
constexpr std::uint32_t kToggleModifier = 0x0100;

// A list whose view is the given rectangle of the window's content (scroll bar outside it).
ListBox create(windows::Window window, Rect view);
void dispose(ListBox list);
bool exists(ListBox list);
windows::Window windowOf(ListBox list);
Rect view(ListBox list);

// Appends a row and gives its index.
int appendRow(ListBox list, const std::string& text);
int rowCount(ListBox list);
std::string rowText(ListBox list, int row);
void setRowSelected(ListBox list, int row, bool selected);
bool isRowSelected(ListBox list, int row);
int selectedCount(ListBox list);
// A click at a point of the window's content. Outside the rows it changes nothing and gives false.
// Without modifiers the clicked row becomes the only selected one.
bool click(ListBox list, Point point, std::uint32_t modifiers);
void redraw(ListBox list);

// Drawing: a pen (size in pixels, transfer mode) that the suite sets and restores, and the last
// rectangle framed, with the pen it was framed with.
struct Pen {
    std::int32_t size = 1;
    std::int32_t mode = 8;
    bool operator==(const Pen&) const = default;
};
Pen pen();
void setPen(Pen pen);
void frameRect(windows::Window window, Rect rect);
struct Framed {
    windows::Window window = nullptr;
    Rect rect;
    Pen pen;
};
Framed lastFramed();

}  // namespace platform::lists
