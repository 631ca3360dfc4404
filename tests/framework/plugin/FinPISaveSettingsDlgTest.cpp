// The saved-settings dialog, opened from the test plug-in's window and driven by scripted actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXSim.h"
#include "FXSimDialogs.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIWindowPos.h"
#include "ModelessTestPlugIn.h"
#include "SavedSettingsFixture.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace modeless_test {
namespace {

// Question id of the prompt shown before the first save. The No test reads back, under this id,
// that no don't-show-again answer was stored.
constexpr short kSaveQuestion = 20003;

// Each test starts with one new document open, and its actions queue up until Play runs them in
// order.
class FinPISaveSettingsDlgTest : public ModelessTest {
protected:
    void SetUp() override {
        ModelessTest::SetUp();
        NewDocument();
    }

    // Stores saved settings named by the list, numbered in its order, window ids 1, 2, ...
    static void StoreNamed(const std::vector<std::string>& names) {
        // Setting n goes to slot n with window id n. So in a Listed triple such as {"C", 0, 3},
        // the last number is the window id the setting was stored with. The largest list here has
        // 99 names, which fits the short.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto n = static_cast<short>(i + 1);
            StoreSavedSetting(kMarker, n, {names[i], 0, 0, static_cast<utwobyte>(n), {}});
        }
    }

    // The save command of the front window of the plug-in, then the dialog's actions.
    static void OpenDialog() { Click(kMarker, Marker::kSaveSettings); }
    // OK, and Yes to the question asked before the first save.
    static void SaveWithYes() {
        // The question click is queued right after OK because the question appears only while OK
        // performs the first save.
        Click(kDialog, FinPISaveSettingsDlg::kOK);
        Click(kQuestion, 1);
    }
};

// One save from a fresh window makes a single entry with the default name, flag 1 and window id 1.
// The owner is given that entry as its saved setting, and the stored record holds the typed level
// 12.
TEST_F(FinPISaveSettingsDlgTest, ANewEntryIsAddedSavedFromTheWindowAndChosenByTheOwner) {
    Invoke(0);
    Type(kMarker, Marker::kLevel, "12");
    OpenDialog();
    SaveWithYes();
    Play();
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"Marker/Saved Settings 1", 1, 1}}));
    EXPECT_EQ(StoredRecord(1).level, 12);
    EXPECT_EQ(Open(0)->SavedSettingIndex(), 1);
    EXPECT_EQ(Open(0)->SavedSettingWindowID(), 1);
    EXPECT_EQ(std::u16string(Open(0)->SavedSettingName()), u"Marker/Saved Settings 1");
    // The owner's record is what it was before the dialog; the window still shows the edit.
    EXPECT_EQ(Open(0)->config.level, 0);
    // The save changed the list, so the restart flag is set. The run-cycle tests show that
    // saved-setting items are then refused.
    EXPECT_EQ(FinPISaveSettingsDlg::RestartNeededStorage, 1);
    ASSERT_EQ(DescriptionsAtOpen(kDialog).size(), 1u);
    // The dialog opened once, and its description must name this position. The streamed text shows
    // what was found when it does not.
    EXPECT_NE(DescriptionsAtOpen(kDialog).back().find("at (110, 130)"), std::string::npos)
        << DescriptionsAtOpen(kDialog).back();
}

// The window is copied into the record for the save and the record kept before is put back, also when the
// copy moved the record.
TEST_F(FinPISaveSettingsDlgTest, AnOwnerWhoseRecordMovesGetsItsRecordBackWhereItIsNow) {
    Invoke<MovingMarker>(0);
    Type(kMarker, Marker::kLevel, "12");
    OpenDialog();
    SaveWithYes();
    Play();
    EXPECT_EQ(StoredRecord(1).level, 12);
    EXPECT_EQ(Open<MovingMarker>(0)->Record().level, 0);
}

// B (item 2) is renamed to A. Because A already exists, it is stored as "A 1", sorted right after
// A, and keeps window id 2. The window's own new entry comes last with id 4. Item 1 is chosen
// before OK, so the owner ends on A, index 1.
TEST_F(FinPISaveSettingsDlgTest, RenamingBToAStoresA1SortedRightAfterA) {
    StoreNamed({"A", "B", "C"});
    Invoke(0);
    OpenDialog();
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Type(kDialog, FinPISaveSettingsDlg::kNameBox, "A");
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 1);
    SaveWithYes();
    Play();
    EXPECT_EQ(
        SavedSettings(),
        (std::vector<Listed>{{"A", 0, 1}, {"A 1", 0, 2}, {"C", 0, 3}, {"Marker/Saved Settings 1", 1, 4}}));
    EXPECT_EQ(Open(0)->SavedSettingIndex(), 1);
}

// After B is deleted, nothing remains under kMarker + 3, so C has moved down to slot 2 while
// keeping window id 3. The window position kept under slot 2's key is removed with B and not
// handed to C. The owner, opened on A, keeps index 1.
TEST_F(FinPISaveSettingsDlgTest, DeletingTheSecondOfThreeRenumbersTheThirdAndTellsTheOwner) {
    StoreNamed({"A", "B", "C"});
    // Window positions are keyed by kMarker - 10000 plus the slot number, as the close-box test
    // also shows for slot 1.
    FinPIWindowPos(5, 5).PutToStorage(kMarker - 10000 + 2, u"Marker");
    Invoke(1);
    OpenDialog();
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Click(kDialog, FinPISaveSettingsDlg::kDelete);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 1);
    SaveWithYes();
    Play();
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}, {"C", 0, 3}}));
    EXPECT_EQ(FinPIUtil::QLFX_GetSettings('QLSC', kMarker + 3, nullptr, 0, "Save Settings", nullptr), 0);
    EXPECT_EQ(FinPIWindowPos(0, 0).GetFromStorage(kMarker - 10000 + 2, u"Marker"), 0);
    EXPECT_EQ(Open(1)->SavedSettingIndex(), 1);
}

// A second save, after a first save failed part way, must still remove B's record and the position
// under slot 2.
TEST_F(FinPISaveSettingsDlgTest, ASettingWrittenByASaveThatFailedPartWayIsStillDeletedWithItsWindowPosition) {
    StoreNamed({"A", "B", "C"});
    FinPIWindowPos(5, 5).PutToStorage(kMarker - 10000 + 2, u"Marker");
    Invoke(1);
    OpenDialog();
    SaveWithYes();
    // A and B are written, C is not: the error is shown and the dialog stays open.
    Queue(FXSIM_ALERT_ANSWER, 0, 0, 1);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 2);
    Click(kDialog, FinPISaveSettingsDlg::kDelete);
    Choose(kDialog, FinPISaveSettingsDlg::kNamesPopup, 1);
    SaveWithYes();
    // Set just before Play so that only writes made during the scripted actions are counted, not
    // those StoreNamed made earlier.
    platform::testing::failPreferenceWriteAt(3);
    Play();
    EXPECT_EQ(Alerts(),
              (std::vector<std::string>{"0 SavedSettingPtr::PutToFile: the settings could not be saved."}));
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}, {"C", 0, 3}}));
    EXPECT_EQ(FinPIWindowPos(0, 0).GetFromStorage(kMarker - 10000 + 2, u"Marker"), 0);
}

// With 99 stored entries, no new entry is added for the window: the list size stays 99 and the
// dialog opens on S01.
TEST_F(FinPISaveSettingsDlgTest, With99EntriesAddIsDisabledAndTheDialogOpensOnTheFirst) {
    std::vector<std::string> names;
    for (int i = 1; i <= 99; ++i) {
        // Names are zero-padded, S01 to S99, so their sorted order is their numeric order and S01
        // comes first.
        names.push_back((i < 10 ? "S0" : "S") + std::to_string(i));
    }
    StoreNamed(names);
    Invoke(0);
    OpenDialog();
    SaveWithYes();
    Play();
    ASSERT_EQ(DescriptionsAtOpen(kDialog).size(), 1u);
    const std::string opened = DescriptionsAtOpen(kDialog).back();
    // Item 8 is the button the test name calls Add; its description must say it is disabled.
    EXPECT_NE(opened.find("\n8 push button, disabled"), std::string::npos) << opened;
    EXPECT_NE(opened.find("entry \"S01\""), std::string::npos) << opened;
    EXPECT_EQ(SavedSettings().size(), 99u);
    EXPECT_EQ(Open(0)->SavedSettingIndex(), 1);
}

// Setting A holds a record with level 7 while the window shows 9. OK renames the entry and turns
// its flag from 0 to 1, but leaves the record at 7.
TEST_F(FinPISaveSettingsDlgTest, OKOnAStoredSettingRenamesItAndFlipsItsFlagButKeepsItsRecord) {
    StoreSavedSetting(kMarker, 1, {"A", 0, 0, 1, {7, 0, 0, 0}});
    Invoke(1);
    Type(kMarker, Marker::kLevel, "9");
    OpenDialog();
    Type(kDialog, FinPISaveSettingsDlg::kNameBox, "Alpha");
    Click(kDialog, FinPISaveSettingsDlg::kRunWithoutDialog);
    SaveWithYes();
    Play();
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"Alpha", 1, 1}}));
    EXPECT_EQ(StoredRecord(1).level, 7);
    // The plug-in's own settings write puts the record into it.
    Click(kMarker, Marker::kApply);
    Play();
    EXPECT_EQ(StoredRecord(1).level, 9);
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"Alpha", 1, 1}}));
}

// The second OK has no question answer queued. The question was shown only once, and both saves
// still happened.
TEST_F(FinPISaveSettingsDlgTest, TheQuestionBeforeSavingIsAskedOnlyTheFirstTime) {
    Invoke(0);
    OpenDialog();
    SaveWithYes();
    OpenDialog();
    Click(kDialog, FinPISaveSettingsDlg::kAdd);
    Click(kDialog, FinPISaveSettingsDlg::kOK);
    Play();
    EXPECT_EQ(DescriptionsAtOpen(kQuestion).size(), 1u);
    EXPECT_EQ(SavedSettings().size(), 2u);
}

// After No, nothing is saved and the restart flag stays 0. No don't-show-again answer is stored,
// so the question will come again, and the owner has no saved setting.
TEST_F(FinPISaveSettingsDlgTest, ANoToTheQuestionSavesNothingKeepsTheDialogOpenAndAsksAgainNextTime) {
    Invoke(0);
    OpenDialog();
    Click(kDialog, FinPISaveSettingsDlg::kOK);
    Click(kQuestion, 4);
    Click(kQuestion, 2);
    Click(kDialog, FinPISaveSettingsDlg::kCancel);
    Play();
    EXPECT_TRUE(SavedSettings().empty());
    EXPECT_EQ(FinPISaveSettingsDlg::RestartNeededStorage, 0);
    EXPECT_EQ(
        FinPIUtil::QLFX_GetSettings('CKAT', kSaveQuestion, nullptr, 0, "Dont Show Again Alert", nullptr), 0);
    EXPECT_EQ(Open(0)->SavedSettingIndex(), 0);
}

// The typed rename and the added entry live only in the dialog. Cancel drops both, and the owner
// stays on index 1.
TEST_F(FinPISaveSettingsDlgTest, CancelLeavesTheStoreAndTheOwnerAsTheyWere) {
    StoreNamed({"A"});
    Invoke(1);
    OpenDialog();
    Type(kDialog, FinPISaveSettingsDlg::kNameBox, "Renamed");
    Click(kDialog, FinPISaveSettingsDlg::kAdd);
    Click(kDialog, FinPISaveSettingsDlg::kCancel);
    Play();
    EXPECT_EQ(SavedSettings(), (std::vector<Listed>{{"A", 0, 1}}));
    EXPECT_EQ(Open(1)->SavedSettingIndex(), 1);
}

// Delete All asks a question first, and button 1 confirms it. Afterwards the store is empty and
// the owner's saved-setting index is 0.
TEST_F(FinPISaveSettingsDlgTest, DeleteAllRemovesEverySettingAndTheOwnerKeepsItsOwnSettings) {
    StoreNamed({"A", "B"});
    Invoke(0);
    OpenDialog();
    Click(kDialog, FinPISaveSettingsDlg::kDeleteAll);
    Click(kQuestion, 1);
    Play();
    EXPECT_TRUE(SavedSettings().empty());
    EXPECT_EQ(Open(0)->SavedSettingIndex(), 0);
}

// Once the first save gives the window setting 1, closing the window stores its moved position
// under slot 1's key. HoldsPosition tells a read position from a failed read.
TEST_F(FinPISaveSettingsDlgTest, AWindowThatGetsASavedSettingStoresItsPositionUnderIt) {
    Invoke(0);
    OpenDialog();
    SaveWithYes();
    Play();
    platform::windows::moveTo(Open(0)->DialogHandle(), {150, 160});
    Queue(FXSIM_CLOSE_BOX, kMarker);
    Play();
    FinPIWindowPos stored(0, 0);
    ASSERT_TRUE(FinPIWindowPos::HoldsPosition(stored.GetFromStorage(kMarker - 10000 + 1, u"Marker")));
    EXPECT_EQ(stored.H(), 150);
}

}  // namespace
}  // namespace modeless_test
