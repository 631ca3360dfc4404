// Where the host keeps its menus and the commands' items, by host version word.
#include <array>
#include <cstddef>

#include "FinMenus.h"

namespace {

// The host version word is the high 16 bits. For example, version 0x0C010000 gives word 0x0C01,
// and the tables below compare against that word.
utwobyte Word(ufourbyte version) {
    return static_cast<utwobyte>(version >> 16);
}

// Packs the four characters big-endian, the first in the top byte. The literal's fifth char is its
// terminator and is ignored.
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

// Guards every index into kCommandIds. Values below 0, and MENUITEM_COUNT itself, are refused.
bool Known(FinMenus::enumFinaleMenuItem item) {
    return item >= 0 && item < FinMenus::MENUITEM_COUNT;
}

// A position that moved between host versions: rows {first word, position} from the newest version down;
// a word takes the position of the first row it has reached.
struct PosFrom {
    // The first host version word the row applies to.
    utwobyte word;
    // The 1-based position from that word on.
    short pos;
};

// Rows must run from the newest word down. The first row whose word is at or below the given word
// wins. For the active layer, word 0x0A05 skips 0x0D00 and 0x0C00 and takes 15; 0x0380 takes 19,
// but 0x0381 takes 23. Each table ends with a 0x0000 row, so the 0 fallback is never reached with
// these tables.
template <std::size_t N>
short PosFor(const std::array<PosFrom, N>& rows, utwobyte word) {
    for (const PosFrom& row : rows) {
        if (word >= row.word) {
            return row.pos;
        }
    }
    return 0;
}

// The active-layer item in its menu; versions 0x0380 and 0x0400 placed it apart from those around them.
constexpr std::array kActiveLayerPos{
    PosFrom{0x0D00, 9},  PosFrom{0x0C00, 10}, PosFrom{0x0A00, 15}, PosFrom{0x0900, 25}, PosFrom{0x0801, 24},
    PosFrom{0x0401, 23}, PosFrom{0x0400, 20}, PosFrom{0x0381, 23}, PosFrom{0x0380, 19}, PosFrom{0x0000, 23}};
// The layers, zoom and staff-set submenus in the view menu.
constexpr std::array kLayersMenuPos{PosFrom{0x0D00, 10}, PosFrom{0x0C01, 11}, PosFrom{0x0B01, 25},
                                    PosFrom{0x0A01, 24}, PosFrom{0x0901, 23}, PosFrom{0x0801, 22},
                                    PosFrom{0x0401, 21}, PosFrom{0x0400, 18}, PosFrom{0x0381, 21},
                                    PosFrom{0x0380, 17}, PosFrom{0x0000, 21}};
// Word 0x0E00 gives 6. Word 0x0C00 falls through to the 0x0A01 row and gives 11.
constexpr std::array kZoomMenuPos{PosFrom{0x0E00, 6}, PosFrom{0x0C01, 5}, PosFrom{0x0A01, 11},
                                  PosFrom{0x0901, 10}, PosFrom{0x0000, 9}};
// Word 0x0901 gives 11. Word 0x0900 falls to the 0x0000 row and gives 10.
constexpr std::array kStaffSetsMenuPos{PosFrom{0x0D00, 7}, PosFrom{0x0C01, 8}, PosFrom{0x0A01, 12},
                                       PosFrom{0x0901, 11}, PosFrom{0x0000, 10}};

}  // namespace

// The host version is ignored because command ids are the same in every version.
ufourbyte FinMenus::QLFX_GetMenuCommandID(enumFinaleMenuItem item, ufourbyte /*version*/, short offset) {
    // Items without a command id give 0 whatever the offset, so no offset can turn them into a
    // command.
    if (!Known(item) || kCommandIds[static_cast<std::size_t>(item)] == 0) {
        return 0;
    }
    // The offset is sign-extended and the sum wraps modulo 2^32, so a negative offset subtracts.
    // STAFF_SET_1 with offset 2 gives its id plus 2.
    return kCommandIds[static_cast<std::size_t>(item)] +
           static_cast<ufourbyte>(static_cast<fourbyte>(offset));
}

FinMenus::enumFinaleMenu FinMenus::QLFX_GetMenuItemMenu(enumFinaleMenuItem item, ufourbyte version) {
    const utwobyte word = Word(version);
    switch (item) {
        case MENUITEM_PAGE_VIEW:
            return MENU_VIEW;
        case MENUITEM_ACTIVE_LAYER:
            // Below 0x0A00 the item is in the view menu, from 0x0A00 to 0x0BFF in the options
            // menu, and from 0x0C00 in the document menu. Word 0x0B01 gives options.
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
            // Out-of-range values, MENUITEM_COUNT among them, have no menu.
            return MENU_NONE;
    }
}

short FinMenus::QLFX_GetMenuItemPos(enumFinaleMenuItem item, ufourbyte version) {
    const utwobyte word = Word(version);
    switch (item) {
        case MENUITEM_PAGE_VIEW:
            return 2;
        case MENUITEM_ACTIVE_LAYER:
            return PosFor(kActiveLayerPos, word);
        case MENUITEM_ZOOM_400:
        case MENUITEM_ZOOM_200:
        case MENUITEM_ZOOM_100:
        case MENUITEM_ZOOM_75:
        case MENUITEM_ZOOM_50: {
            // The five fixed zooms follow enum order from the first position. At word 0x0A00,
            // ZOOM_75 is 3 + 3 = 6; below 0x0A00, ZOOM_400 is 1.
            const short first = word >= 0x0A00 ? 3 : 1;
            // From 0x0D00 the five fixed zooms have no position, and ZOOM_1 to ZOOM_3 take
            // positions 6 to 8 instead.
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
            // The units follow enum order, EVPU at 1 through SPACES at 6.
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
            // The view menu's id moves up by one from word 0x0D00, which frees 603 for the
            // utilities menu.
            return word < 0x0D00 ? 603 : 604;
        case MENU_UTILITIES:
            // Before 0x0D00 the utilities menu has neither an id nor a parent position.
            return word < 0x0D00 ? 0 : 603;
        case MENU_OPTIONS:
            return 604;
        case MENU_DOCUMENT:
            // The document menu has no id below 0x0C00, 604 up to 0x0CFF and 605 from 0x0D00.
            return word < 0x0C00 ? 0 : word < 0x0D00 ? 604 : 605;
        case MENU_FIFTH:
            // Word 0x0380 gives 605, 0x0900 gives 606 and 0x0D00 gives 607.
            return word < 0x0400 ? 605 : word < 0x0D00 ? 606 : 607;
        case MENU_SIXTH:
            // Always one above the fifth menu's id, so word 0x0900 gives 607.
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
            // The top level, none and unknown values have no id.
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
            // The units submenu moves from the options menu to the edit menu at 0x0C00, and to the
            // further menu from 0x0D00.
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
            // Word 0x0C00 skips 0x0D00 and 0x0C01 and takes the 0x0B01 row, giving 25.
            return PosFor(kLayersMenuPos, word);
        case MENU_ZOOM:
            return PosFor(kZoomMenuPos, word);
        case MENU_STAFF_SETS:
            return PosFor(kStaffSetsMenuPos, word);
        case MENU_UNITS:
            // Position 1 below 0x0C00 and 33 only at exactly 0x0C00. From 0x0C01 it is 2, whether
            // the parent is the edit menu (through 0x0CFF) or the further menu (from 0x0D00).
            return word < 0x0C00 ? 1 : word == 0x0C00 ? 33 : 2;
        case MENU_DOCUMENT_SUBMENU:
            // Below 0x0C00 there is no document menu id, and the submenu has no parent position
            // either.
            return word < 0x0C00 ? 0 : 2;
        default:
            return 0;
    }
}
