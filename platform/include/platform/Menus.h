// The application's menus: the menu list the menu bar is built from, each menu with its id and items, each
// item with its text, its command id, its mark character and, for a hierarchical item, its submenu. A menu
// in the menu list is found by its id; a submenu that is not in the list is reached only through its item.
//
// Handles are numbers dressed as pointers, as for windows: a handle of menus since replaced finds nothing,
// and calls on it give the neutral result (0, false, no text, no menu).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct OpaqueMenuHandle;

namespace platform::menus {

using Menu = OpaqueMenuHandle*;

// The mark character of a checked item.
constexpr int kCheckMark = 18;

struct ItemSpec {
    std::u16string text;
    std::uint32_t command = 0;  // 0 = none
    int submenu = 0;            // the id of the item's submenu, 0 = none
    int mark = 0;               // 0 = none, kCheckMark = checked
};

struct MenuSpec {
    int id = 0;
    bool inMenuList = true;  // false: reached only as the submenu of an item
    std::vector<ItemSpec> items;
};

// The menu of the menu list with the id; null when the list has none.
Menu getMenuHandle(int id);
int menuId(Menu menu);
// Items are numbered from 1.
int countItems(Menu menu);
std::optional<std::u16string> itemText(Menu menu, int position);
std::uint32_t itemCommand(Menu menu, int position);
int itemMark(Menu menu, int position);
void setItemMark(Menu menu, int position, int mark);
// The item's submenu; null when it has none.
Menu submenu(Menu menu, int position);
// The position of the first item, in menu order, with the command id; 0 when none. Submenus are not searched.
int findCommand(Menu menu, std::uint32_t command);

// Replaces the application's menus (an empty list removes them all). An item naming a submenu id no spec
// has gets no submenu; a second spec of an id already given is passed over.
void install(const std::vector<MenuSpec>& menus);

}  // namespace platform::menus
