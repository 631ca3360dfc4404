// The window manager: windows with their dialog items and controls. The engine creates dialog windows
// from a bundle's templates and disposes of them; the suite moves, titles and reads them. A window is
// also the host's dialog handle: for either handle form the same object stands for both.
//
// Every item of a window is also its control (value, range, title), numbered from 1 in the order the
// items were added. Calls on a window that does not exist, or an item it lacks, do nothing and give
// the neutral result (0, false, an empty text or rectangle).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DialogSpecs.h"

struct OpaqueWindowPtr;
struct OpaqueControlHandle;
struct OpaqueMenuHandle;

namespace platform::windows {

using Window = OpaqueWindowPtr*;

// The item type of a plain (8-bit) edit-text item; other kinds report other types.
constexpr int kEditTextItemType = 16;

// ---- Windows ----
// A new hidden window with the template's title, content size and top-left, and the items numbered 1..n.
// New windows open in front of the others.
Window create(const DialogTemplate& dialogTemplate, const std::vector<ItemSpec>& items);
void dispose(Window window);
bool exists(Window window);
// Appends items; their numbers continue after the window's last item.
void appendItems(Window window, const std::vector<ItemSpec>& items);

void show(Window window);
void hide(Window window);
bool isVisible(Window window);
// Brings the window to the front and tells the selection listener (the engine then sends activate).
void select(Window window);
using SelectionListener = void (*)(Window window);
void setSelectionListener(SelectionListener listener);
// Every window, front first.
std::vector<Window> frontToBack();

// The content's top-left corner in global coordinates.
Point topLeft(Window window);
void moveTo(Window window, Point topLeft);
void sizeContent(Window window, std::int32_t width, std::int32_t height);
std::int32_t contentWidth(Window window);
std::int32_t contentHeight(Window window);
void redraw(Window window);

// The title; nothing when it cannot be read (a test control makes the next read fail).
std::optional<std::u16string> title(Window window);
void setTitle(Window window, std::u16string_view title);
// The title as the window shows it, for describing the window; the read-failure control does not touch it.
std::u16string shownTitle(Window window);

// ---- Screens ----
// One screen (0, 0)-(1440, 900) unless a test sets others.
std::vector<Rect> screens();
// Whether the point lies on a screen (the desktop is the union of the screens).
bool isOnDesktop(Point point);

// ---- Items ----
bool hasItem(Window window, int item);
int itemCount(Window window);
ItemKind itemKind(Window window, int item);
// kEditTextItemType for a plain edit-text item.
int itemType(Window window, int item);
Rect itemRect(Window window, int item);
void setItemRect(Window window, int item, Rect rect);
void hideItem(Window window, int item);
void showItem(Window window, int item);
bool isItemVisible(Window window, int item);
void setItemEnabled(Window window, int item, bool enabled);
bool isItemEnabled(Window window, int item);
void redrawItem(Window window, int item);
// The item's caption or text.
std::u16string itemText(Window window, int item);
void setItemText(Window window, int item, std::u16string_view text);
// The selected part of an edit item's text, [start, end) in units; setting all text selects 0..length.
void selectText(Window window, int item, int start, int end);
std::pair<int, int> textSelection(Window window, int item);
void setFocus(Window window, int item);
int focus(Window window);  // 0 when no item has the focus

// ---- Controls ----
// Values are kept within minimum..maximum. Check boxes and radio buttons have the range 0..1, tri-state
// check boxes 0..2; a pop-up's value is its chosen entry (1-based).
std::int32_t controlValue(Window window, int item);
void setControlValue(Window window, int item, std::int32_t value);
std::int32_t controlMinimum(Window window, int item);
std::int32_t controlMaximum(Window window, int item);
void setControlMinimum(Window window, int item, std::int32_t minimum);
void setControlMaximum(Window window, int item, std::int32_t maximum);
void makeTriState(Window window, int item);
bool isTriState(Window window, int item);

// The window's root control, which embedded controls hang from.
void createRootControl(Window window);
bool hasRootControl(Window window);
// Replaces a plain edit-text item, at its index and rectangle, by a Unicode edit-text control that keeps
// the item's text, state and embedded controls; its item type is no longer kEditTextItemType.
void replaceWithUnicodeEdit(Window window, int item);
bool isUnicodeEdit(Window window, int item);
// Embeds the item's control in the control of container (0 = the window's root control).
void embed(Window window, int item, int container);
// The item whose control holds the item's control; 0 for the root control, -1 when not embedded.
int embeddingContainer(Window window, int item);

// The item's control, and the menu of a pop-up item; nullptr when the item has none.
OpaqueControlHandle* control(Window window, int item);
// ---- Pop-up menus ----
OpaqueMenuHandle* popupMenu(Window window, int item);
bool hasPopupMenu(Window window, int item);
int popupEntryCount(Window window, int item);
// Inserts after entry after (0 = at the front); false without a menu.
bool insertPopupEntry(Window window, int item, int after, std::u16string_view text);
bool deletePopupEntry(Window window, int item, int entry);
void enablePopupEntry(Window window, int item, int entry, bool enabled);
bool isPopupEntryEnabled(Window window, int item, int entry);
// Nothing for an entry that does not exist.
std::optional<std::u16string> popupEntryText(Window window, int item, int entry);
bool setPopupEntryText(Window window, int item, int entry, std::u16string_view text);

}  // namespace platform::windows
