// Where the host keeps its menus and the commands' items, by host version word.
#include <array>
#include <cstddef>

#include "FinMenus.h"

namespace {

utwobyte Word(ufourbyte version) {
    return static_cast<utwobyte>(version >> 16);
}

constexpr EXTAG Code(const char (&text)[5]) {
    return (static_cast<EXTAG>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<EXTAG>(static_cast<unsigned char>(text[3]));
}

// The command ids, by item; 0 = none.
constexpr std::array<EXTAG, FinMenus::MENUITEM_COUNT> kCommandIds = {Code("VwPg"),
                                                                     Code("ActL"),
                                                                     Code("V400"),
                                                                     Code("V200"),
                                                                     Code("V100"),
                                                                     Code("V75 "),
                                                                     Code("V50 "),
                                                                     Code("StS0"),
                                                                     Code("StS1"),
                                                                     Code("UnEv"),
                                                                     Code("UnIn"),
                                                                     Code("UnCm"),
                                                                     Code("UnPt"),
                                                                     Code("UnPi"),
                                                                     Code("UnSp"),
                                                                     Code("DOes"),
                                                                     0,
                                                                     Code("VZm1"),
                                                                     Code("VZm2"),
                                                                     Code("VZm3"),
                                                                     Code("UpLa")};

bool Known(FinMenus::enumFinaleMenuItem item) {
    return item >= 0 && item < FinMenus::MENUITEM_COUNT;
}

short ActiveLayerPos(utwobyte word) {
    if (word == 0x0380) {
        return 19;
    }
    if (word == 0x0400) {
        return 20;
    }
    if (word >= 0x0D00) {
        return 9;
    }
    if (word >= 0x0C00) {
        return 10;
    }
    if (word >= 0x0A00) {
        return 15;
    }
    if (word >= 0x0900) {
        return 25;
    }
    return word > 0x0800 ? 24 : 23;
}

short LayersMenuPos(utwobyte word) {
    if (word == 0x0380) {
        return 17;
    }
    if (word == 0x0400) {
        return 18;
    }
    if (word >= 0x0D00) {
        return 10;
    }
    if (word >= 0x0C01) {
        return 11;
    }
    if (word >= 0x0B01) {
        return 25;
    }
    if (word >= 0x0A01) {
        return 24;
    }
    if (word >= 0x0901) {
        return 23;
    }
    return word >= 0x0801 ? 22 : 21;
}

short ZoomMenuPos(utwobyte word) {
    if (word >= 0x0E00) {
        return 6;
    }
    if (word >= 0x0C01) {
        return 5;
    }
    if (word >= 0x0A01) {
        return 11;
    }
    return word >= 0x0901 ? 10 : 9;
}

short StaffSetsMenuPos(utwobyte word) {
    if (word >= 0x0D00) {
        return 7;
    }
    if (word >= 0x0C01) {
        return 8;
    }
    if (word >= 0x0A01) {
        return 12;
    }
    return word >= 0x0901 ? 11 : 10;
}

}  // namespace

ufourbyte FinMenus::QLFX_GetMenuCommandID(enumFinaleMenuItem item, ufourbyte /*version*/, short offset) {
    if (!Known(item) || kCommandIds[static_cast<std::size_t>(item)] == 0) {
        return 0;
    }
    return kCommandIds[static_cast<std::size_t>(item)] +
           static_cast<ufourbyte>(static_cast<fourbyte>(offset));
}

FinMenus::enumFinaleMenu FinMenus::QLFX_GetMenuItemMenu(enumFinaleMenuItem item, ufourbyte version) {
    const utwobyte word = Word(version);
    switch (item) {
        case MENUITEM_PAGE_VIEW:
            return MENU_VIEW;
        case MENUITEM_ACTIVE_LAYER:
            return word < 0x0A00 ? MENU_VIEW : word < 0x0C00 ? MENU_OPTIONS : MENU_DOCUMENT;
        case MENUITEM_ZOOM_400:
        case MENUITEM_ZOOM_200:
        case MENUITEM_ZOOM_100:
        case MENUITEM_ZOOM_75:
        case MENUITEM_ZOOM_50:
        case MENUITEM_ZOOM_1:
        case MENUITEM_ZOOM_2:
        case MENUITEM_ZOOM_3:
            return MENU_ZOOM;
        case MENUITEM_ALL_STAVES:
        case MENUITEM_STAFF_SET_1:
            return MENU_STAFF_SETS;
        case MENUITEM_UNITS_EVPU:
        case MENUITEM_UNITS_INCHES:
        case MENUITEM_UNITS_CENTIMETERS:
        case MENUITEM_UNITS_POINTS:
        case MENUITEM_UNITS_PICAS:
        case MENUITEM_UNITS_SPACES:
            return MENU_UNITS;
        case MENUITEM_DOCUMENT_OPTIONS:
            return MENU_DOCUMENT;
        case MENUITEM_DOCUMENT_SUBMENU_FIRST:
            return MENU_DOCUMENT_SUBMENU;
        case MENUITEM_UPDATE_LAYOUT:
            return MENU_UTILITIES;
        default:
            return MENU_NONE;
    }
}

short FinMenus::QLFX_GetMenuItemPos(enumFinaleMenuItem item, ufourbyte version) {
    const utwobyte word = Word(version);
    switch (item) {
        case MENUITEM_PAGE_VIEW:
            return 2;
        case MENUITEM_ACTIVE_LAYER:
            return ActiveLayerPos(word);
        case MENUITEM_ZOOM_400:
        case MENUITEM_ZOOM_200:
        case MENUITEM_ZOOM_100:
        case MENUITEM_ZOOM_75:
        case MENUITEM_ZOOM_50: {
            const short first = word >= 0x0A00 ? 3 : 1;
            return word >= 0x0D00 ? 0 : static_cast<short>(first + (item - MENUITEM_ZOOM_400));
        }
        case MENUITEM_ALL_STAVES:
            return 1;
        case MENUITEM_STAFF_SET_1:
            return 2;
        case MENUITEM_UNITS_EVPU:
        case MENUITEM_UNITS_INCHES:
        case MENUITEM_UNITS_CENTIMETERS:
        case MENUITEM_UNITS_POINTS:
        case MENUITEM_UNITS_PICAS:
        case MENUITEM_UNITS_SPACES:
            return static_cast<short>(1 + (item - MENUITEM_UNITS_EVPU));
        case MENUITEM_DOCUMENT_OPTIONS:
        case MENUITEM_DOCUMENT_SUBMENU_FIRST:
            return 1;
        case MENUITEM_ZOOM_1:
        case MENUITEM_ZOOM_2:
        case MENUITEM_ZOOM_3:
            return word >= 0x0D00 ? static_cast<short>(6 + (item - MENUITEM_ZOOM_1)) : 0;
        case MENUITEM_UPDATE_LAYOUT:
            return 12;
        default:
            return 0;
    }
}

short FinMenus::QLFX_GetMenuID(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* dlg) {
    const utwobyte word = Word(version);
    switch (menu) {
        case MENU_EDIT:
            return 602;
        case MENU_VIEW:
            return word < 0x0D00 ? 603 : 604;
        case MENU_UTILITIES:
            return word < 0x0D00 ? 0 : 603;
        case MENU_OPTIONS:
            return 604;
        case MENU_DOCUMENT:
            return word < 0x0C00 ? 0 : word < 0x0D00 ? 604 : 605;
        case MENU_FIFTH:
            return word < 0x0400 ? 605 : word < 0x0D00 ? 606 : 607;
        case MENU_SIXTH:
            return static_cast<short>(QLFX_GetMenuID(MENU_FIFTH, version, dlg) + 1);
        case MENU_LAYERS:
            return 230;
        case MENU_ZOOM:
            return 202;
        case MENU_STAFF_SETS:
            return 201;
        case MENU_UNITS:
            return 203;
        case MENU_DOCUMENT_SUBMENU:
            return 240;
        case MENU_FURTHER:
            return 940;
        default:
            return 0;
    }
}

FinMenus::enumFinaleMenu FinMenus::QLFX_GetParentMenu(enumFinaleMenu menu, ufourbyte version) {
    const utwobyte word = Word(version);
    switch (menu) {
        case MENU_EDIT:
        case MENU_VIEW:
        case MENU_UTILITIES:
        case MENU_OPTIONS:
        case MENU_DOCUMENT:
        case MENU_FIFTH:
        case MENU_SIXTH:
            return MENU_TOP_LEVEL;
        case MENU_LAYERS:
        case MENU_ZOOM:
        case MENU_STAFF_SETS:
            return MENU_VIEW;
        case MENU_UNITS:
            return word < 0x0C00 ? MENU_OPTIONS : word < 0x0D00 ? MENU_EDIT : MENU_FURTHER;
        case MENU_DOCUMENT_SUBMENU:
            return MENU_DOCUMENT;
        default:
            return MENU_NONE;
    }
}

short FinMenus::QLFX_GetParentMenuItemPos(enumFinaleMenu menu, ufourbyte version, OpaqueWindowPtr* /*dlg*/) {
    const utwobyte word = Word(version);
    switch (menu) {
        case MENU_EDIT:
            return 3;
        case MENU_VIEW:
            return word < 0x0D00 ? 4 : 5;
        case MENU_UTILITIES:
            return word < 0x0D00 ? 0 : 4;
        case MENU_OPTIONS:
            return 5;
        case MENU_DOCUMENT:
            return word < 0x0C00 ? 0 : word < 0x0D00 ? 5 : 6;
        case MENU_SIXTH:
            return word < 0x0D00 ? 9 : 10;
        case MENU_LAYERS:
            return LayersMenuPos(word);
        case MENU_ZOOM:
            return ZoomMenuPos(word);
        case MENU_STAFF_SETS:
            return StaffSetsMenuPos(word);
        case MENU_UNITS:
            return word < 0x0C00 ? 1 : word == 0x0C00 ? 33 : 2;
        case MENU_DOCUMENT_SUBMENU:
            return word < 0x0C00 ? 0 : 2;
        default:
            return 0;
    }
}
