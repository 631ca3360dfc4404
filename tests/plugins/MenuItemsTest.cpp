/*
 * Starts each plug-in bundle by name and checks what it reports to the host: the menu items from
 * Enumerate, the init flags, and which items are enabled with and without a selection. Saved
 * settings stored under a bundle's settings number are listed as extra items after the bundle's
 * own item. The host version given to Start changes the init flag and formB. Further tests count
 * the command handlers that bundles install and remove, run a modal item without changing the
 * document, and read the loader's error text for a missing file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BundleTest.h"
#include "CaseNames.h"
#include "FXSim.h"
#include "SavedSettingsFixture.h"
#include "platform/Events.h"

namespace {

using case_names::PrintTo;

// Every field is compared with the enumerated item. menuText is checked against both menuText and
// menuTextAgain, and enabledWithoutSelection is checked against IsEnabled while no document is
// open.
struct ExpectedItem {
    std::string menuText;
    std::string helpText;
    utwobyte formA;
    utwobyte formB;
    ufourbyte flags;
    bool enabledWithoutSelection;
};

struct BundleCase {
    std::string name;
    std::vector<ExpectedItem> items;
};

// The four Vesselor reset items share this help text.
const std::string kResetHelp = "Reset all abbreviated staff names to document's default font settings.";

// Every bundle's items at the default host version, with no document open.
const std::vector<BundleCase> kBundles{
    {"Grelvin", {{"Grelvin...", "Improved Mass Mover Functions", 0, 1, 1, true}}},
    {"Tosquel", {{"Tosquel...", "Beam notes over barlines in selected region.", 0, 1, 1, true}}},
    {"Mirabec", {{"Mirabec...", "Copy and paste preferences and settings between files.", 0, 1, 1, true}}},
    {"Pardune", {{"Pardune...", "Edit ties according to user-specified options.", 0, 1, 1, true}}},
    {"Lusketh", {{"Lusketh...", "Edit tuplets according to user-specified options.", 0, 1, 1, true}}},
    {"Corvaly", {{"Corvaly...", "Resize pages while preserving page layout.", 0, 1, 1, true}}},
    {"Embrisk", {{"Embrisk...", "Move Page Titles from One Document to Another", 0, 1, 1, true}}},
    {"Quintar",
     {{"Quintar...",
       "Adds blank pages to the end of the document, adjusting global page titles to make them invisible on "
       "those "
       "pages.",
       0, 1, 1, true}}},
    {"Nolvatch", {{"Nolvatch...", "Name and edit scroll view Nolvatch.", 0, 1, 0, true}}},
    {"Zelbrin",
     {{"Zelbrin...", "Torvane Plug-Ins Collection: shows the collection's options and about information.", 0,
       1, 1, true}}},
    {"Drumbrel",
     {{"Drumbrel", "Makes a multimeasure rest with options beyond those that Finale offers.", 1, 1, 0,
       false}}},
    {"Yarvex",
     {{"Yarvex", "Beams together entries in the selected region (where possible).", 1, 1, 0, false}}},
    {"Vesselor",
     {{"Vesselor - Show Full Staff Names", "Force first selected measure to show full staff names.", 1, 1, 0,
       false},
      {"Vesselor - Reset Full Staff Name Fonts", kResetHelp, 0, 0, 0, false},
      {"Vesselor - Reset Abbreviated Staff Name Fonts", kResetHelp, 0, 0, 0, false},
      {"Vesselor - Reset Full Group Name Fonts", kResetHelp, 0, 0, 0, false},
      {"Vesselor - Reset Abbreviated Group Name Fonts", kResetHelp, 0, 0, 0, false}}},
};

class EveryBundleTest : public BundleTest, public ::testing::WithParamInterface<BundleCase> {};

// Items are compared by index after the count is checked, so both their order and their number
// must match.
TEST_P(EveryBundleTest, ListsItsMenuItemsAsTheHostSeesThem) {
    auto bundle = Start(GetParam().name);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->InitFlags(), 1u);
    const auto items = bundle->Enumerate();
    ASSERT_EQ(items.size(), GetParam().items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ExpectedItem& expected = GetParam().items[i];
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(Utf8(items[i].menuText), expected.menuText);
        EXPECT_EQ(Utf8(items[i].menuTextAgain), expected.menuText);
        EXPECT_EQ(Utf8(items[i].helpText), expected.helpText);
        EXPECT_EQ(items[i].formA, expected.formA);
        EXPECT_EQ(items[i].formB, expected.formB);
        EXPECT_EQ(items[i].flags, expected.flags);
        EXPECT_EQ(bundle->IsEnabled(static_cast<int>(i)), expected.enabledWithoutSelection);
    }
}

INSTANTIATE_TEST_SUITE_P(Bundles, EveryBundleTest, ::testing::ValuesIn(kBundles), CaseLabel);

// Settings 1, 2 and 4 are stored but 3 is not, so only Alpha and Beta follow the bundle's own item
// 0, giving three items. Alpha is listed with three dots and a help text naming the bundle. Beta,
// stored with 1 where Alpha has 0, is listed without dots and with flags 1.
TEST_F(BundleTest, SavedSettingsAreItemsUpToTheFirstMissingNumber) {
    StoreSavedSetting(20300, 1, {"Alpha", 0, 0, 1, {}});
    StoreSavedSetting(20300, 2, {"Beta", 0, 1, 2, {}});
    StoreSavedSetting(20300, 4, {"Delta", 0, 0, 4, {}});
    auto bundle = Start("Pardune");
    ASSERT_NE(bundle, nullptr);
    const auto items = bundle->Enumerate();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Utf8(items[1].menuText), "Alpha...");
    EXPECT_EQ(Utf8(items[1].helpText), "Runs Pardune with these saved settings.");
    EXPECT_EQ(Utf8(items[2].menuText), "Beta");
    EXPECT_EQ(items[2].flags, 1u);
}

// A saved setting stored like Alpha still gets no dots under Yarvex, and its formA is 1, the same
// as Yarvex's own item.
TEST_F(BundleTest, SelectionRequiredItemsNeverAddDots) {
    StoreSavedSetting(21100, 1, {"Gamma", 0, 0, 1, {}});
    auto bundle = Start("Yarvex");
    ASSERT_NE(bundle, nullptr);
    const auto items = bundle->Enumerate();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[1].menuText), "Gamma");
    EXPECT_EQ(items[1].formA, 1);
}

// Only the setting stored under 21600 is listed; the one under 20700 is not picked up.
TEST_F(BundleTest, NolvatchListsTheSavedSettingsOfItsOwnSettingsNumber) {
    StoreSavedSetting(21600, 1, {"Strings only", 0, 0, 1, {}});
    StoreSavedSetting(20700, 1, {"Not this", 0, 0, 1, {}});
    auto bundle = Start("Nolvatch");
    ASSERT_NE(bundle, nullptr);
    const auto items = bundle->Enumerate();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(Utf8(items[1].menuText), "Strings only...");
}

struct VersionCase {
    const char* label;
    ufourbyte hostVersion;
    ufourbyte initFlags;
    utwobyte formB;
};

class HostVersionTest : public BundleTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(HostVersionTest, InitFlagAndFormValueFollowTheHostVersion) {
    auto bundle = Start("Grelvin", GetParam().hostVersion);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->InitFlags(), GetParam().initFlags);
    const auto items = bundle->Enumerate();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].formB, GetParam().formB);
}

// The cases sit on both sides of the switch points. formB is 0 at 0x04FF0000 and 1 from
// 0x05000000, and the init flags are 0 through 0x0C00FFFF and 1 at 0x0C010000.
INSTANTIATE_TEST_SUITE_P(Versions, HostVersionTest,
                         ::testing::Values(VersionCase{"Host04FF0000", 0x04FF0000, 0, 0},
                                           VersionCase{"Host05000000", 0x05000000, 0, 1},
                                           VersionCase{"Host0C00FFFF", 0x0C00FFFF, 0, 1},
                                           VersionCase{"Host0C010000", 0x0C010000, 1, 1}),
                         CaseLabel);

// The item is disabled while the new document has no selection and becomes enabled once
// FXSim_SetSelection sets one.
TEST_F(BundleTest, SelectionRequiredItemsAreEnabledWhileSomethingIsSelected) {
    auto bundle = Start("Yarvex");
    ASSERT_NE(bundle, nullptr);
    const utwobyte document = FXSim_NewDocument("Score", 2, 4);
    EXPECT_FALSE(bundle->IsEnabled(0));
    EREGION selection{};
    selection.start = {0, 1, 1, 0};
    selection.end = {0, 2, 2, 0x7FFFFFFF};
    FXSim_SetSelection(document, &selection);
    EXPECT_TRUE(bundle->IsEnabled(0));
}

// Vesselor has no work of its own yet: its run is the modal cycle alone.
TEST_F(BundleTest, InvokingAModalItemRunsItsCycleOverTheSelection) {
    auto bundle = Start("Vesselor");
    ASSERT_NE(bundle, nullptr);
    const utwobyte document = FXSim_NewDocument("Score", 2, 4);
    EREGION selection{};
    selection.start = {0, 1, 1, 0};
    selection.end = {0, 2, 2, 0x7FFFFFFF};
    FXSim_SetSelection(document, &selection);
    const std::string before = FXSim_DumpDocument(document);
    EXPECT_EQ(bundle->Invoke(0, 0), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_LogCount("alert"), 0u);
}

// Each Start adds one handler and Terminate removes one. The count goes back to its starting value
// once the second bundle leaves scope at the closing brace.
TEST_F(BundleTest, EachBundleInstallsItsCommandHandlerUntilTerminated) {
    const int before = platform::events::installedHandlerCount();
    {
        auto first = Start("Yarvex");
        auto second = Start("Grelvin");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(platform::events::installedHandlerCount(), before + 2);
        first->Terminate();
        EXPECT_EQ(platform::events::installedHandlerCount(), before + 1);
    }
    EXPECT_EQ(platform::events::installedHandlerCount(), before);
}

// The two bundles are started with different host versions and each keeps its own: the one at
// 0x04FF0000 reports formB 0, the one at 0x11000000 reports 1.
TEST_F(BundleTest, BundlesKeepTheirOwnHostVersion) {
    auto older = Start("Grelvin", 0x04FF0000);
    auto newer = Start("Tosquel", 0x11000000);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(older->Enumerate()[0].formB, 0);
    EXPECT_EQ(newer->Enumerate()[0].formB, 1);
}

// Load returns null for a path with no file and puts text containing "no bundle file" into error.
TEST_F(BundleTest, ALoaderFailureIsExplained) {
    std::string error;
    EXPECT_EQ(LoadedBundle::Load(std::string(FX_BUNDLE_DIR) + "/Missing.so", error), nullptr);
    EXPECT_NE(error.find("no bundle file"), std::string::npos) << error;
}

}  // namespace
