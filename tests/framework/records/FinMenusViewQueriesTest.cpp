/*
 * Runs host menu commands through FinMenus::QLFX_MenuItemExec and checks what the FinPIUtil view
 * queries report afterwards. The fixture stores a staff set before each test, so the staff-set
 * commands have something to choose. Exec passes the same host value and a null third argument on
 * every call; only the item and its offset vary. Commands change state that later queries read, so
 * the order of calls in each test matters.
 */
#include <gtest/gtest.h>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FinMenus.h"
#include "FinPIUtilDocument.h"
#include "FrameworkTest.h"

namespace {

constexpr ufourbyte kHost = 0x11000000;

// The host's menu commands, run through the framework, and what the view queries answer afterwards.
class FinMenusViewQueriesTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument(4, 2);
        // Set 3 of staves 2 and 4.
        for (twobyte slot = 0; slot < 2; ++slot) {
            EDTInstrumentUsed row{};
            // Inci 0 and 1 give staves 2 and 4 (2 + 2 * slot), at distances 0 and -300.
            row.staff = static_cast<twobyte>(2 + 2 * slot);
            row.distance = -300 * slot;
            EDataID id{};
            id.other.cmper1 = 65502;
            id.other.inci = slot;
            // A zero result means no record was stored; stopping here keeps the tests from running
            // without the set.
            ASSERT_NE(FX_CreateEData('SOIu', &id, &row, sizeof row, 0x09000000), 0);
        }
    }
    static bool Exec(FinMenus::enumFinaleMenuItem item, short offset = 0) {
        // The host's non-zero answer becomes true; offset counts from item, so
        // MENUITEM_STAFF_SET_1 with offset 2 chooses set 3.
        return FinMenus::QLFX_MenuItemExec(item, kHost, nullptr, offset) != 0;
    }
};

TEST_F(FinMenusViewQueriesTest, ZoomCommandsAnswerTheirCodesAndTheThreeZoomsNone) {
    // Each pair is a zoom command and the code QLFX_GetCurrentViewPctg must report after it; the
    // numbered zooms report -1.
    const std::pair<FinMenus::enumFinaleMenuItem, short> cases[] = {
        {FinMenus::MENUITEM_ZOOM_400, 2}, {FinMenus::MENUITEM_ZOOM_200, 3}, {FinMenus::MENUITEM_ZOOM_100, 4},
        {FinMenus::MENUITEM_ZOOM_75, 5},  {FinMenus::MENUITEM_ZOOM_50, 6},  {FinMenus::MENUITEM_ZOOM_1, -1},
        {FinMenus::MENUITEM_ZOOM_2, -1},  {FinMenus::MENUITEM_ZOOM_3, -1},
    };
    for (const auto& [item, code] : cases) {
        // A failure then names the menu item it came from.
        SCOPED_TRACE(item);
        ASSERT_TRUE(Exec(item));
        EXPECT_EQ(FinPIUtil::QLFX_GetCurrentViewPctg(), code);
    }
}

TEST_F(FinMenusViewQueriesTest, ScrollViewShowsTheSetChosenAsTheCurrentSet) {
    // A new document opens in page view.
    EXPECT_TRUE(FinPIUtil::QLFX_GetPageView());
    EXPECT_FALSE(Exec(FinMenus::MENUITEM_STAFF_SET_1, 2));  // page view has no sets
    // The same command toggles: run once it leaves page view, run again it returns.
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_PAGE_VIEW));
    EXPECT_FALSE(FinPIUtil::QLFX_GetPageView());
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_STAFF_SET_1, 2));
    // Offset 2 from set 1 is set 3, the set the fixture stored.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 3);
    EREGION region{};
    ASSERT_TRUE(FinPIUtil::QLFX_GetDocRegion(region));
    // With only the set's two staves showing, the document region ends at slot 2.
    EXPECT_EQ(region.end.slot, 2);
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_PAGE_VIEW));
    // Page view reports no set, yet going back to scroll view brings set 3 back.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_PAGE_VIEW));
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 3);
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_ALL_STAVES));
    // ALL_STAVES clears the chosen set back to 0.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
}

TEST_F(FinMenusViewQueriesTest, CommandsTheHostDoesNotRunAreRefused) {
    EXPECT_FALSE(Exec(FinMenus::MENUITEM_DOCUMENT_SUBMENU_FIRST));
    EXPECT_FALSE(Exec(FinMenus::MENUITEM_COUNT));
    ASSERT_TRUE(Exec(FinMenus::MENUITEM_PAGE_VIEW));
    EXPECT_FALSE(Exec(FinMenus::MENUITEM_STAFF_SET_1, 4));  // set 5 has no staves
    // The refused command leaves scroll view with no set chosen.
    EXPECT_EQ(FinPIUtil::QLFX_GetCurrentNolvatch(), 0);
}

}  // namespace
