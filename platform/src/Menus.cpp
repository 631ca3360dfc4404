/*
 * Holds the installed menu bar as two maps: menu handles to their id and items, and ids to
 * handles. install replaces everything at once with fresh handles, so handles from an earlier
 * install find nothing afterwards. Lookups by handle, by id or by item position, counted from 1,
 * return null, 0 or nothing when missing instead of failing.
 */
#include "platform/Menus.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "Handles.h"

namespace platform::menus {
namespace {

struct MenuModel {
    int id = 0;
    // A menu marked false here is installed but hidden from getMenuHandle; it is still reachable
    // through submenu.
    bool inMenuList = true;
    std::vector<ItemSpec> items;
};

struct MenuTable {
    std::map<Menu, MenuModel> menus;
    // Entries here are added in the same step as menus, so each id names exactly one handle.
    std::map<int, Menu> byId;  // every installed menu, listed or not, by id
};

MenuTable& table() {
    static MenuTable instance;
    return instance;
}

const MenuModel* find(Menu menu) {
    const auto& menus = table().menus;
    const auto found = menus.find(menu);
    return found == menus.end() ? nullptr : &found->second;
}

// Item n (from 1); null when the menu or the item does not exist.
ItemSpec* findItem(Menu menu, int position) {
    auto& menus = table().menus;
    const auto found = menus.find(menu);
    if (found == menus.end() || position < 1 || position > static_cast<int>(found->second.items.size())) {
        return nullptr;
    }
    return &found->second.items[static_cast<std::size_t>(position - 1)];
}

}  // namespace

Menu getMenuHandle(int id) {
    const auto& byId = table().byId;
    const auto found = byId.find(id);
    if (found == byId.end()) {
        return nullptr;
    }
    const MenuModel* menu = find(found->second);
    // An installed menu that is not in the menu list yields null here, even though byId knows it.
    return menu && menu->inMenuList ? found->second : nullptr;
}

int menuId(Menu menu) {
    const MenuModel* found = find(menu);
    return found ? found->id : 0;
}

int countItems(Menu menu) {
    const MenuModel* found = find(menu);
    return found ? static_cast<int>(found->items.size()) : 0;
}

std::optional<std::u16string> itemText(Menu menu, int position) {
    const ItemSpec* item = findItem(menu, position);
    return item ? std::optional<std::u16string>(item->text) : std::nullopt;
}

std::uint32_t itemCommand(Menu menu, int position) {
    const ItemSpec* item = findItem(menu, position);
    return item ? item->command : 0;
}

int itemMark(Menu menu, int position) {
    const ItemSpec* item = findItem(menu, position);
    return item ? item->mark : 0;
}

void setItemMark(Menu menu, int position, int mark) {
    if (ItemSpec* item = findItem(menu, position)) {
        item->mark = mark;
    }
}

Menu submenu(Menu menu, int position) {
    const ItemSpec* item = findItem(menu, position);
    // A submenu id of 0 means the item has none.
    if (!item || item->submenu == 0) {
        return nullptr;
    }
    const auto& byId = table().byId;
    const auto found = byId.find(item->submenu);
    // inMenuList is not checked here, so hidden menus can still be reached as submenus.
    return found == byId.end() ? nullptr : found->second;
}

int findCommand(Menu menu, std::uint32_t command) {
    const MenuModel* found = find(menu);
    // Command 0 is refused so that it never matches items that have no command.
    if (!found || command == 0) {
        return 0;
    }
    const auto at = std::find_if(found->items.begin(), found->items.end(),
                                 [command](const ItemSpec& item) { return item.command == command; });
    // Returns the first matching position from 1. For example, a match at index 2 gives 3; 0 means
    // no match.
    return at == found->items.end() ? 0 : static_cast<int>(at - found->items.begin()) + 1;
}

// Fresh handles each time, so that handles of the menus replaced find nothing.
void install(const std::vector<MenuSpec>& menus) {
    MenuTable& menuTable = table();
    // Resetting the whole table discards every earlier handle before any new one is issued.
    menuTable = MenuTable{};
    for (const MenuSpec& spec : menus) {
        // When two specs share an id, the first one wins and later ones are skipped.
        if (menuTable.byId.count(spec.id) != 0) {
            continue;
        }
        const Menu handle = handles::next<OpaqueMenuHandle>();
        menuTable.menus[handle] = MenuModel{spec.id, spec.inMenuList, spec.items};
        menuTable.byId[spec.id] = handle;
    }
}

}  // namespace platform::menus
