// The texts of the host's menu items, and finding an item by the beginning of its text.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "FinMenus.h"
#include "platform/Menus.h"

namespace {

// Whether the item's text, on its first units only, begins with text.
bool BeginsWith(MenuHandle menu, short position, std::u16string_view text) {
    // A position with no item gives an empty text, which begins with no non-empty text.
    const std::u16string itemText = platform::menus::itemText(menu, position).value_or(std::u16string());
    // Only the first kCompareUnits units take part. A 120-unit text therefore never matches,
    // because the compared slice is at most 100 units long.
    const std::u16string_view compared =
        std::u16string_view(itemText).substr(0, static_cast<std::size_t>(FinMenus::kCompareUnits));
    return compared.substr(0, text.size()) == text;
}

}  // namespace

eUniChar16* FinMenus::QLFX_GetMenuItemPosString(eUniChar16* buf, short max, enumFinaleMenu menu,
                                                short position, ufourbyte version, OpaqueWindowPtr* dlg) {
    return QLFX_GetMenuItemPosStringByHandle(buf, max, QLFX_GetMenuHandle(menu, version, dlg), position);
}

eUniChar16* FinMenus::QLFX_GetMenuItemPosStringByHandle(eUniChar16* buf, short max, MenuHandle menu,
                                                        short position) {
    // Nothing is written when there is no buffer or no room. With max 1 the buffer gets only the
    // terminator.
    if (!buf || max < 1) {
        return buf;
    }
    const std::u16string text = platform::menus::itemText(menu, position).value_or(std::u16string());
    // One unit is kept for the terminator. With max 5 and an item text of "Page View", "Page" is
    // copied and buf[4] is set to 0.
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(max - 1));
    std::copy_n(text.begin(), count, buf);
    buf[count] = 0;
    return buf;
}

short FinMenus::QLFX_MenuItemPosFindByHandle(MenuHandle menu, const eUniChar16* text, MenuHandle* found,
                                             short recurse) {
    if (!menu || !text) {
        return 0;
    }
    const std::u16string_view wanted(text);
    const int count = platform::menus::countItems(menu);
    // Positions are 1-based and run through every item the menu reports.
    for (short position = 1; position <= count; ++position) {
        if (recurse) {
            // Depth first: the item's submenu is searched before the item itself. A position
            // returned from there belongs to the submenu, so callers must pair it with *found and
            // not with the menu they passed.
            if (const MenuHandle sub = QLFX_GetSubMenuHandle(menu, position)) {
                if (const short inSub = QLFX_MenuItemPosFindByHandle(sub, text, found, recurse)) {
                    return inSub;
                }
            }
        }
        if (BeginsWith(menu, position, wanted)) {
            // found is written only on a hit, so callers set it to null first and treat a 0 result
            // as "nothing found".
            if (found) {
                *found = menu;
            }
            return position;
        }
    }
    return 0;
}

short FinMenus::QLFX_MenuItemPosFind(enumFinaleMenu menu, const eUniChar16* text, ufourbyte version,
                                     OpaqueWindowPtr* dlg) {
    // No recursion and no found pointer, so the result is a position in this menu only.
    return QLFX_MenuItemPosFindByHandle(QLFX_GetMenuHandle(menu, version, dlg), text, nullptr, 0);
}

ufourbyte FinMenus::QLFX_MenuItemPosFindCommandID(enumFinaleMenu menu, const eUniChar16* text,
                                                  ufourbyte version, OpaqueWindowPtr* dlg) {
    MenuHandle found = nullptr;
    const short position =
        QLFX_MenuItemPosFindByHandle(QLFX_GetMenuHandle(menu, version, dlg), text, &found, 1);
    // On a miss the position is 0 and found is still null, so no command id is asked for.
    return position ? QLFX_MenuHandleCommandID(found, position) : 0;
}

tbool FinMenus::QLFX_MenuItemFindExec(enumFinaleMenu menu, const eUniChar16* text, ufourbyte version,
                                      OpaqueWindowPtr* dlg) {
    MenuHandle found = nullptr;
    const short position =
        QLFX_MenuItemPosFindByHandle(QLFX_GetMenuHandle(menu, version, dlg), text, &found, 1);
    // The item runs in the menu that holds the hit, which may be a submenu several levels down.
    return position ? QLFX_MenuItemPosExecHandle(found, position, version, dlg) : 0;
}
