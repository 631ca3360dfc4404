// Mirabec's window: the groups its pop-up shows from the settings record, the question when it would show
// none, Copy and Clear of a group, Copy All, and the items-in-menu dialog.
#include "MirabecTest.h"

namespace mirabec_test {
namespace window {

using dialogscript::AnswerAlert;
using dialogscript::Click;

// Each stored record opens with these many entries, the chosen one first among the groups or named by
// the record.
struct StoredCase {
    const char* label;
    std::size_t length;  // bytes of the record stored
    short currentGroup;
    int entries;
    fourbyte chosenEntry;
};

class MirabecOpeningTest : public MirabecTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(MirabecOpeningTest, PopUpShowsTheStoredGroups) {
    const StoredCase& c = GetParam();
    Record record = MakeRecord(c.currentGroup, false, 0);
    SetMaskBit(record, kTieGroup, true);
    if (c.length > 0) {
        Store(record, c.length);
    }
    WindowDocument();
    OpenWindow();
    EXPECT_EQ(EntryCount(), c.entries);
    EXPECT_EQ(Value(kGroups), c.chosenEntry);
    Close();
    const std::optional<Record> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Word(kSize), 42);
    EXPECT_EQ(stored->Word(kFlags) & 1, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Records, MirabecOpeningTest,
    ::testing::Values(
        // Only the current group stored: every supported group is shown.
        StoredCase{"CurrentGroupOnly", 2, kTieGroup, 2 + kSupportedGroups, EntryOf(kTieMenuItem)},
        // The mask shows the tie group alone, which becomes current.
        StoredCase{"TieGroupOnly", 42, 0, 3, 3},
        // Nothing stored: every group, group 0 (menu item 9) current.
        StoredCase{"Nothing", 0, 0, 2 + kSupportedGroups, EntryOf(9)},
        // A current group beyond the table becomes the first group shown.
        StoredCase{"CurrentGroupBeyondTheTable", 2, 300, 2 + kSupportedGroups, EntryOf(1)}),
    [](const auto& stored) { return std::string(stored.param.label); });

TEST_F(MirabecTest, EveryGroupHiddenAsksWhetherToShowThemAll) {
    Store(MakeRecord(kTieGroup, false, 0));
    WindowDocument();
    AnswerAlert(7);  // No
    EXPECT_EQ(m_bundle->Invoke(0, 0), 0);
    EXPECT_EQ(Window(), nullptr);
    AnswerAlert(6);  // Yes
    OpenWindow();
    EXPECT_EQ(EntryCount(), 2 + kSupportedGroups);
    EXPECT_EQ(Value(kGroups), EntryOf(kTieMenuItem));
}

TEST_F(MirabecTest, CopyStoresTheGroupAndClearForgetsIt) {
    TieDocument("Source", 7);
    OpenWithGroup(kTieMenuItem);
    EXPECT_FALSE(Enabled(kPaste));
    EXPECT_FALSE(Bulleted(kTieMenuItem));
    Press(kCopy);
    EXPECT_TRUE(Enabled(kPaste));
    EXPECT_TRUE(Bulleted(kTieMenuItem));
    EXPECT_EQ(Utf8(Text(kSourceName)), "Source");
    EXPECT_EQ(Utf8(Text(kCurrentName)).find("Source") != std::string::npos, true);
    Press(kClear);
    EXPECT_FALSE(Enabled(kPaste));
    EXPECT_FALSE(Bulleted(kTieMenuItem));
    EXPECT_EQ(Text(kCurrentName), u"");
}

TEST_F(MirabecTest, CopyAllLeavesAGroupWithoutRecordsAndCopyAloneClearsIt) {
    TieDocument("Source", 7);
    OpenWithGroup(kTieMenuItem);
    Press(kCopy);
    ASSERT_TRUE(Bulleted(kTieMenuItem));
    // A document without tie preferences.
    const utwobyte bare = FXSim_NewDocument("Bare", 1, 2);
    EDataID id{};
    ASSERT_NE(FX_DeleteEData(EDTTiePrefs_TAG, &id, EDTTiePrefs_VERSION), 0);
    AddFontOptions();
    MakeCurrent(bare);
    Press(kCopyAll);
    // The earlier copy stays, without its bullet; the other groups were copied.
    EXPECT_FALSE(Bulleted(kTieMenuItem));
    EXPECT_TRUE(Enabled(kPaste));
    EXPECT_EQ(Utf8(Text(kSourceName)), "Source");
    EXPECT_TRUE(Bulleted(kFontOptionsMenuItem));
    // Copy of that group alone says nothing was found and forgets it.
    Click(kWindow, kCopy);
    AnswerAlert(1);
    Play();
    EXPECT_FALSE(Enabled(kPaste));
    EXPECT_FALSE(Bulleted(kTieMenuItem));
    EXPECT_TRUE(Bulleted(kFontOptionsMenuItem));
    Press(kClearAll);
    EXPECT_FALSE(Bulleted(kFontOptionsMenuItem));
}

TEST_F(MirabecTest, CommandsWithoutADocumentSayNoneIsOpen) {
    const utwobyte document = WindowDocument();
    Store(MakeRecord(kTieGroup));
    OpenWindow();
    ASSERT_TRUE(FXSim_CloseDocument(document));
    for (const fourbyte command : {kCopy, kClear, kCopyAll, kPasteAll, kClearAll}) {
        Click(kWindow, command);
        AnswerAlert(1);
        Play();
    }
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

TEST_F(MirabecTest, AllDocumentsBoxIsKeptInTheRecord) {
    OpenWindowOverDocument(MakeRecord(kTieGroup));
    EXPECT_EQ(Value(kAllDocumentsBox), 0);
    Press(kAllDocumentsBox);
    EXPECT_EQ(Value(kAllDocumentsBox), 1);
    Close();
    ExpectStoredWords({{kAllDocuments, 1}, {kCurrentGroup, kTieGroup}});
}

// ---- The items-in-menu dialog ----

// A click on row r of the list (rows 16 pixels high from the top of item 7), Command held to toggle it.
void ToggleRow(int row) {
    FXSimAction action{};
    action.kind = FXSIM_CLICK_AT;
    action.dialog = kMenuDialog;
    action.h = 40;
    action.v = 32 + 16 * row + 8;
    action.modifiers = 0x0100;
    action.alertType = -1;
    FXSim_QueueAction(&action);
}

class MirabecMenuTest : public MirabecTest {
protected:
    // Opens the window with this mask and the items-in-menu dialog over it.
    void OpenMenu(const Record& record) {
        Store(record);
        WindowDocument();
        OpenWindow();
        dialogscript::Choose(kWindow, kGroups, 1);
    }
    static Record StoredMask() { return Stored().value_or(Record{}); }
};

TEST_F(MirabecMenuTest, OkShowsTheChosenGroupsAndRebuildsThePopUp) {
    // Every group but the articulations (menu item 2, the list's second row) shown, and the unsupported
    // group of menu item 11 hidden too.
    constexpr short kArticulationGroup = 39;
    constexpr short kUnsupportedGroup = 37;
    Record record = MakeRecord(0);
    SetMaskBit(record, kArticulationGroup, false);
    SetMaskBit(record, kUnsupportedGroup, false);
    OpenMenu(record);
    ToggleRow(1);
    Click(kMenuDialog, 1);
    Play();
    EXPECT_EQ(EntryCount(), 2 + kSupportedGroups);
    const Record stored = StoredMask();
    EXPECT_TRUE(MaskBit(stored, kArticulationGroup));
    EXPECT_FALSE(MaskBit(stored, kUnsupportedGroup));
}

TEST_F(MirabecMenuTest, SelectAllKeepsTheBitsOfUnlistedGroups) {
    Record record = MakeRecord(0, false, 0);
    SetMaskBit(record, 0, true);   // group 0 alone among the supported
    SetMaskBit(record, 37, true);  // and unsupported group 37
    OpenMenu(record);
    Click(kMenuDialog, 4);
    Click(kMenuDialog, 1);
    Play();
    const Record stored = StoredMask();
    EXPECT_TRUE(MaskBit(stored, 37));
    EXPECT_FALSE(MaskBit(stored, 9));  // unsupported, hidden before
    EXPECT_TRUE(MaskBit(stored, kTieGroup));
    EXPECT_EQ(EntryCount(), 2 + kSupportedGroups);
}

TEST_F(MirabecMenuTest, SelectNoneRefusesOkAndRevertRestoresTheMask) {
    const Record record = MakeRecord(0, false, 0x5555);
    OpenMenu(record);
    Click(kMenuDialog, 5);
    Click(kMenuDialog, 1);
    AnswerAlert(1);
    // Still open: revert, then OK keeps the mask as it was.
    Click(kMenuDialog, 6);
    Click(kMenuDialog, 1);
    Play();
    const Record stored = StoredMask();
    for (std::size_t word = 0; word < 8; ++word) {
        EXPECT_EQ(stored.Word(kMask + 2 * word), record.Word(kMask + 2 * word)) << "word " << word;
    }
}

TEST_F(MirabecMenuTest, CancelLeavesTheMask) {
    OpenMenu(MakeRecord(0, false, 0x00FF));
    Click(kMenuDialog, 4);
    Click(kMenuDialog, 2);
    Play();
    const int entries = EntryCount();
    Close();
    EXPECT_EQ(StoredMask().Word(kMask), 0x00FF);
    EXPECT_LT(entries, 2 + kSupportedGroups);
}

}  // namespace window
}  // namespace mirabec_test
