/*
 * Tests check the version tables that place menu items and menus, then the lookups and command
 * runs against menus installed through platform::menus or the simulated host's own menus. A host
 * version is a 16-bit word shifted into the top half, and command ids are four characters packed
 * with the first in the top byte. Table tests query the menu, position and command id of each
 * item, and the id, parent and place of each menu. Other tests install menus in the body, and
 * TearDown installs an empty list so none carry over. SetUp clears the simulator logs so run tests
 * can read the "menu" log to see what reached the host.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FinMenus.h"
#include "FrameworkTest.h"
#include "platform/Menus.h"
#include "platform/TestControls.h"

namespace {

using platform::menus::ItemSpec;
using platform::menus::MenuSpec;

// Places the word in the high 16 bits and leaves the low half zero, e.g. 0x0C00 gives 0x0C000000.
constexpr ufourbyte Version(utwobyte word) {
    return static_cast<ufourbyte>(word) << 16;
}

// The first character goes to the top byte and the fourth to the low byte; the array reference
// accepts only a four-character literal plus its terminator.
constexpr ufourbyte Code(const char (&text)[5]) {
    return (static_cast<ufourbyte>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<ufourbyte>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<ufourbyte>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<ufourbyte>(static_cast<unsigned char>(text[3]));
}

class FinMenusTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        FXSim_ClearLogs();
    }
    void TearDown() override {
        platform::menus::install({});
        FrameworkTest::TearDown();
    }

    // Copies the simulator's "menu" log, one string per logged host call in logged order; it is
    // read afresh on each call, so two calls can differ.
    static std::vector<std::string> MenuLog() {
        std::vector<std::string> lines;
        for (std::size_t n = 0; n < FXSim_LogCount("menu"); ++n) {
            lines.emplace_back(FXSim_LogLine("menu", n));
        }
        return lines;
    }
};

// ---- The tables ----

struct ItemCase {
    // The item, the host version word, and the menu and 1-based position expected there; MENU_NONE
    // or position 0 means the item has no place in that version.
    FinMenus::enumFinaleMenuItem item;
    utwobyte word;
    FinMenus::enumFinaleMenu menu;
    short position;
};

TEST_F(FinMenusTest, ItemsLieInTheirMenusAtThePositionsOfEachHostVersion) {
    // Rows step across version boundaries: ACTIVE_LAYER moves down View from 19 to 25, then to
    // Options at 0x0A00 and Document from 0x0C00. The 0x09FF/0x0A00 and 0x0CFF/0x0D00 pairs pin
    // the word just below and at each change of the zoom menu's order. MENUITEM_COUNT lies past
    // the last item and must give MENU_NONE and 0.
    const ItemCase cases[] = {
        {FinMenus::MENUITEM_PAGE_VIEW, 0x0300, FinMenus::MENU_VIEW, 2},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0380, FinMenus::MENU_VIEW, 19},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0400, FinMenus::MENU_VIEW, 20},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0800, FinMenus::MENU_VIEW, 23},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0801, FinMenus::MENU_VIEW, 24},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0900, FinMenus::MENU_VIEW, 25},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0A00, FinMenus::MENU_OPTIONS, 15},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0C00, FinMenus::MENU_DOCUMENT, 10},
        {FinMenus::MENUITEM_ACTIVE_LAYER, 0x0D00, FinMenus::MENU_DOCUMENT, 9},
        {FinMenus::MENUITEM_ZOOM_400, 0x09FF, FinMenus::MENU_ZOOM, 1},
        {FinMenus::MENUITEM_ZOOM_50, 0x09FF, FinMenus::MENU_ZOOM, 5},
        {FinMenus::MENUITEM_ZOOM_400, 0x0A00, FinMenus::MENU_ZOOM, 3},
        {FinMenus::MENUITEM_ZOOM_75, 0x0CFF, FinMenus::MENU_ZOOM, 6},
        {FinMenus::MENUITEM_ZOOM_100, 0x0D00, FinMenus::MENU_ZOOM, 0},
        {FinMenus::MENUITEM_ZOOM_1, 0x0CFF, FinMenus::MENU_ZOOM, 0},
        {FinMenus::MENUITEM_ZOOM_1, 0x0D00, FinMenus::MENU_ZOOM, 6},
        {FinMenus::MENUITEM_ZOOM_3, 0x1100, FinMenus::MENU_ZOOM, 8},
        {FinMenus::MENUITEM_ALL_STAVES, 0x1100, FinMenus::MENU_STAFF_SETS, 1},
        {FinMenus::MENUITEM_STAFF_SET_1, 0x1100, FinMenus::MENU_STAFF_SETS, 2},
        {FinMenus::MENUITEM_UNITS_EVPU, 0x1100, FinMenus::MENU_UNITS, 1},
        {FinMenus::MENUITEM_UNITS_SPACES, 0x1100, FinMenus::MENU_UNITS, 6},
        {FinMenus::MENUITEM_DOCUMENT_OPTIONS, 0x1100, FinMenus::MENU_DOCUMENT, 1},
        {FinMenus::MENUITEM_DOCUMENT_SUBMENU_FIRST, 0x1100, FinMenus::MENU_DOCUMENT_SUBMENU, 1},
        {FinMenus::MENUITEM_UPDATE_LAYOUT, 0x1100, FinMenus::MENU_UTILITIES, 12},
        {FinMenus::MENUITEM_COUNT, 0x1100, FinMenus::MENU_NONE, 0},
    };
    for (const ItemCase& c : cases) {
        // All cases share one loop, so the trace tags each failed expectation with the case's item
        // and hex word.
        SCOPED_TRACE(testing::Message() << "item " << c.item << " word " << std::hex << c.word);
        EXPECT_EQ(FinMenus::QLFX_GetMenuItemMenu(c.item, Version(c.word)), c.menu);
        EXPECT_EQ(FinMenus::QLFX_GetMenuItemPos(c.item, Version(c.word)), c.position);
    }
}

TEST_F(FinMenusTest, CommandIdsTakeTheOffsetAndItemsWithoutOneGiveZero) {
    const ufourbyte version = Version(0x1100);
    // The third argument lands in the low byte, the last character: ALL_STAVES plus 3 gives "StS3"
    // and STAFF_SET_1 plus 7 gives "StS8".
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_ALL_STAVES, version, 3), Code("StS3"));
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_STAFF_SET_1, version, 7), Code("StS8"));
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_ZOOM_75, version, 0), Code("V75 "));
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_UPDATE_LAYOUT, version, 0), Code("UpLa"));
    // A submenu entry, MENUITEM_COUNT and -1 all give 0, which the host-menu test reads as "no
    // command" and skips.
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_DOCUMENT_SUBMENU_FIRST, version, 0), 0u);
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(FinMenus::MENUITEM_COUNT, version, 0), 0u);
    EXPECT_EQ(FinMenus::QLFX_GetMenuCommandID(static_cast<FinMenus::enumFinaleMenuItem>(-1), version, 0), 0u);
}

// Expected menu id, parent menu and position in the parent for one menu at one version; id 0 means
// the menu is absent in that version, and MENU_NONE means it has no parent.
struct MenuCase {
    FinMenus::enumFinaleMenu menu;
    utwobyte word;
    short id;
    FinMenus::enumFinaleMenu parent;
    short position;
};

TEST_F(FinMenusTest, MenusHaveTheirIdsParentsAndPlacesOfEachHostVersion) {
    // Top-level ids shift when a menu is added ahead of them: View moves from 603 to 604 at
    // 0x0D00, and the fifth and sixth menus move at 0x0400 and again by 0x0D00. Submenus keep
    // their ids but move within their parent, and Units changes parent across 0x0C00, 0x0C01 and
    // 0x0D00. Utilities and Document have id 0 below the versions that add them.
    const MenuCase cases[] = {
        {FinMenus::MENU_EDIT, 0x0300, 602, FinMenus::MENU_TOP_LEVEL, 3},
        {FinMenus::MENU_VIEW, 0x0CFF, 603, FinMenus::MENU_TOP_LEVEL, 4},
        {FinMenus::MENU_VIEW, 0x0D00, 604, FinMenus::MENU_TOP_LEVEL, 5},
        {FinMenus::MENU_UTILITIES, 0x0CFF, 0, FinMenus::MENU_TOP_LEVEL, 0},
        {FinMenus::MENU_UTILITIES, 0x0D00, 603, FinMenus::MENU_TOP_LEVEL, 4},
        {FinMenus::MENU_OPTIONS, 0x0900, 604, FinMenus::MENU_TOP_LEVEL, 5},
        {FinMenus::MENU_DOCUMENT, 0x0BFF, 0, FinMenus::MENU_TOP_LEVEL, 0},
        {FinMenus::MENU_DOCUMENT, 0x0C00, 604, FinMenus::MENU_TOP_LEVEL, 5},
        {FinMenus::MENU_DOCUMENT, 0x0D00, 605, FinMenus::MENU_TOP_LEVEL, 6},
        {FinMenus::MENU_FIFTH, 0x03FF, 605, FinMenus::MENU_TOP_LEVEL, 0},
        {FinMenus::MENU_FIFTH, 0x0400, 606, FinMenus::MENU_TOP_LEVEL, 0},
        {FinMenus::MENU_FIFTH, 0x0D00, 607, FinMenus::MENU_TOP_LEVEL, 0},
        {FinMenus::MENU_SIXTH, 0x03FF, 606, FinMenus::MENU_TOP_LEVEL, 9},
        {FinMenus::MENU_SIXTH, 0x0D00, 608, FinMenus::MENU_TOP_LEVEL, 10},
        {FinMenus::MENU_LAYERS, 0x0380, 230, FinMenus::MENU_VIEW, 17},
        {FinMenus::MENU_LAYERS, 0x0400, 230, FinMenus::MENU_VIEW, 18},
        {FinMenus::MENU_LAYERS, 0x0800, 230, FinMenus::MENU_VIEW, 21},
        {FinMenus::MENU_LAYERS, 0x0801, 230, FinMenus::MENU_VIEW, 22},
        {FinMenus::MENU_LAYERS, 0x0901, 230, FinMenus::MENU_VIEW, 23},
        {FinMenus::MENU_LAYERS, 0x0A01, 230, FinMenus::MENU_VIEW, 24},
        {FinMenus::MENU_LAYERS, 0x0B01, 230, FinMenus::MENU_VIEW, 25},
        {FinMenus::MENU_LAYERS, 0x0C01, 230, FinMenus::MENU_VIEW, 11},
        {FinMenus::MENU_LAYERS, 0x0D00, 230, FinMenus::MENU_VIEW, 10},
        {FinMenus::MENU_ZOOM, 0x0900, 202, FinMenus::MENU_VIEW, 9},
        {FinMenus::MENU_ZOOM, 0x0901, 202, FinMenus::MENU_VIEW, 10},
        {FinMenus::MENU_ZOOM, 0x0A01, 202, FinMenus::MENU_VIEW, 11},
        {FinMenus::MENU_ZOOM, 0x0C01, 202, FinMenus::MENU_VIEW, 5},
        {FinMenus::MENU_ZOOM, 0x0E00, 202, FinMenus::MENU_VIEW, 6},
        {FinMenus::MENU_STAFF_SETS, 0x0900, 201, FinMenus::MENU_VIEW, 10},
        {FinMenus::MENU_STAFF_SETS, 0x0901, 201, FinMenus::MENU_VIEW, 11},
        {FinMenus::MENU_STAFF_SETS, 0x0A01, 201, FinMenus::MENU_VIEW, 12},
        {FinMenus::MENU_STAFF_SETS, 0x0C01, 201, FinMenus::MENU_VIEW, 8},
        {FinMenus::MENU_STAFF_SETS, 0x0D00, 201, FinMenus::MENU_VIEW, 7},
        {FinMenus::MENU_UNITS, 0x0BFF, 203, FinMenus::MENU_OPTIONS, 1},
        {FinMenus::MENU_UNITS, 0x0C00, 203, FinMenus::MENU_EDIT, 33},
        {FinMenus::MENU_UNITS, 0x0C01, 203, FinMenus::MENU_EDIT, 2},
        {FinMenus::MENU_UNITS, 0x0D00, 203, FinMenus::MENU_FURTHER, 2},
        {FinMenus::MENU_DOCUMENT_SUBMENU, 0x0BFF, 240, FinMenus::MENU_DOCUMENT, 0},
        {FinMenus::MENU_DOCUMENT_SUBMENU, 0x0C00, 240, FinMenus::MENU_DOCUMENT, 2},
        {FinMenus::MENU_FURTHER, 0x1100, 940, FinMenus::MENU_NONE, 0},
        {FinMenus::MENU_TOP_LEVEL, 0x1100, 0, FinMenus::MENU_NONE, 0},
        {FinMenus::MENU_NONE, 0x1100, 0, FinMenus::MENU_NONE, 0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "menu " << c.menu << " word " << std::hex << c.word);
        EXPECT_EQ(FinMenus::QLFX_GetMenuID(c.menu, Version(c.word), nullptr), c.id);
        EXPECT_EQ(FinMenus::QLFX_GetParentMenu(c.menu, Version(c.word)), c.parent);
        EXPECT_EQ(FinMenus::QLFX_GetParentMenuItemPos(c.menu, Version(c.word), nullptr), c.position);
    }
}

// ---- Menus found in the application ----

// A View menu (603) of four items whose fourth has the staff-set submenu 201, which the menu list lacks.
void InstallViewMenu() {
    // The flag is true for 603 and false for 201, the submenu reached only through its parent's
    // fourth item. Both of the first two items carry "VwPg". The extra fields on Page View make it
    // the one item the check-mark test finds checked.
    platform::menus::install({
        MenuSpec{603,
                 true,
                 {ItemSpec{u"Scroll View", Code("VwPg")}, ItemSpec{u"Page View", Code("VwPg"), 0, 18},
                  ItemSpec{u"Show Rulers"}, ItemSpec{u"Staff Sets", 0, 201}}},
        MenuSpec{201, false, {ItemSpec{u"All Staves", Code("StS0")}, ItemSpec{u"Staff Set 1", Code("StS1")}}},
    });
}

TEST_F(FinMenusTest, AMenuOutsideTheMenuListIsFoundAsItsParentsSubmenu) {
    InstallViewMenu();
    // At 0x0C00 the View menu is 603 and its staff sets are item 12, which it lacks: not found.
    const MenuHandle view = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, Version(0x0C00), nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(platform::menus::menuId(view), 603);
    // The count comes from the installed menu's four items.
    EXPECT_EQ(FinMenus::QLFX_MenuItemCount(FinMenus::MENU_VIEW, Version(0x0C00), nullptr), 4);
    EXPECT_EQ(FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_STAFF_SETS, Version(0x0C00), nullptr), nullptr);
    // From 0x0D00 the View menu is 604, which the menu list lacks.
    EXPECT_EQ(FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, Version(0x1100), nullptr), nullptr);

    // Place the submenu where the host version expects it: item 7 from 0x0D00 (the View menu is 604 there).
    platform::menus::install({
        MenuSpec{604,
                 true,
                 {ItemSpec{u"1"}, ItemSpec{u"2"}, ItemSpec{u"3"}, ItemSpec{u"4"}, ItemSpec{u"5"},
                  ItemSpec{u"6"}, ItemSpec{u"Staff Sets", 0, 201}}},
        MenuSpec{201, false, {ItemSpec{u"All Staves", Code("StS0")}}},
    });
    // Found through item 7 of 604 and the submenu id that item names, although 201 is outside the
    // menu list.
    const MenuHandle sets = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_STAFF_SETS, Version(0x1100), nullptr);
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(platform::menus::menuId(sets), 201);
    EXPECT_EQ(FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_NONE, Version(0x1100), nullptr), nullptr);
    // MENU_NONE has no handle, and a menu that cannot be found, here 202 at this version, counts 0
    // items.
    EXPECT_EQ(FinMenus::QLFX_MenuItemCount(FinMenus::MENU_ZOOM, Version(0x1100), nullptr), 0);
}

TEST_F(FinMenusTest, ItemsGiveTheirTextsAndCheckMarks) {
    InstallViewMenu();
    const ufourbyte version = Version(0x0C00);
    // Eight units hold seven characters and the terminator; the x prefill shows that the text is
    // cut and terminated rather than left partly over old content.
    eUniChar16 text[8] = u"xxxxxxx";
    FinMenus::QLFX_GetMenuItemPosString(text, 8, FinMenus::MENU_VIEW, 1, version, nullptr);
    EXPECT_EQ(std::u16string(text), u"Scroll ");
    FinMenus::QLFX_GetMenuItemPosString(text, 8, FinMenus::MENU_VIEW, 2, version, nullptr);
    EXPECT_EQ(std::u16string(text), u"Page Vi");
    // A one-unit buffer holds only the terminator, and position 9 lies past the four items; both
    // give an empty string.
    FinMenus::QLFX_GetMenuItemPosString(text, 1, FinMenus::MENU_VIEW, 2, version, nullptr);
    EXPECT_EQ(std::u16string(text), u"");
    FinMenus::QLFX_GetMenuItemPosString(text, 8, FinMenus::MENU_VIEW, 9, version, nullptr);
    EXPECT_EQ(std::u16string(text), u"");
    EXPECT_FALSE(FinMenus::QLFX_IsMenuItemPosChecked(FinMenus::MENU_VIEW, 1, version, nullptr));
    EXPECT_TRUE(FinMenus::QLFX_IsMenuItemPosChecked(FinMenus::MENU_VIEW, 2, version, nullptr));
    // Zoom's menu is not installed, so no item there reads as checked.
    EXPECT_FALSE(FinMenus::QLFX_IsMenuItemPosChecked(FinMenus::MENU_ZOOM, 2, version, nullptr));
}

TEST_F(FinMenusTest, APrefixFindsTheFirstItemInMenuOrderSubmenusFirst) {
    InstallViewMenu();
    const ufourbyte version = Version(0x0C00);
    const MenuHandle view = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, version, nullptr);
    struct Case {
        const char16_t* text;
        short recurse;
        short position;
        int foundIn;
    };
    // Without recursion only View's own items are searched, so "Staff" matches item 4. With
    // recursion, the search enters item 4's submenu before testing item 4 itself and finds "Staff
    // Set 1" at 2 in 201. "S" still finds item 1 because it comes first. The empty prefix matches
    // item 1. "All" is not found without recursion, giving position 0 and no menu. A needle longer
    // than the item's text never matches.
    const Case cases[] = {
        {u"S", 0, 1, 603},     {u"S", 1, 1, 603},          {u"Page", 0, 2, 603},
        {u"Staff", 0, 4, 603}, {u"Staff", 1, 2, 201},      {u"All", 1, 1, 201},
        {u"All", 0, 0, 0},     {u"Scroll View!", 1, 0, 0}, {u"", 0, 1, 603},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "recurse " << c.recurse << " case " << (&c - cases));
        MenuHandle found = nullptr;
        EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindByHandle(view, c.text, &found, c.recurse), c.position);
        EXPECT_EQ(platform::menus::menuId(found), c.foundIn);
    }
    // The position search does not recurse, so "All" gives 0, while the command-id form finds
    // "StS0" in the submenu and gives 0 when nothing matches.
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFind(FinMenus::MENU_VIEW, u"Show", version, nullptr), 3);
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFind(FinMenus::MENU_VIEW, u"All", version, nullptr), 0);
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindCommandID(FinMenus::MENU_VIEW, u"All", version, nullptr),
              Code("StS0"));
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindCommandID(FinMenus::MENU_VIEW, u"Nothing", version, nullptr), 0u);
}

TEST_F(FinMenusTest, ItemTextsAreComparedOnTheirFirstHundredUnits) {
    // 120 units: a 100-unit needle matches, but a 101-unit one is longer than the compared text
    // and fails.
    const std::u16string longText(120, u'a');
    platform::menus::install({MenuSpec{603, true, {ItemSpec{longText}}}});
    const MenuHandle view = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, Version(0x0C00), nullptr);
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindByHandle(view, longText.substr(0, 100).c_str(), nullptr, 0), 1);
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindByHandle(view, longText.substr(0, 101).c_str(), nullptr, 0), 0);
}

TEST_F(FinMenusTest, AnItemWithoutACommandIdIsReferredToByMenuAndPosition) {
    InstallViewMenu();
    const MenuHandle view = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, Version(0x0C00), nullptr);
    EXPECT_EQ(FinMenus::QLFX_MenuHandleCommandID(view, 2), Code("VwPg"));
    // Item 3 has no command, so it is referred to as the negative of menu id times 65536 plus
    // position: -(39518208 + 3) = -39518211.
    EXPECT_EQ(static_cast<fourbyte>(FinMenus::QLFX_MenuHandleCommandID(view, 3)), -(603 * 65536 + 3));
    platform::testing::setAppearanceAttributes(0);
    // With the appearance attributes cleared, even item 2, which carries "VwPg", is referred to by
    // menu and position.
    EXPECT_EQ(static_cast<fourbyte>(FinMenus::QLFX_MenuHandleCommandID(view, 2)), -(603 * 65536 + 2));
}

// ---- Running commands ----

TEST_F(FinMenusTest, AStaffSetIsChosenWithTheAllStavesCommandPlusItsNumber) {
    FXSim_NewDocument("sets", 2, 2);
    // Offset 3 is added to the all-staves command, and the first host call logged must quote
    // "StS3".
    FinMenus::QLFX_MenuItemExec(FinMenus::MENUITEM_ALL_STAVES, Version(0x1100), nullptr, 3);
    ASSERT_FALSE(MenuLog().empty());
    EXPECT_NE(MenuLog().front().find("'StS3'"), std::string::npos) << MenuLog().front();
}

TEST_F(FinMenusTest, BelowHostVersionNineThePositionFallbackRunsNothing) {
    InstallViewMenu();
    const MenuHandle view = FinMenus::QLFX_GetMenuHandle(FinMenus::MENU_VIEW, Version(0x08FF), nullptr);
    ASSERT_NE(view, nullptr);
    // Below 0x0900 the three position-based runs return false and log nothing; at 0x0900 the same
    // handle and position produce one host call.
    EXPECT_FALSE(FinMenus::QLFX_MenuItemPosExecHandle(view, 2, Version(0x08FF), nullptr));
    EXPECT_FALSE(FinMenus::QLFX_MenuItemPosExec(FinMenus::MENU_VIEW, 1, Version(0x08FF), nullptr));
    EXPECT_FALSE(FinMenus::QLFX_MenuItemFindExec(FinMenus::MENU_VIEW, u"Page", Version(0x08FF), nullptr));
    EXPECT_TRUE(MenuLog().empty());
    // From 0x0900 the item goes to the host.
    FinMenus::QLFX_MenuItemPosExecHandle(view, 2, Version(0x0900), nullptr);
    EXPECT_EQ(MenuLog().size(), 1u);
}

TEST_F(FinMenusTest, AMenuOrItemThatDoesNotExistIsNotSentToTheHost) {
    InstallViewMenu();
    // Zoom's menu is not installed, position 5 is past View's four items, and position 0 names no
    // item; none of these logs a host call.
    EXPECT_FALSE(FinMenus::QLFX_MenuItemPosExec(FinMenus::MENU_ZOOM, 1, Version(0x1100), nullptr));
    EXPECT_FALSE(FinMenus::QLFX_MenuItemPosExec(FinMenus::MENU_VIEW, 5, Version(0x0C00), nullptr));
    EXPECT_FALSE(FinMenus::QLFX_MenuItemPosExec(FinMenus::MENU_VIEW, 0, Version(0x0C00), nullptr));
    EXPECT_TRUE(MenuLog().empty());
}

// ---- The host's own menus ----

TEST_F(FinMenusTest, ThePositionOfEachItemFindsTheItemItsCommandIdNamesInTheHostsMenus) {
    // Items the host of the version has no place for: its tables give no position, or no menu holds it.
    struct VersionCase {
        utwobyte word;
        // Items that have a command id but no menu or position in the host of that word.
        std::vector<FinMenus::enumFinaleMenuItem> missing;
    };
    // Zoom 1 to 3 have no place below 0x0D00, and from 0x0D00 the five percentage zooms have none,
    // matching the zeros in the position table.
    const std::vector<FinMenus::enumFinaleMenuItem> noZoomCommands = {
        FinMenus::MENUITEM_ZOOM_1, FinMenus::MENUITEM_ZOOM_2, FinMenus::MENUITEM_ZOOM_3};
    // Takes the list by value, so each call returns a new list with one more item and leaves its
    // argument unchanged.
    auto with = [](std::vector<FinMenus::enumFinaleMenuItem> items, FinMenus::enumFinaleMenuItem item) {
        items.push_back(item);
        return items;
    };
    // Before 0x0C00 the host also lacks Document Options and Update Layout.
    const auto older =
        with(with(noZoomCommands, FinMenus::MENUITEM_DOCUMENT_OPTIONS), FinMenus::MENUITEM_UPDATE_LAYOUT);
    const VersionCase cases[] = {
        {0x0380, older},
        {0x0400, older},
        {0x0800, older},
        {0x0900, older},
        {0x0A00, older},
        {0x0B01, older},
        {0x0C00, with(noZoomCommands, FinMenus::MENUITEM_UPDATE_LAYOUT)},
        {0x0C01, with(noZoomCommands, FinMenus::MENUITEM_UPDATE_LAYOUT)},
        {0x0D00,
         {FinMenus::MENUITEM_ZOOM_400, FinMenus::MENUITEM_ZOOM_200, FinMenus::MENUITEM_ZOOM_100,
          FinMenus::MENUITEM_ZOOM_75, FinMenus::MENUITEM_ZOOM_50}},
        {0x0E00,
         {FinMenus::MENUITEM_ZOOM_400, FinMenus::MENUITEM_ZOOM_200, FinMenus::MENUITEM_ZOOM_100,
          FinMenus::MENUITEM_ZOOM_75, FinMenus::MENUITEM_ZOOM_50}},
        {0x1100,
         {FinMenus::MENUITEM_ZOOM_400, FinMenus::MENUITEM_ZOOM_200, FinMenus::MENUITEM_ZOOM_100,
          FinMenus::MENUITEM_ZOOM_75, FinMenus::MENUITEM_ZOOM_50}},
    };
    for (const VersionCase& c : cases) {
        const ufourbyte version = Version(c.word);
        // Points the simulator at this version so its own menus are the ones the lookups walk.
        FXSim_SetHostVersion(version);
        std::vector<FinMenus::enumFinaleMenuItem> missing;
        for (int n = 0; n < FinMenus::MENUITEM_COUNT; ++n) {
            const auto item = static_cast<FinMenus::enumFinaleMenuItem>(n);
            const ufourbyte command = FinMenus::QLFX_GetMenuCommandID(item, version, 0);
            // Items without a command id are neither checked nor counted as missing.
            if (command == 0) {
                continue;
            }
            const MenuHandle menu =
                FinMenus::QLFX_GetMenuHandle(FinMenus::QLFX_GetMenuItemMenu(item, version), version, nullptr);
            const short position = FinMenus::QLFX_GetMenuItemPos(item, version);
            // A missing handle or position 0 is recorded rather than failed. The loop records
            // items in ascending enum order, so the expected list is sorted before comparing.
            if (!menu || position == 0) {
                missing.push_back(item);
                continue;
            }
            SCOPED_TRACE(testing::Message() << "word " << std::hex << c.word << std::dec << " item " << n);
            // The item at the table's position must carry the table's command, which ties the
            // position and command tables together for every version.
            EXPECT_EQ(FinMenus::QLFX_MenuHandleCommandID(menu, position), command);
        }
        std::vector<FinMenus::enumFinaleMenuItem> expected = c.missing;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(missing, expected) << "word " << std::hex << c.word;
    }
}

TEST_F(FinMenusTest, WhenTheHostRefusesTheCommandIdTheItemRunsByItsPosition) {
    const utwobyte document = FXSim_NewDocument("fallback", 2, 2);
    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    for (const utwobyte word : {utwobyte{0x0900}, utwobyte{0x0C00}, utwobyte{0x1100}}) {
        SCOPED_TRACE(testing::Message() << "word " << std::hex << word);
        FXSim_SetHostVersion(Version(word));
        FXSim_ClearLogs();
        // The simulator refuses the "VwPg" id, so the run must fall back to the item's position.
        FXSim_FailCall("FX_ExecuteMenuItem", 0, Code("VwPg"), 1);
        EWindowInfo before{};
        ASSERT_TRUE(FX_GetCurrentWindowInfo(&before, 0x09000000));
        EXPECT_TRUE(FinMenus::QLFX_MenuItemExec(FinMenus::MENUITEM_PAGE_VIEW, Version(word), nullptr, 0));
        EWindowInfo after{};
        ASSERT_TRUE(FX_GetCurrentWindowInfo(&after, 0x09000000));
        // The page-view flag flipped, so the fallback really ran the item.
        EXPECT_NE(after.pageView, before.pageView);
        // The id first, refused; then the View menu's second item, which the Appearance Manager names by its
        // id.
        EXPECT_EQ(MenuLog(), (std::vector<std::string>{std::to_string(document) + " 'VwPg'",
                                                       std::to_string(document) + " 'VwPg'"}));
    }
    // Without the Appearance Manager the item goes as a menu reference.
    platform::testing::setAppearanceAttributes(0);
    ASSERT_TRUE(FXSim_SetPageView(document, 0));
    FXSim_SetHostVersion(Version(0x0C00));
    FXSim_ClearLogs();
    FXSim_FailCall("FX_ExecuteMenuItem", 0, Code("StS0"), 1);
    // With appearance attributes off, the fallback for "StS0" must be logged last as menu 201,
    // item 1.
    ASSERT_TRUE(FinMenus::QLFX_MenuItemExec(FinMenus::MENUITEM_ALL_STAVES, Version(0x0C00), nullptr, 0));
    EXPECT_EQ(MenuLog().back(), std::to_string(document) + " menu 201 item 1 'StS0'");
    // Below 0x0900 a refused id is the end of it.
    FXSim_SetHostVersion(Version(0x08FF));
    FXSim_ClearLogs();
    FXSim_FailCall("FX_ExecuteMenuItem", 0, Code("VwPg"), 1);
    EXPECT_FALSE(FinMenus::QLFX_MenuItemExec(FinMenus::MENUITEM_PAGE_VIEW, Version(0x08FF), nullptr, 0));
    // Only the refused id reaches the log, one line, and the run reports failure.
    EXPECT_EQ(MenuLog().size(), 1u);
}

TEST_F(FinMenusTest, TheHostsSetsOfStavesAreFoundByTheirTexts) {
    FXSim_SetHostVersion(Version(0x0D00));
    EXPECT_EQ(FinMenus::QLFX_MenuItemPosFindCommandID(FinMenus::MENU_VIEW, u"Staff Set 3", Version(0x0D00),
                                                      nullptr),
              Code("StS3"));
    // From the host's own menus at 0x0D00, "Staff Set 3" yields "StS3", and the staff sets submenu
    // holds 9 items.
    EXPECT_EQ(FinMenus::QLFX_MenuItemCount(FinMenus::MENU_STAFF_SETS, Version(0x0D00), nullptr), 9);
}

}  // namespace
