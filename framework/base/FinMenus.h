// Runs the host's own menu commands: switching the view, the zoom, the measurement unit or the scroll
// view's numbered set of staves, updating the layout. A command goes first by the host's command id; when
// the host refuses it, by the item's position in the host's menu as the running host version lays its
// menus out. Every function takes the host version value; its high 16 bits, the host version word, choose
// the menus and positions.
#pragma once

#include "FXTypes.h"

struct OpaqueMenuHandle;
using MenuHandle = OpaqueMenuHandle*;

class FinMenus {
public:
    FinMenus() = delete;

    // The commands, with the host's command ids.
    enum enumFinaleMenuItem {
        MENUITEM_PAGE_VIEW = 0,                // 'VwPg': page view or scroll view
        MENUITEM_ACTIVE_LAYER = 1,             // 'ActL'
        MENUITEM_ZOOM_400 = 2,                 // 'V400'
        MENUITEM_ZOOM_200 = 3,                 // 'V200'
        MENUITEM_ZOOM_100 = 4,                 // 'V100'
        MENUITEM_ZOOM_75 = 5,                  // 'V75 '
        MENUITEM_ZOOM_50 = 6,                  // 'V50 '
        MENUITEM_ALL_STAVES = 7,               // 'StS0': the scroll view shows all staves
        MENUITEM_STAFF_SET_1 = 8,              // 'StS1': with offset n - 1, the scroll view shows set n
        MENUITEM_UNITS_EVPU = 9,               // 'UnEv'
        MENUITEM_UNITS_INCHES = 10,            // 'UnIn'
        MENUITEM_UNITS_CENTIMETERS = 11,       // 'UnCm'
        MENUITEM_UNITS_POINTS = 12,            // 'UnPt'
        MENUITEM_UNITS_PICAS = 13,             // 'UnPi'
        MENUITEM_UNITS_SPACES = 14,            // 'UnSp'
        MENUITEM_DOCUMENT_OPTIONS = 15,        // 'DOes'
        MENUITEM_DOCUMENT_SUBMENU_FIRST = 16,  // no command id: the first item of the document submenu
        MENUITEM_ZOOM_1 = 17,                  // 'VZm1'
        MENUITEM_ZOOM_2 = 18,                  // 'VZm2'
        MENUITEM_ZOOM_3 = 19,                  // 'VZm3'
        MENUITEM_UPDATE_LAYOUT = 20,           // 'UpLa'
        MENUITEM_COUNT = 21
    };

    // The host's menus, with three special values: a further menu, the top level and none.
    enum enumFinaleMenu {
        MENU_EDIT = 0,
        MENU_VIEW = 1,
        MENU_UTILITIES = 2,
        MENU_OPTIONS = 3,
        MENU_DOCUMENT = 4,
        MENU_FIFTH = 5,
        MENU_SIXTH = 6,
        MENU_LAYERS = 7,
        MENU_ZOOM = 8,
        MENU_STAFF_SETS = 9,
        MENU_UNITS = 10,
        MENU_DOCUMENT_SUBMENU = 11,
        MENU_FURTHER = 997,
        MENU_TOP_LEVEL = 998,
        MENU_NONE = 999
    };

    // The mark character of a checked item.
    static constexpr short kCheckMark = 18;
    // Item texts are compared on this many units at most.
    static constexpr int kCompareUnits = 100;

    // Runs the command (its id + offset); when the host refuses it, the item at the table's position +
    // offset in the item's menu.
    static tbool QLFX_MenuItemExec(enumFinaleMenuItem item, ufourbyte version, OpaqueWindowPtr* dlg,
                                   short offset);
    // The command id + offset; 0 for an item without a command id and for unknown items.
    static ufourbyte QLFX_GetMenuCommandID(enumFinaleMenuItem item, ufourbyte version, short offset);
    // The item's menu (MENU_NONE for unknown items) and its 1-based position there (0 = none).
    static enumFinaleMenu QLFX_GetMenuItemMenu(enumFinaleMenuItem item, ufourbyte version);
    static short QLFX_GetMenuItemPos(enumFinaleMenuItem item, ufourbyte version);

    // The menu's resource id (0 = none), its parent menu and its 1-based position in the parent (0 = none).
    static short QLFX_GetMenuID(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg);
    static enumFinaleMenu QLFX_GetParentMenu(enumFinaleMenu menu, ufourbyte version);
    static short QLFX_GetParentMenuItemPos(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg);

    // The menu with the menu's id when the application has it; otherwise the submenu of the parent's item
    // at the parent position, the parent found the same way. Null when neither exists.
    static MenuHandle QLFX_GetMenuHandle(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg);
    static MenuHandle QLFX_GetSubMenuHandle(MenuHandle menu, short position);
    // The item's command id when the Appearance Manager exists and the item has one; otherwise the menu
    // reference -(menu id x 65536 + position) the host also takes.
    static ufourbyte QLFX_MenuHandleCommandID(MenuHandle menu, short position);

    // Runs the item; false below host version word 0x0900, for a menu or item that does not exist, and
    // when the host refuses.
    static tbool QLFX_MenuItemPosExecHandle(MenuHandle menu, short position, ufourbyte version,
                                            OpaqueWindowPtr* dlg);
    static tbool QLFX_MenuItemPosExec(enumFinaleMenu menu, short position, ufourbyte version,
                                      OpaqueWindowPtr* dlg);

    static short QLFX_MenuItemCount(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg);
    static tbool QLFX_IsMenuItemPosChecked(enumFinaleMenu menu, short position, ufourbyte version,
                                           OpaqueWindowPtr* dlg);
    // The item's text, at most max - 1 units and a terminator; empty for an item that does not exist.
    static eUniChar16* QLFX_GetMenuItemPosString(eUniChar16* buf, short max, enumFinaleMenu menu,
                                                 short position, ufourbyte version, OpaqueWindowPtr* dlg);
    static eUniChar16* QLFX_GetMenuItemPosStringByHandle(eUniChar16* buf, short max, MenuHandle menu,
                                                         short position);

    // The position of the first item, in menu order, whose text begins with text (0 = none). With recurse,
    // each item's submenu is searched before the item, depth first, and a hit there wins; found receives
    // the menu of the hit.
    static short QLFX_MenuItemPosFindByHandle(MenuHandle menu, const eUniChar16* text, MenuHandle* found,
                                              short recurse);
    // The position in the menu itself, submenus not searched.
    static short QLFX_MenuItemPosFind(enumFinaleMenu menu, const eUniChar16* text, ufourbyte version,
                                      OpaqueWindowPtr* dlg);
    // The command id of the item found, submenus searched; 0 when none.
    static ufourbyte QLFX_MenuItemPosFindCommandID(enumFinaleMenu menu, const eUniChar16* text,
                                                   ufourbyte version, OpaqueWindowPtr* dlg);
    // Runs the item found, submenus searched.
    static tbool QLFX_MenuItemFindExec(enumFinaleMenu menu, const eUniChar16* text, ufourbyte version,
                                       OpaqueWindowPtr* dlg);
};
