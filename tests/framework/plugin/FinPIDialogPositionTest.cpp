// Where dialog windows open and how they remember it: stored positions per dialog (and per saved
// setting), positions off every screen, sub-dialogs beside their parent; and the window's size and
// Unicode edit items.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "DialogProbe.h"
#include "DialogScript.h"
#include "FinPIDialog.h"
#include "FinPIUtil.h"
#include "FinPIWindowPos.h"
#include "FrameworkDialogs.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using namespace dialogscript;
namespace windows = platform::windows;

// The alert dialog opens at (510, 300); the address dialog's item 3 is a plain edit item.
constexpr platform::Point kAlertTopLeft{510, 300};
// The name that positions are stored under in the settings.
constexpr const char* kProbeName = "Probe";

// An ASSERT inside a void helper ends only the helper, not the calling test.
void Store(short number, twobyte h, twobyte v) {
    const FinPIWindowPosRecord record{h, v, {}};
    ASSERT_TRUE(FinPIUtil::QLFX_PutSettings('WPOS', number, &record, sizeof record, kProbeName, 0));
}

// The stored position under number, or nothing.
std::vector<twobyte> ProbePosition(short number) {
    FinPIWindowPosRecord record{};
    // A record shorter than FinPIWindowPosRecord also counts as nothing stored.
    if (FinPIUtil::QLFX_GetSettings('WPOS', number, &record, sizeof record, kProbeName, nullptr) !=
        sizeof record) {
        return {};
    }
    return {record.h, record.v};
}

struct PlacementCase {
    const char* label;
    std::vector<platform::Rect> screens;  // empty: the one default screen
    std::vector<twobyte> stored;          // empty: nothing stored
    platform::Point opensAt;
};

class FinPIDialogPlacementTest : public DialogTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FinPIDialogPlacementTest, AStoredPositionIsUsedOnlyWhenItLiesOnAScreen) {
    const PlacementCase& c = GetParam();
    // The screens are replaced only when the case lists them.
    if (!c.screens.empty()) {
        platform::testing::setScreens(c.screens);
    }
    if (!c.stored.empty()) {
        Store(kAlertDialog, c.stored[0], c.stored[1]);
    }
    DialogProbe probe(m_owner, kAlertDialog);
    ModelessWindow window(probe);
    // The position is checked both where OnInitializeWindow saw it and where the window ended up,
    // so it must be applied before initialization.
    EXPECT_EQ(probe.topLeftAtInit, c.opensAt);
    EXPECT_EQ(windows::topLeft(window.Handle()), c.opensAt);
}

// 2000 lies right of the default screen and -40 above it, so both fall back to the dialog's own
// top left. With a second screen spanning 1440 to 2560, 2000 lies on it and is used.
INSTANTIATE_TEST_SUITE_P(Positions, FinPIDialogPlacementTest,
                         ::testing::Values(PlacementCase{"NothingStored", {}, {}, kAlertTopLeft},
                                           PlacementCase{"OnTheScreen", {}, {100, 120}, {100, 120}},
                                           PlacementCase{"RightOfTheScreen", {}, {2000, 120}, kAlertTopLeft},
                                           PlacementCase{"AboveTheScreen", {}, {100, -40}, kAlertTopLeft},
                                           PlacementCase{"OnASecondScreen",
                                                         {{0, 0, 1440, 900}, {1440, 0, 2560, 1024}},
                                                         {2000, 120},
                                                         {2000, 120}}),
                         CaseLabel);

TEST_F(DialogTest, ClosingStoresTheWindowsPosition) {
    DialogProbe probe(m_owner, kAlertDialog);
    {
        ModelessWindow window(probe);
        windows::moveTo(window.Handle(), {300, 200});
    }
    EXPECT_EQ(ProbePosition(kAlertDialog), (std::vector<twobyte>{300, 200}));

    // A new probe for the same dialog opens where the last one was left.
    DialogProbe again(m_owner, kAlertDialog);
    ModelessWindow window(again);
    EXPECT_EQ(windows::topLeft(window.Handle()), (platform::Point{300, 200}));
}

struct KeyCase {
    const char* label;
    short dialog;
    utwobyte windowId;
    short number;
};

class FinPIDialogPositionKeyTest : public DialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FinPIDialogPositionKeyTest, IsTheDialogOrItsSavedSettingsNumber) {
    const KeyCase& c = GetParam();
    DialogProbe probe(m_owner, c.dialog);
    EXPECT_EQ(probe.WPosNumber(c.windowId), c.number);
    // PutStoredWPos writes the position set here under the number for windowId.
    probe.SetWPos(40, 50);
    probe.PutStoredWPos(c.windowId);
    EXPECT_EQ(ProbePosition(c.number), (std::vector<twobyte>{40, 50}));
}

// Dialog 20300 with saved setting 3 gives 10303, and 20001 with setting 7 gives 10008: the dialog
// number less 10000, plus the setting. Setting 0 keeps the dialog number.
INSTANTIATE_TEST_SUITE_P(Keys, FinPIDialogPositionKeyTest,
                         ::testing::Values(KeyCase{"SavedSetting3", 20300, 3, 10303},
                                           KeyCase{"NoSavedSettingIsTheDialog", 20300, 0, 20300},
                                           KeyCase{"SavedSetting7OfAnotherDialog", 20001, 7, 10008}),
                         CaseLabel);

TEST_F(DialogTest, AWindowOfASavedSettingKeepsItsOwnPosition) {
    Store(kAlertDialog, 100, 100);
    DialogProbe probe(m_owner, kAlertDialog);
    // fixedId 3 makes this the window of saved setting 3, whose number is 10004.
    probe.fixedId = 3;
    {
        ModelessWindow window(probe);
        // The position stored under the plain dialog number is not used for this window.
        EXPECT_EQ(windows::topLeft(window.Handle()), kAlertTopLeft);
        windows::moveTo(window.Handle(), {300, 200});
    }
    EXPECT_EQ(ProbePosition(10004), (std::vector<twobyte>{300, 200}));
    EXPECT_EQ(ProbePosition(kAlertDialog), (std::vector<twobyte>{100, 100}));
}

TEST_F(DialogTest, ADeletedPositionIsForgotten) {
    Store(10004, 100, 100);
    DialogProbe probe(m_owner, kAlertDialog);
    // A position stored under 10004 is found for setting 3, then deleted, and then no longer
    // found.
    EXPECT_TRUE(probe.GetStoredWPos(3));
    probe.DelStoredWPos(3);
    EXPECT_TRUE(ProbePosition(10004).empty());
    EXPECT_FALSE(probe.GetStoredWPos(3));
}

TEST_F(DialogTest, AStoredRecordTooShortForBothCoordinatesIsNoPosition) {
    const twobyte h = 100;
    // Only h is written, which is too few bytes for a whole record.
    FinPIUtil::QLFX_PutSettings('WPOS', kAlertDialog, &h, sizeof h, kProbeName, 0);
    DialogProbe probe(m_owner, kAlertDialog);
    EXPECT_FALSE(probe.GetStoredWPos(0));
    EXPECT_FALSE(probe.HasWPos());
}

TEST_F(DialogTest, ADefaultPositionGivesWayToAStoredOne) {
    DialogProbe fresh(m_owner, kAlertDialog);
    fresh.SetDefaultWPos(60, 70);
    EXPECT_EQ(fresh.WPosH(), 60);
    EXPECT_EQ(fresh.WPosV(), 70);

    Store(kAlertDialog, 100, 120);
    DialogProbe stored(m_owner, kAlertDialog);
    // With a position stored, SetDefaultWPos leaves the stored one in place.
    stored.SetDefaultWPos(60, 70);
    EXPECT_EQ(stored.WPosH(), 100);
    EXPECT_EQ(stored.WPosV(), 120);
}

struct ChildCase {
    const char* label;
    std::vector<twobyte> stored;  // the sub-dialog's stored position; empty: none
    platform::Point opensAt;
};

class FinPIDialogChildTest : public DialogTest, public ::testing::WithParamInterface<ChildCase> {};

TEST_P(FinPIDialogChildTest, OpensBesideItsParentUnlessItHasAPosition) {
    if (!GetParam().stored.empty()) {
        Store(kAddressDialog, GetParam().stored[0], GetParam().stored[1]);
    }
    DialogProbe parent(m_owner, kAlertDialog);
    platform::Point childAt;
    parent.makeSubDialog = [&]() -> FinPIDialog* {
        auto* sub = new DialogProbe(m_owner, kAddressDialog);
        sub->onCommand = [sub](OpaqueWindowPtr* dlg, long item) { AcceptOrCancel(*sub, dlg, item); };
        // onInit records where the child window is when it initializes.
        sub->onInit = [&childAt](OpaqueWindowPtr* dlg) { childAt = windows::topLeft(dlg); };
        return sub;
    };
    parent.onCommand = [&](OpaqueWindowPtr* dlg, long item) { parent.OnCheckBoxDlgLauncher(dlg, item, 1); };
    ModelessWindow window(parent);
    // With the parent at 200, 100, a child with nothing stored opens at 210, 130: 10 to the right
    // and 30 below.
    windows::moveTo(window.Handle(), {200, 100});

    // The sub-dialog's OK is queued first; the command on item 4 then launches it.
    Click(kAddressDialog, 1);
    FXSim_Deliver(window.Handle(), FX_MSG_COMMAND, 4, 0);
    EXPECT_EQ(childAt, GetParam().opensAt);
}

INSTANTIATE_TEST_SUITE_P(Children, FinPIDialogChildTest,
                         ::testing::Values(ChildCase{"NothingStored", {}, {210, 130}},
                                           ChildCase{"Stored", {400, 500}, {400, 500}}),
                         CaseLabel);

TEST_F(DialogTest, SetSizeGivesTheContentTheRequestedSize) {
    DialogProbe probe(m_owner, kAlertDialog);
    // SetSize during onSize gives the first size, and a later call resizes the open window.
    probe.onSize = [&](OpaqueWindowPtr* dlg) { probe.SetSize(dlg, 420, 100); };
    ModelessWindow window(probe);
    EXPECT_EQ(probe.Height(window.Handle()), 100);
    EXPECT_EQ(windows::contentWidth(window.Handle()), 420);

    probe.SetSize(window.Handle(), 300, 180);
    EXPECT_EQ(probe.Height(window.Handle()), 180);
    EXPECT_EQ(windows::contentWidth(window.Handle()), 300);
}

TEST_F(DialogTest, PlainEditItemsBecomeUnicodeEditsKeepingTheirText) {
    DialogProbe probe(m_owner, kAddressDialog);
    probe.onSize = [&](OpaqueWindowPtr* dlg) {
        // The text is set before the conversion, to show that it is carried into the new edit
        // item.
        windows::setItemText(dlg, 3, u"caf\u00e9");
        probe.MakeEditBoxesUnicodeCompliant(dlg);
    };
    ModelessWindow window(probe);
    EXPECT_TRUE(windows::isUnicodeEdit(window.Handle(), 3));
    EXPECT_NE(windows::itemType(window.Handle(), 3), windows::kEditTextItemType);
    EXPECT_EQ(windows::itemText(window.Handle(), 3), u"caf\u00e9");
    EXPECT_EQ(windows::embeddingContainer(window.Handle(), 3), 0);
    // Only item 3, the plain edit item, is converted.
    EXPECT_FALSE(windows::isUnicodeEdit(window.Handle(), 1));
    EXPECT_FALSE(windows::isUnicodeEdit(window.Handle(), 2));
}

}  // namespace
