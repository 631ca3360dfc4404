// The standard buttons and check-box toggles of the dialog base and of modeless windows, through a small
// modeless plug-in whose window (dialog 21300) and options dialog (21301) use nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPISettingsHolder.h"
#include "ModelessTestPlugIn.h"
#include "platform/Windows.h"

namespace modeless_test {
namespace {

using case_names::PrintTo;

// The record kept by the settings holder and stored under kName. The window's items map onto the
// first three fields and the options dialog onto marked.
struct SketchRecord {
    twobyte closeAfterGo;
    twobyte useLevel;
    twobyte level;
    twobyte marked;
};

class Sketch : public FinPISettingsHolder<SketchRecord, FinPIModeless> {
public:
    static constexpr FinPIForm kForm = FinPIForm::Modeless;
    static constexpr twobyte kBaseID = 21300;
    static constexpr const eUniChar16* kName = u"Sketch";
    // Item numbers of dialog 21300. The tests press Go and Close as FinPIDialog::kOKItem and
    // kCancelItem.
    enum Item : long {
        kGo = 1,
        kClose = 2,
        kCloseAfterGo = 3,
        kUseLevel = 4,
        kLevel = 5,
        kLevelLabel = 6,
        kOptions = 7
    };
    // The use-level check box comes first, then the items it governs: the level edit box and its
    // label, both disabled while the box is clear.
    static constexpr CoupledItems kLevelItems{kUseLevel, kLevel, kLevelLabel};

    Sketch(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex, const eUniChar16* name)
        : FinPISettingsHolder(window, dialogId, menuIndex, name) {}

    const eUniChar16* PlugInName() const override { return kName; }
    void ReadConfig() override { GetSettings(kName); }
    void WriteConfig() override { PutSettings(kName); }
    tbool DoAllDocuments() const override { return 0; }
    // The count is kept in a static so it outlives the object when Go closes the window.
    twobyte DoPlugIn(EREGION*, EREGION*) override {
        ++runs;
        return 1;
    }

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        // The window is filled from the record, so a reopened window shows what the last
        // CopyDialogToConfigData stored.
        SetControlValue(dlg, kCloseAfterGo, m_config.closeAfterGo);
        SetControlValue(dlg, kUseLevel, m_config.useLevel);
        ShowEditBox(dlg, kLevel, m_config.level, EditUnit::kNumber);
        // This runs after the check box is set, so the level items start enabled or disabled by
        // the stored useLevel.
        EnableItemsByCheckBox(dlg, kLevelItems);
        return 1;
    }
    // Reads the window back into m_config. The Go and Close cases show this happens whichever
    // button is pressed, because a level typed before either one is stored.
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override {
        m_config.closeAfterGo = static_cast<twobyte>(ControlValue(dlg, kCloseAfterGo));
        m_config.useLevel = static_cast<twobyte>(ControlValue(dlg, kUseLevel));
        m_config.level = static_cast<twobyte>(ReadEditBox(dlg, kLevel, EditUnit::kNumber));
        return 1;
    }
    // Records each call as item=value. The method is const as the base declares it, which is why
    // triggers is mutable.
    void CheckBoxTrigger(OpaqueWindowPtr*, long checkItem, short value) const override {
        triggers.push_back(std::to_string(checkItem) + "=" + std::to_string(value));
    }
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;

    utwobyte optionsAccepted = 0;
    mutable std::vector<std::string> triggers;
    // Reset in the fixture's SetUp, since a static persists across tests.
    static inline int runs = 0;
};

// The options dialog: its check box edits the owner's record.
class SketchOptions : public FinPIDialog {
public:
    static constexpr short kDialogID = 21301;
    static constexpr long kMarked = 3;

    // Keeps a reference to the owner and edits owner.Config() directly, so this dialog must not
    // outlive the Sketch that opened it.
    explicit SketchOptions(Sketch& owner)
        : FinPIDialog(owner, kDialogID, owner.PlugInName(), nullptr, nullptr), m_sketch(owner) {}

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        SetControlValue(dlg, kMarked, m_sketch.Config().marked);
        return 1;
    }
    // Writes marked into the owner's record. The OK/Cancel test shows this only takes effect on
    // OK.
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override {
        m_sketch.Config().marked = static_cast<twobyte>(ControlValue(dlg, kMarked));
        return 1;
    }
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override {
        // OK and Cancel are handled first, so the kMarked check below never sees them.
        if (HandleOKCancel(dlg, item)) {
            return 1;
        }
        if (item == kMarked) {
            ToggleCheckBox(dlg, kMarked);
            return 1;
        }
        return 0;
    }

private:
    Sketch& m_sketch;
};

tbool Sketch::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    // Go and Close come first. kCloseAfterGo names the check box that decides whether Go also
    // closes the window.
    if (HandleGoClose(dlg, item, kCloseAfterGo)) {
        return 1;
    }
    switch (item) {
        case kCloseAfterGo:
            ToggleCheckBox(dlg, kCloseAfterGo);
            return 1;
        case kUseLevel:
            // The overload taking the coupled items toggles the check box and enables or disables
            // the level items with it.
            ToggleCheckBox(dlg, kLevelItems);
            return 1;
        case kOptions: {
            // The dialog lives on the stack: ShowChildDialog returns before options goes out of
            // scope, and Accepted is read after that.
            SketchOptions options(*this);
            ShowChildDialog(dlg, options);
            optionsAccepted = options.Accepted();
            return 1;
        }
        default:
            return 0;
    }
}

constexpr twobyte kWindow = Sketch::kBaseID;

class FinPIDialogButtonsTest : public ModelessTest {
protected:
    void SetUp() override {
        // runs is reset after the base SetUp, so each case counts from zero.
        ModelessTest::SetUp();
        Sketch::runs = 0;
        NewDocument();
    }

    // Opens the window of a new object, with the record as stored.
    static Sketch& OpenSketch() {
        // EXPECT_NE is used rather than an ASSERT, because a gtest assertion cannot be used in a
        // function that returns a reference.
        Invoke<Sketch>(0);
        EXPECT_NE(Current(), nullptr);
        return *Current();
    }
    // The open object, or null once its window closed.
    static Sketch* Current() { return Open<Sketch>(0); }
    // Reads the live window item, not m_config, which changes only on CopyDialogToConfigData.
    static fourbyte Value(const Sketch& sketch, long item) {
        return platform::windows::controlValue(sketch.DialogHandle(), static_cast<int>(item));
    }
    static bool Enabled(const Sketch& sketch, long item) {
        return platform::windows::isItemEnabled(sketch.DialogHandle(), static_cast<int>(item));
    }
};

// The options dialog, its check box ticked, closed with OK or Cancel.
struct OptionsCase {
    const char* label;
    long closeWith;
    twobyte marked;     // the record's field afterwards
    utwobyte accepted;  // the dialog's answer
};

class OKCancelTest : public FinPIDialogButtonsTest, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(OKCancelTest, OKStoresTheDialogInTheSettingsAndCancelLeavesThemAsTheyWere) {
    const OptionsCase& c = GetParam();
    Sketch& sketch = OpenSketch();
    // The clicks are queued and then run by Play: open options, tick marked, and close with OK or
    // Cancel.
    Click(kWindow, Sketch::kOptions);
    Click(SketchOptions::kDialogID, SketchOptions::kMarked);
    Click(SketchOptions::kDialogID, c.closeWith);
    Play();
    ASSERT_EQ(Current(), &sketch);
    EXPECT_EQ(sketch.Config().marked, c.marked);
    EXPECT_EQ(sketch.optionsAccepted, c.accepted);
}

// OK stores marked as 1 and reports accepted as 1. Cancel leaves both at 0.
INSTANTIATE_TEST_SUITE_P(Buttons, OKCancelTest,
                         ::testing::Values(OptionsCase{"OK", FinPIDialog::kOKItem, 1, 1},
                                           OptionsCase{"Cancel", FinPIDialog::kCancelItem, 0, 0}),
                         CaseLabel);

TEST_F(FinPIDialogButtonsTest, ACoupledCheckBoxTogglesAndItsItemsAreEnabledOnlyWhileItIsTicked) {
    Sketch& sketch = OpenSketch();
    ASSERT_EQ(Value(sketch, Sketch::kUseLevel), 0);
    EXPECT_FALSE(Enabled(sketch, Sketch::kLevel));
    EXPECT_FALSE(Enabled(sketch, Sketch::kLevelLabel));

    // Ticking enables the level items. kOptions is outside the coupled items and stays enabled
    // either way.
    Click(kWindow, Sketch::kUseLevel);
    Play();
    EXPECT_EQ(Value(sketch, Sketch::kUseLevel), 1);
    EXPECT_TRUE(Enabled(sketch, Sketch::kLevel));
    EXPECT_TRUE(Enabled(sketch, Sketch::kLevelLabel));
    EXPECT_TRUE(Enabled(sketch, Sketch::kOptions));

    Click(kWindow, Sketch::kUseLevel);
    Play();
    EXPECT_EQ(Value(sketch, Sketch::kUseLevel), 0);
    EXPECT_FALSE(Enabled(sketch, Sketch::kLevel));
    EXPECT_FALSE(Enabled(sketch, Sketch::kLevelLabel));
    // The check box's trigger hears of the tick only.
    EXPECT_EQ(sketch.triggers, (std::vector<std::string>{"4=1"}));
}

// Go or Close, with close-after-Go ticked first or not.
struct GoCloseCase {
    const char* label;
    bool tickCloseAfterGo;
    long button;
    int runs;        // of the plug-in
    bool stillOpen;  // the window afterwards
};

class GoCloseTest : public FinPIDialogButtonsTest, public ::testing::WithParamInterface<GoCloseCase> {};

TEST_P(GoCloseTest, TakesTheWindowIntoTheRecordThenRunsOrClosesAsAsked) {
    const GoCloseCase& c = GetParam();
    OpenSketch();
    // useLevel is ticked and 7 typed in every case, so each case can check the record stored after
    // Go or Close.
    Click(kWindow, Sketch::kUseLevel);
    Type(kWindow, Sketch::kLevel, "7");
    if (c.tickCloseAfterGo) {
        Click(kWindow, Sketch::kCloseAfterGo);
    }
    Click(kWindow, c.button);
    Play();
    EXPECT_EQ(Sketch::runs, c.runs);
    EXPECT_EQ(Current() != nullptr, c.stillOpen);
    // When Go kept the window open, its record already holds the level. The close message then
    // ends the window before it is reopened.
    if (Current()) {
        EXPECT_EQ(Current()->Config().level, 7);
        FXSim_Deliver(Current()->DialogHandle(), FX_MSG_CLOSE, 0, 0);
    }
    // The record the window was taken into is the one stored.
    const Sketch& again = OpenSketch();
    EXPECT_EQ(again.Config().useLevel, 1);
    EXPECT_EQ(again.Config().level, 7);
    // closeAfterGo is stored even when Close was pressed.
    EXPECT_EQ(again.Config().closeAfterGo, c.tickCloseAfterGo ? 1 : 0);
}

// Only Go runs the plug-in, once. Go closes the window only when close-after-Go is ticked, and
// Close always closes it.
INSTANTIATE_TEST_SUITE_P(
    Buttons, GoCloseTest,
    ::testing::Values(GoCloseCase{"GoKeepsTheWindowOpen", false, FinPIDialog::kOKItem, 1, true},
                      GoCloseCase{"GoClosesAfterwardsWhenAsked", true, FinPIDialog::kOKItem, 1, false},
                      GoCloseCase{"CloseDoesNotRun", false, FinPIDialog::kCancelItem, 0, false},
                      GoCloseCase{"CloseAfterGoDoesNotMakeCloseRun", true, FinPIDialog::kCancelItem, 0,
                                  false}),
    CaseLabel);

}  // namespace
}  // namespace modeless_test
