/*
 * Tests FX_ExecuteMenuItem for commands given as four-character tags (zoom levels, the page/scroll
 * view toggle, staff sets and layout) and for negative menu references. A reference encodes a menu
 * id and a position whose meaning depends on the host version. DefineSet stores staff sets as
 * 'SOIu' records, and Info and WholeDocument read back the window state and the whole-document
 * region the commands change. Each test starts in page view, as the toggle test shows.
 */
#include <string>
#include <vector>

#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

// Adding n bumps the last character, so kAllStaves + 3 equals 'StS3' (set 3); the tag itself shows
// all staves.
constexpr EXTAG kAllStaves = 'StS0';

class MenuCommandsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        document = FXSim_NewDocument("menus", 4, 2);
    }

    // Set n's staves, one slot each, in the order given.
    static void DefineSet(int set, const std::vector<twobyte>& staves) {
        // Set n lives under number 65499 + n, one record per slot: set 3 is 65502, as the
        // scroll-view test checks.
        for (std::size_t slot = 0; slot < staves.size(); ++slot) {
            EDTInstrumentUsed row{};
            row.staff = staves[slot];
            row.distance = -300 * static_cast<fourbyte>(slot);
            EDataID id = OtherId(static_cast<CMPER>(65499 + set), static_cast<twobyte>(slot));
            ASSERT_NE(FX_CreateEData(EXTAG('SOIu'), &id, &row, sizeof row, 0x09000000), 0);
        }
    }
    static EWindowInfo Info() {
        EWindowInfo info{};
        EXPECT_NE(FX_GetCurrentWindowInfo(&info, 0x09000000), 0);
        return info;
    }
    // The third region FX_GetCurERegions fills is the whole document.
    static EREGION WholeDocument() {
        EREGION documentRegion{}, selection{}, whole{};
        FX_GetCurERegions(&documentRegion, &selection, &whole, kVersion);
        return whole;
    }
    static bool Run(EXTAG command) {
        return FX_ExecuteMenuItem(static_cast<fourbyte>(command), kVersion) != 0;
    }

    utwobyte document = 0;
};

TEST_F(MenuCommandsTest, ZoomCommandsSetTheWindowsZoom) {
    const std::pair<EXTAG, twobyte> cases[] = {{'V400', 400}, {'V200', 200}, {'V100', 100}, {'V75 ', 75},
                                               {'V50 ', 50},  {'VZm1', 66},  {'VZm2', 125}, {'VZm3', 150}};
    for (const auto& [command, percent] : cases) {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(Run(command));
        EXPECT_EQ(Info().zoomPercent, percent);
    }
    // Zooms apply in scroll view too.
    ASSERT_TRUE(Run('VwPg'));
    ASSERT_TRUE(Run('V200'));
    EXPECT_EQ(Info().zoomPercent, 200);
    EXPECT_EQ(Info().pageView, 0);
}

TEST_F(MenuCommandsTest, PageViewCommandSwitchesBetweenPageAndScrollView) {
    EXPECT_EQ(Info().pageView, 1);
    ASSERT_TRUE(Run('VwPg'));
    EXPECT_EQ(Info().pageView, 0);
    ASSERT_TRUE(Run('VwPg'));
    EXPECT_EQ(Info().pageView, 1);
}

TEST_F(MenuCommandsTest, ScrollViewShowsASetOfStavesAsTheWholeDocumentsList) {
    DefineSet(3, {2, 4});
    ASSERT_TRUE(Run('VwPg'));
    ASSERT_TRUE(Run(kAllStaves + 3));
    EREGION whole = WholeDocument();
    // The set's list number replaces list 0 in both ends of the region.
    EXPECT_EQ(whole.start.instrumentList, 65502);
    EXPECT_EQ(whole.end.instrumentList, 65502);
    EXPECT_EQ(whole.end.slot, 2);
    // With set 3 shown, slot 2 is staff 4, the second staff given to DefineSet.
    EXPECT_EQ(FX_SlotToInst(2, whole.start.instrumentList, kVersion), 4);

    // Page view shows every staff; back in scroll view the set shows again.
    ASSERT_TRUE(Run('VwPg'));
    // List 0 with 4 slots means all four staves of the document.
    EXPECT_EQ(WholeDocument().start.instrumentList, 0);
    EXPECT_EQ(WholeDocument().end.slot, 4);
    ASSERT_TRUE(Run('VwPg'));
    EXPECT_EQ(WholeDocument().start.instrumentList, 65502);

    ASSERT_TRUE(Run(kAllStaves));
    EXPECT_EQ(WholeDocument().start.instrumentList, 0);
    EXPECT_EQ(WholeDocument().end.slot, 4);
}

TEST_F(MenuCommandsTest, ASetIsRefusedInPageViewAndWhenItHasNoStaves) {
    DefineSet(1, {3});
    DefineSet(8, {1});
    EXPECT_FALSE(Run(kAllStaves + 1));  // page view
    EXPECT_FALSE(Run(kAllStaves));
    ASSERT_TRUE(Run('VwPg'));
    EXPECT_FALSE(Run(kAllStaves + 2));  // no staves
    EXPECT_EQ(WholeDocument().start.instrumentList, 0);
    EXPECT_TRUE(Run(kAllStaves + 8));
    // Set 8 is under 65499 + 8 = 65507.
    EXPECT_EQ(WholeDocument().start.instrumentList, 65507);
    EXPECT_FALSE(Run(kAllStaves + 9));  // no ninth set
    EXPECT_EQ(WholeDocument().start.instrumentList, 65507);
}

TEST_F(MenuCommandsTest, UnknownCommandsAndCommandsWithoutADocumentAreRefused) {
    const std::string before = FXSim_DumpDocument(document);
    // One below 'StS0' is outside the set range, and 300 percent is not a zoom item.
    for (const EXTAG command : {EXTAG('Xyzw'), EXTAG(0), EXTAG('StS0' - 1), EXTAG('V300')}) {
        EXPECT_FALSE(Run(command)) << command;
    }
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    FXSim_CloseDocument(document);
    // With no document open, even the view toggle is refused.
    EXPECT_FALSE(Run('VwPg'));
}

TEST_F(MenuCommandsTest, UpdateLayoutCommandLaysTheDocumentOut) {
    ASSERT_TRUE(Run('UpLa'));
    ASSERT_EQ(FXSim_LogCount("layout"), 1u);
    // The layout log line names the document and the page it starts from.
    EXPECT_EQ(std::string(FXSim_LogLine("layout", 0)), std::to_string(document) + " from page 1");
}

// A menu reference names the item by the id of its menu and its position there, as the host version lays
// the menus out.
struct ReferenceCase {
    ufourbyte hostVersion;
    int menu;
    int position;
    // Compared only as zero or not: whether the reference is accepted.
    EXTAG command;  // 0: refused
};

TEST_F(MenuCommandsTest, AMenuReferenceRunsTheItemItNamesInTheHostVersionsMenus) {
    DefineSet(3, {1, 2});
    const ReferenceCase cases[] = {
        {0x11000000, 201, 4, 'StS3'}, {0x11000000, 201, 1, 'StS0'}, {0x11000000, 202, 6, 'VZm1'},
        {0x11000000, 202, 8, 'VZm3'}, {0x11000000, 604, 2, 'VwPg'}, {0x11000000, 603, 12, 'UpLa'},
        {0x0C000000, 603, 2, 'VwPg'}, {0x0C000000, 202, 5, 'V100'}, {0x09000000, 202, 3, 'V100'},
        {0x11000000, 202, 9, 0},      {0x11000000, 603, 1, 0},      {0x0C000000, 603, 12, 0},
        {0x11000000, 999, 1, 0},      {0x11000000, 201, 0, 0},
    };
    for (const ReferenceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.hostVersion << std::dec << " menu " << c.menu
                                        << " item " << c.position);
        FXSim_SetHostVersion(c.hostVersion);
        // Back to scroll view each time, since set items are refused in page view and earlier
        // cases may toggle it.
        FXSim_SetPageView(document, 0);
        FXSim_ClearLogs();
        // Example: menu 201, position 4 gives -(201 × 65536 + 4) = -13172740.
        const fourbyte reference = -(c.menu * 65536 + c.position);
        EXPECT_EQ(FX_ExecuteMenuItem(reference, kVersion) != 0, c.command != 0);
        // Refused references are logged too, and each one exactly once.
        ASSERT_EQ(FXSim_LogCount("menu"), 1u);
        const std::string expected = std::to_string(document) + " menu " + std::to_string(c.menu) + " item " +
                                     std::to_string(c.position);
        const std::string line = FXSim_LogLine("menu", 0);
        EXPECT_EQ(line.substr(0, expected.size()), expected);
    }
}

TEST_F(MenuCommandsTest, AReferenceToTheSetItemShowsTheSet) {
    DefineSet(3, {1, 2});
    FXSim_SetPageView(document, 0);
    ASSERT_NE(FX_ExecuteMenuItem(-(201 * 65536 + 4), kVersion), 0);
    EXPECT_EQ(WholeDocument().start.instrumentList, 65502);
    // Position 7 of menu 202 gives 125 percent, between items 6 and 8 in the table above.
    ASSERT_NE(FX_ExecuteMenuItem(-(202 * 65536 + 7), kVersion), 0);
    EXPECT_EQ(Info().zoomPercent, 125);
}

TEST_F(MenuCommandsTest, AnInjectedFailureRefusesTheCommandAndChangesNothing) {
    // For this call the tag filter matches the command, so only a 'VwPg' run fails.
    FXSim_FailCall("FX_ExecuteMenuItem", 0, 'VwPg', 1);
    EXPECT_FALSE(Run('VwPg'));
    EXPECT_EQ(Info().pageView, 1);
    EXPECT_TRUE(Run('VwPg'));
    EXPECT_EQ(Info().pageView, 0);
}

}  // namespace
