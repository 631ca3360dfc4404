// Saved settings and the modeless windows that work with them: menu items made in the dialog, and open
// windows when the list changes under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUtil.h"
#include "ModelessTestPlugIn.h"
#include "SavedSettingsFixture.h"
#include "ScoreBuilder.h"
#include "platform/Windows.h"

namespace modeless_test {
namespace {

// Modifier bits put into FinPIUtil::EventHandlerModifiers so that an invoke runs as if the option
// key were held.
constexpr ufourbyte kOptionKey = 0x0800;

// Returns the UTF-8 text of the menu item the plug-in enumerates at index, or "(none)" when the
// enumeration has no item there; index 1 is the first saved setting.
std::string MenuText(fourbyte index) {
    FXMenuItemRecord item{};
    if (!FinPITemplate<Marker>::FinaleExtensionEnumerate_UTF16(nullptr, index, &item)) {
        return "(none)";
    }
    char text[512];
    FinPIUniStringUtil::UniChar_Utf8encode(text, item.menuText, sizeof text);
    return text;
}

bool EveryEntryMarked(utwobyte document, twobyte staff, twobyte measure) {
    // An empty measure gives false, so a check cannot pass on a measure without entries.
    const auto entries = SavedEntries(document, staff, measure, 0);
    return !entries.empty() && std::all_of(entries.begin(), entries.end(),
                                           [](const EXENTRY& entry) { return (entry.flags & kMark) != 0; });
}

class FinPIModelessSavedSettingsTest : public ModelessTest {
protected:
    // Makes a saved setting in the dialog of a newly opened window, then closes the window.
    static void MakeSavedSetting(const char* name, bool runWithoutDialog) {
        Invoke(0);
        Click(kMarker, Marker::kSaveSettings);
        Type(kDialog, FinPISaveSettingsDlg::kNameBox, name);
        // Clicking the box makes a setting that shows its window, listed with trailing dots; left
        // alone, the setting runs without the window.
        if (!runWithoutDialog) {
            Click(kDialog, FinPISaveSettingsDlg::kRunWithoutDialog);
        }
        Click(kDialog, FinPISaveSettingsDlg::kOK);
        // The OK is followed by a question dialog, answered with its item 1.
        Click(kQuestion, 1);
        Queue(FXSIM_CLOSE_BOX, kMarker);
        // Play carries out the clicks, typing and close queued above, in that order.
        Play();
    }

    // Sends a command to one window, whichever window is in front.
    static void Command(const FinPIModeless* window, long item) {
        // The message goes straight to this window's dialog handle, so it reaches a window that
        // lies behind another one.
        FXSim_Deliver(window->DialogHandle(), FX_MSG_COMMAND, static_cast<fourbyte>(item), 0);
    }
};

TEST_F(FinPIModelessSavedSettingsTest, ASettingMadeInTheDialogIsAMenuItemThatRunsWithoutTheWindow) {
    const utwobyte document = ScoreBuilder(1, 2).frame(1, 1, 0, "h0 h1").build();
    MakeSavedSetting("Quick", true);
    EXPECT_EQ(MenuText(1), "Quick");
    // Only one setting exists, so there is no second item.
    EXPECT_EQ(MenuText(2), "(none)");

    // Until the host starts again, the new item is refused.
    FXSim_QueueAlertAnswer(1, 0, nullptr);
    Invoke(1);
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_FALSE(EveryEntryMarked(document, 1, 1));

    // Clearing the flag lets the new item run: no dialog opens, the object is deleted, every entry
    // is marked and the one undo step is named after the setting, as the starts-with check shows.
    FinPISaveSettingsDlg::RestartNeededStorage = 0;
    Invoke(1);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(Marker::alive, 0);
    EXPECT_TRUE(EveryEntryMarked(document, 1, 1));
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_EQ(std::string(FXSim_UndoStepName(document, 0)).rfind("Quick", 0), 0u)
        << FXSim_UndoStepName(document, 0);
}

TEST_F(FinPIModelessSavedSettingsTest, OptionOnASettingThatSkipsTheWindowShowsItUnderTheSettingsName) {
    NewDocument();
    MakeSavedSetting("Quick", true);
    FinPISaveSettingsDlg::RestartNeededStorage = 0;
    // With the option modifier, a setting that skips its window opens it anyway, titled with the
    // setting's name and the suffix.
    FinPIUtil::EventHandlerModifiers = kOptionKey;
    Invoke(1);
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(platform::windows::title(Open(1)->DialogHandle()), u"Quick 1.0");
}

TEST_F(FinPIModelessSavedSettingsTest, ASettingThatShowsTheWindowIsListedWithDotsAndOpensIt) {
    NewDocument();
    MakeSavedSetting("Careful", false);
    EXPECT_EQ(MenuText(1), "Careful...");
    FinPISaveSettingsDlg::RestartNeededStorage = 0;
    Invoke(1);
    ASSERT_NE(Open(1), nullptr);
    EXPECT_EQ(Open(1)->SavedSettingIndex(), 1);
    EXPECT_EQ(std::u16string(Open(1)->SavedSettingName()), u"Careful");
}

TEST_F(FinPIModelessSavedSettingsTest, OpenWindowsFollowTheirSettingsWhenTheListIsRenumbered) {
    NewDocument();
    // Three settings with window IDs 1, 2 and 3; the first config field is the level that the
    // later checks read.
    StoreSavedSetting(kMarker, 1, {"A", 0, 0, 1, {1, 0, 0, 0}});
    StoreSavedSetting(kMarker, 2, {"B", 0, 0, 2, {2, 0, 0, 0}});
    StoreSavedSetting(kMarker, 3, {"C", 0, 0, 3, {3, 0, 0, 0}});
    Invoke(3);
    // A's window opens last and is in front, so the Save Settings click below goes to it while C's
    // window stays open behind.
    Invoke(1);
    Marker* onC = Open(3);
    ASSERT_NE(onC, nullptr);
    Click(kMarker, Marker::kSaveSettings);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Click(kDialog, FinPISaveSettingsDlg::kDelete);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 1);
    Click(kDialog, FinPISaveSettingsDlg::kOK);
    Click(kQuestion, 1);
    Play();
    // Deleting B moves C from index 3 to 2; C's open window follows to index 2 but keeps window ID
    // 3.
    ASSERT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}, {"C", 0, 3}}));
    EXPECT_EQ(onC->SavedSettingIndex(), 2);
    EXPECT_EQ(onC->SavedSettingWindowID(), 3);

    // Its next settings write goes into its own setting, under the new number.
    platform::windows::setItemText(onC->DialogHandle(), Marker::kLevel, u"33");
    Command(onC, Marker::kApply);
    // A's record keeps its level 1 while the 33 goes into record 2, C's new place.
    EXPECT_EQ(StoredRecord(1).level, 1);
    EXPECT_EQ(StoredRecord(2).level, 33);
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}, {"C", 0, 3}}));
}

TEST_F(FinPIModelessSavedSettingsTest, ASettingThatAnotherOpenWindowUsesCannotBeDeleted) {
    NewDocument();
    StoreSavedSetting(kMarker, 1, {"A", 0, 0, 1, {}});
    StoreSavedSetting(kMarker, 2, {"B", 0, 0, 2, {}});
    Invoke(2);
    Invoke(1);
    // Announces one expected failure, so the refused click is recorded as a report instead of
    // failing the test.
    m_failures.expect();
    Click(kMarker, Marker::kSaveSettings);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Click(kDialog, FinPISaveSettingsDlg::kDelete);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 1);
    Click(kDialog, FinPISaveSettingsDlg::kOK);
    Click(kQuestion, 1);
    Play();
    ASSERT_EQ(m_failures.reports().size(), 1u);
    EXPECT_NE(m_failures.reports()[0].find("item 9 is disabled"), std::string::npos)
        << m_failures.reports()[0];
    // B is still in use by its window, so the list keeps both settings.
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}, {"B", 0, 2}}));
    EXPECT_NE(DescriptionsAtOpen(kDialog).back().find("\n10 push button, hidden"), std::string::npos);
}

TEST_F(FinPIModelessSavedSettingsTest, AnotherPlugInsWindowsNeitherFollowNorProtectThisPlugInsSettings) {
    NewDocument();
    StoreSavedSetting(kMarker, 1, {"A", 0, 0, 1, {}});
    StoreSavedSetting(kMarker, 2, {"B", 0, 0, 2, {}});
    StoreSavedSetting(OtherMarker::kBaseID, 1, {"Other B", 0, 0, 2, {}});
    Invoke<OtherMarker>(1);
    Invoke(0);
    Click(kMarker, Marker::kSaveSettings);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Click(kDialog, FinPISaveSettingsDlg::kDelete);
    Click(kDialog, FinPISaveSettingsDlg::kOK);
    Click(kQuestion, 1);
    Play();
    EXPECT_EQ(SavedSettings().size(), 2u);
    EXPECT_EQ(SavedSettings()[0].name, "A");
    // The other plug-in's window still has index 1 after this plug-in's list was changed.
    EXPECT_EQ(Open<OtherMarker>(1)->SavedSettingIndex(), 1);
}

}  // namespace
}  // namespace modeless_test
