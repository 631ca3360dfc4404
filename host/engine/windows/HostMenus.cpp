/*
 * Builds the menu bar and submenus the host shows for a given version and installs them through
 * the platform. The high 16 bits of the host version form a word that chooses the menu ids and
 * where certain items sit. MenuBuilder places named items at those positions and fills every gap
 * with a placeholder item. CommandOfReference rebuilds the same menus to turn a negative menu
 * reference into its item's command tag.
 */
#include "HostMenus.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace fxengine {
namespace {

using platform::menus::ItemSpec;
using platform::menus::MenuSpec;

// Packs four characters into a 32-bit tag, first character highest, so "ActL" becomes 0x4163744C;
// the text needs at least four characters.
constexpr EXTAG Code(std::string_view text) {
    return (static_cast<EXTAG>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<EXTAG>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<EXTAG>(static_cast<unsigned char>(text[3]));
}

// Submenus, reached through their items only.
constexpr int kLayersMenu = 230;
constexpr int kZoomMenu = 202;
constexpr int kStaffSetsMenu = 201;
constexpr int kUnitsMenu = 203;
constexpr int kDocumentSubmenu = 240;
// A further menu of the menu bar from host version word 0x0D00, which then holds the measurement units.
constexpr int kFurtherMenu = 940;

// A menu being built: items placed at their positions, the gaps filled with plain items.
class MenuBuilder {
public:
    MenuBuilder(int id, bool inMenuList, const char16_t* title)
        : m_spec{id, inMenuList, {}}, m_title(title) {}

    // Positions count from 1, and a position below 1 is ignored. For example, Put(3, x) on an
    // empty menu adds "<title> item 1" and "<title> item 2" and then x; a later Put at a lower
    // position replaces a placeholder.
    MenuBuilder& Put(int position, ItemSpec item) {
        if (position < 1) {
            return *this;
        }
        const auto at = static_cast<std::size_t>(position);
        while (m_spec.items.size() < at) {
            m_spec.items.push_back(ItemSpec{m_title + u" item " + Number(m_spec.items.size() + 1), 0, 0, 0});
        }
        m_spec.items[at - 1] = std::move(item);
        return *this;
    }
    // At least count items.
    MenuBuilder& Fill(int count) {
        // Items are added only when the menu is short, so no placed item is overwritten.
        if (static_cast<int>(m_spec.items.size()) < count) {
            Put(count, ItemSpec{m_title + u" item " + Number(static_cast<std::size_t>(count)), 0, 0, 0});
        }
        return *this;
    }
    MenuSpec Done() const { return m_spec; }

private:
    static std::u16string Number(std::size_t n) {
        const std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    }
    MenuSpec m_spec;
    std::u16string m_title;
};

// The positions below follow the host versions' menus item by item.
int ActiveLayerPos(utwobyte word) {
    // For example, 0x0380 gives 19, 0x0B00 falls to the 0x0A00 branch and gives 15, and 0x0800
    // itself gives 23.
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

int LayersPos(utwobyte word) {
    // Exact matches come first, and the ranges start one past each round word, so 0x0C00 gives 25
    // while 0x0C01 gives 11.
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

int ZoomPos(utwobyte word) {
    // For example, 0x0D00 gives 5, 0x0E00 gives 6 and 0x0900 gives 9.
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

int StaffSetsPos(utwobyte word) {
    // For example, 0x0C00 is below 0x0C01 but at least 0x0A01, so Staff Sets sits at 12.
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

const ItemSpec kActiveLayer{u"Show Active Layer Only", Code("ActL"), 0, 0};

MenuSpec ViewMenu(utwobyte word) {
    MenuBuilder view(word < 0x0D00 ? 603 : 604, true, u"View");
    view.Put(1, ItemSpec{u"Scroll View", 0, 0, 0})
        .Put(2, ItemSpec{u"Page View", Code("VwPg"), 0, 0})
        .Put(LayersPos(word), ItemSpec{u"Select Layer", 0, kLayersMenu, 0})
        .Put(ZoomPos(word), ItemSpec{u"Zoom", 0, kZoomMenu, 0})
        .Put(StaffSetsPos(word), ItemSpec{u"Staff Sets", 0, kStaffSetsMenu, 0});
    // From 0x0A00 on, the active-layer item moves to the Options or Document menu instead.
    if (word < 0x0A00) {
        view.Put(ActiveLayerPos(word), kActiveLayer);
    }
    return view.Done();
}

MenuSpec ZoomMenu(utwobyte word) {
    static constexpr std::array<std::pair<const char16_t*, const char*>, 5> kFixed = {
        {{u"400%", "V400"}, {u"200%", "V200"}, {u"100%", "V100"}, {u"75%", "V75 "}, {u"50%", "V50 "}}};
    MenuBuilder zoom(kZoomMenu, false, u"Zoom");
    // From 0x0D00 on, three numbered zoom commands take items 6 to 8, and items 3 to 5 stay
    // placeholders.
    if (word >= 0x0D00) {
        zoom.Put(1, ItemSpec{u"Zoom In", 0, 0, 0}).Put(2, ItemSpec{u"Zoom Out", 0, 0, 0});
        const char* const commands[] = {"VZm1", "VZm2", "VZm3"};
        for (int n = 0; n < 3; ++n) {
            zoom.Put(6 + n, ItemSpec{u"Zoom " + std::u16string(1, static_cast<char16_t>(u'1' + n)),
                                     Code(commands[n]), 0, 0});
        }
        return zoom.Done();
    }
    // For example, at 0x0A00 zoom in and out take items 1 and 2, and 400% to 50% fill items 3 to
    // 7; earlier words put the percentages at 1 to 5.
    const int first = word >= 0x0A00 ? 3 : 1;
    if (first > 1) {
        zoom.Put(1, ItemSpec{u"Zoom In", 0, 0, 0}).Put(2, ItemSpec{u"Zoom Out", 0, 0, 0});
    }
    for (std::size_t n = 0; n < kFixed.size(); ++n) {
        zoom.Put(first + static_cast<int>(n), ItemSpec{kFixed[n].first, Code(kFixed[n].second), 0, 0});
    }
    return zoom.Done();
}

MenuSpec StaffSetsMenu() {
    MenuBuilder sets(kStaffSetsMenu, false, u"Staff Sets");
    sets.Put(1, ItemSpec{u"All Staves", Code("StS0"), 0, 0});
    for (int set = 1; set <= 8; ++set) {
        const std::string digits = std::to_string(set);
        sets.Put(set + 1, ItemSpec{u"Staff Set " + std::u16string(digits.begin(), digits.end()),
                                   Code("StS0") + static_cast<EXTAG>(set), 0, 0});
    }
    return sets.Done();
}

MenuSpec UnitsMenu() {
    MenuBuilder units(kUnitsMenu, false, u"Measurement Units");
    units.Put(1, ItemSpec{u"EVPUs", Code("UnEv"), 0, 0})
        .Put(2, ItemSpec{u"Inches", Code("UnIn"), 0, 0})
        .Put(3, ItemSpec{u"Centimeters", Code("UnCm"), 0, 0})
        .Put(4, ItemSpec{u"Points", Code("UnPt"), 0, 0})
        .Put(5, ItemSpec{u"Picas", Code("UnPi"), 0, 0})
        .Put(6, ItemSpec{u"Spaces", Code("UnSp"), 0, 0});
    return units.Done();
}

MenuSpec LayersMenu() {
    MenuBuilder layers(kLayersMenu, false, u"Select Layer");
    // The menu gets four placeholders, "Select Layer item 1" to "Select Layer item 4".
    return layers.Fill(4).Done();
}

MenuSpec DocumentSubmenu() {
    MenuBuilder sub(kDocumentSubmenu, false, u"Document Submenu");
    return sub.Fill(2).Done();
}

const ItemSpec kUnitsItem{u"Measurement Units", 0, kUnitsMenu, 0};

}  // namespace

std::vector<MenuSpec> HostMenus(ufourbyte hostVersion) {
    // For example, host version 0x0C010000 gives word 0x0C01.
    const auto word = static_cast<utwobyte>(hostVersion >> 16);
    std::vector<MenuSpec> menus;

    MenuBuilder edit(602, true, u"Edit");
    // The units item goes in Edit only for words from 0x0C00 up to, but not including, 0x0D00: at
    // 33 for exactly 0x0C00, else at 2. Earlier words put it in Options, later ones in Further.
    if (word >= 0x0C00 && word < 0x0D00) {
        edit.Put(word == 0x0C00 ? 33 : 2, kUnitsItem);
    }
    menus.push_back(edit.Fill(3).Done());
    menus.push_back(ViewMenu(word));
    if (word >= 0x0D00) {
        menus.push_back(MenuBuilder(603, true, u"Utilities")
                            .Put(12, ItemSpec{u"Update Layout", Code("UpLa"), 0, 0})
                            .Done());
    }
    if (word < 0x0C00) {
        MenuBuilder options(604, true, u"Options");
        options.Put(1, kUnitsItem);
        if (word >= 0x0A00) {
            options.Put(ActiveLayerPos(word), kActiveLayer);
        }
        menus.push_back(options.Done());
    } else {
        menus.push_back(MenuBuilder(word < 0x0D00 ? 604 : 605, true, u"Document")
                            .Put(1, ItemSpec{u"Document Options", Code("DOes"), 0, 0})
                            .Put(2, ItemSpec{u"Document Submenu", 0, kDocumentSubmenu, 0})
                            .Put(ActiveLayerPos(word), kActiveLayer)
                            .Done());
    }
    // For example, 0x0380 puts the two padded menus at 605 and 606, 0x0C00 at 606 and 607, and
    // 0x0D00 at 607 and 608.
    const int fifth = word < 0x0400 ? 605 : word < 0x0D00 ? 606 : 607;
    menus.push_back(MenuBuilder(fifth, true, u"Fifth").Fill(2).Done());
    menus.push_back(MenuBuilder(fifth + 1, true, u"Sixth").Fill(word < 0x0D00 ? 9 : 10).Done());
    if (word >= 0x0D00) {
        menus.push_back(MenuBuilder(kFurtherMenu, true, u"Further").Put(2, kUnitsItem).Done());
    }
    menus.push_back(LayersMenu());
    menus.push_back(ZoomMenu(word));
    menus.push_back(StaffSetsMenu());
    menus.push_back(UnitsMenu());
    menus.push_back(DocumentSubmenu());
    return menus;
}

void InstallHostMenus(ufourbyte hostVersion) {
    platform::menus::install(HostMenus(hostVersion));
}

EXTAG CommandOfReference(ufourbyte hostVersion, fourbyte reference) {
    if (reference >= 0) {
        return 0;
    }
    // The reference is widened before negating so that the most negative 32-bit value does not
    // overflow. A reference encodes -(id * 65536 + position), so -(602 * 65536 + 2) names Edit
    // item 2.
    const std::int64_t value = -static_cast<std::int64_t>(reference);
    const auto id = static_cast<int>(value / 65536);
    const auto position = static_cast<std::size_t>(value % 65536);
    const std::vector<MenuSpec> menus = HostMenus(hostVersion);
    const auto menu =
        std::find_if(menus.begin(), menus.end(), [id](const MenuSpec& spec) { return spec.id == id; });
    // An unknown menu, or a position outside 1 to the item count, gives 0, just as an item without
    // a command does.
    if (menu == menus.end() || position < 1 || position > menu->items.size()) {
        return 0;
    }
    return menu->items[position - 1].command;
}

}  // namespace fxengine
