// Running the host's menu commands: by command id, and by the item's place in the host's menus.
#include "FinMenus.h"

#include "FXBinding.h"
#include "FinPIUtil.h"
#include "platform/Menus.h"

namespace {

// Below this host version word the host takes no menu references: the position fallback runs nothing.
constexpr utwobyte kFirstWordRunningByPosition = 0x0900;

}  // namespace

tbool FinMenus::QLFX_MenuItemExec(enumFinaleMenuItem item, ufourbyte version, OpaqueWindowPtr* dlg,
                                  short offset) {
    if (const ufourbyte command = QLFX_GetMenuCommandID(item, version, offset);
        command != 0 && FXBinding::ExecuteMenuItem(static_cast<fourbyte>(command))) {
        return 1;
    }
    // A position of 0 says the item is not in its menu for this host: no other item stands in for it.
    const short position = QLFX_GetMenuItemPos(item, version);
    if (position == 0) {
        return 0;
    }
    return QLFX_MenuItemPosExec(QLFX_GetMenuItemMenu(item, version), static_cast<short>(position + offset),
                                version, dlg);
}

MenuHandle FinMenus::QLFX_GetMenuHandle(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg) {
    if (menu == MENU_NONE) {
        return nullptr;
    }
    if (const short id = QLFX_GetMenuID(menu, version, dlg); id != 0) {
        if (MenuHandle found = platform::menus::getMenuHandle(id)) {
            return found;
        }
    }
    const enumFinaleMenu parent = QLFX_GetParentMenu(menu, version);
    const short position = QLFX_GetParentMenuItemPos(menu, version, dlg);
    if (parent == MENU_NONE || parent == MENU_TOP_LEVEL || position == 0) {
        return nullptr;
    }
    return QLFX_GetSubMenuHandle(QLFX_GetMenuHandle(parent, version, dlg), position);
}

MenuHandle FinMenus::QLFX_GetSubMenuHandle(MenuHandle menu, short position) {
    return menu ? platform::menus::submenu(menu, position) : nullptr;
}

ufourbyte FinMenus::QLFX_MenuHandleCommandID(MenuHandle menu, short position) {
    if (FinPIUtil::QLFX_AppearanceMgrExists()) {
        if (const ufourbyte command = platform::menus::itemCommand(menu, position); command != 0) {
            return command;
        }
    }
    const fourbyte reference = platform::menus::menuId(menu) * 65536 + position;
    return static_cast<ufourbyte>(-reference);
}

// A menu or item that does not exist is not sent to the host: its reference would name nothing.
tbool FinMenus::QLFX_MenuItemPosExecHandle(MenuHandle menu, short position, ufourbyte version,
                                           OpaqueWindowPtr* /*dlg*/) {
    if (static_cast<utwobyte>(version >> 16) < kFirstWordRunningByPosition || !menu || position < 1 ||
        position > platform::menus::countItems(menu)) {
        return 0;
    }
    return FXBinding::ExecuteMenuItem(static_cast<fourbyte>(QLFX_MenuHandleCommandID(menu, position))) ? 1
                                                                                                       : 0;
}

tbool FinMenus::QLFX_MenuItemPosExec(enumFinaleMenu menu, short position, ufourbyte version,
                                     OpaqueWindowPtr* dlg) {
    return QLFX_MenuItemPosExecHandle(QLFX_GetMenuHandle(menu, version, dlg), position, version, dlg);
}

short FinMenus::QLFX_MenuItemCount(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg) {
    return static_cast<short>(platform::menus::countItems(QLFX_GetMenuHandle(menu, version, dlg)));
}

tbool FinMenus::QLFX_IsMenuItemPosChecked(enumFinaleMenu menu, short position, ufourbyte version,
                                          OpaqueWindowPtr* dlg) {
    return platform::menus::itemMark(QLFX_GetMenuHandle(menu, version, dlg), position) == kCheckMark ? 1 : 0;
}
