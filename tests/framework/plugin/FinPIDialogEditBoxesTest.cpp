// Edit boxes coupled with check boxes, edit boxes in their units and with value holders, items enabled
// together, check boxes that open sub-dialogs, and measures in edit boxes, on real host dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DialogProbe.h"
#include "DialogScript.h"
#include "FXDialogFunctions.h"
#include "FinPIDialog.h"
#include "FinPIException.h"
#include "FrameworkDialogs.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using namespace dialogscript;
using Triggers = std::vector<std::string>;

// The alert dialog's item 4 is a check box; the address dialog's item 3 an edit item.
constexpr long kEdit = DialogProbe::kEditItem;
// Names both the alert dialog's own check box and the one SetUp appends to the address dialog.
constexpr long kCheck = 4;

// The address dialog with a check box appended as item 4: an edit box and its check box.
class EditBoxTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        NewDocument();
        // onSize runs while the window opens, so the appended check box exists before any test
        // code sees the dialog. The edit-holder tests chain onto this lambda.
        m_probe.onSize = [](OpaqueWindowPtr* dlg) {
            platform::ItemSpec check;
            check.kind = platform::ItemKind::CheckBox;
            check.rect = {20, 90, 200, 108};
            // Assigning the literal itself trips a false GCC 12 warning at -O2.
            check.text = std::u16string(u"Use it");
            check.maximum = 1;
            platform::windows::appendItems(dlg, {check});
        };
    }

    void Type(long item, const char16_t* text) { FX_SetDlgString_UTF16(Dialog(), item, text, 0x11000000); }
    // The appended check box's current value, read from the dialog rather than from the probe.
    fourbyte CheckValue() { return FX_GetDlgCntlVal(Dialog(), kCheck, 0, 0, 0x11000000); }
    OpaqueWindowPtr* Dialog() { return m_probe.DialogHandle(); }

    // Members are built before SetUp runs, so the probe exists when SetUp installs its onSize
    // hook.
    DialogProbe m_probe{m_owner, kAddressDialog};
};

// held is the holder before the call, typed is the edit text and force is the last argument.
// changed, heldAfter and checked are the expected return value, holder and check-box value.
struct UpdateCase {
    const char* label;
    long held;
    const char16_t* typed;
    short force;
    tbool changed;
    long heldAfter;
    fourbyte checked;
};

class EditBoxUpdateTest : public EditBoxTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(EditBoxUpdateTest, TicksTheCheckBoxWhenTheValueChanged) {
    const UpdateCase& c = GetParam();
    ModelessWindow window(m_probe);
    // The holder is set after the window opens, so only CheckAndUpdateEditBox moves it.
    m_probe.holder = c.held;
    Type(kEdit, c.typed);
    EXPECT_EQ(m_probe.CheckAndUpdateEditBox(Dialog(), kEdit, kCheck, c.force), c.changed);
    EXPECT_EQ(m_probe.holder, c.heldAfter);
    EXPECT_EQ(CheckValue(), c.checked);
}

// Going from 12 to 24 updates the holder and ticks the box. A typed 0 still reaches the holder but
// counts as changed only when forced. 24.6 is held as 25.
INSTANTIATE_TEST_SUITE_P(Updates, EditBoxUpdateTest,
                         ::testing::Values(UpdateCase{"Unchanged", 12, u"12", 0, 0, 12, 0},
                                           UpdateCase{"Changed", 12, u"24", 0, 1, 24, 1},
                                           UpdateCase{"ChangedToZero", 12, u"0", 0, 0, 0, 0},
                                           UpdateCase{"ChangedToZeroForced", 12, u"0", 1, 1, 0, 1},
                                           UpdateCase{"RoundedToAWholeNumber", 12, u"24.6", 0, 1, 25, 1}),
                         CaseLabel);

// Item 2 has no holder, so even a forced call returns 0 and leaves the box clear.
TEST_F(EditBoxTest, AnEditBoxWithoutHolderNeverCountsAsChanged) {
    ModelessWindow window(m_probe);
    Type(2, u"24");
    EXPECT_EQ(m_probe.CheckAndUpdateEditBox(Dialog(), 2, kCheck, 1), 0);
    EXPECT_EQ(CheckValue(), 0);
}

TEST_F(EditBoxTest, ANewValueIsShownHeldAndTicked) {
    ModelessWindow window(m_probe);
    // Makes item 1 the command item first, so the test can see SetNewEditBoxVal switch to the edit
    // box and then restore item 1.
    FXSim_Deliver(Dialog(), FX_MSG_COMMAND, 1, 0);
    m_probe.SetNewEditBoxVal(Dialog(), kEdit, 36, kCheck);
    char text[16] = {};
    FX_GetDlgString(Dialog(), kEdit, text, sizeof text, 0x11000000);
    EXPECT_STREQ(text, "36");
    EXPECT_EQ(m_probe.holder, 36);
    EXPECT_EQ(CheckValue(), 1);
    // The holder was asked while the edit box was the command item; the command item came back after.
    EXPECT_EQ(m_probe.commandItemsSeen, (std::vector<long>{kEdit}));
    EXPECT_EQ(m_probe.CommandItem(), 1);
}

TEST_F(EditBoxTest, TabbingToAnEditBoxFocusesItAndSelectsItsText) {
    ModelessWindow window(m_probe);
    Type(kEdit, u"1234");
    m_probe.TabToEditBoxForCheckBox(Dialog(), kEdit);
    EXPECT_EQ(platform::windows::focus(Dialog()), kEdit);
    // A selection from 0 to 4 of the text 1234 covers the whole text.
    EXPECT_EQ(platform::windows::textSelection(Dialog(), kEdit), std::make_pair(0, 4));
}

TEST_F(EditBoxTest, TabbingToTheEditBoxBeingHandledLeavesTheFocus) {
    ModelessWindow window(m_probe);
    // The edit box becomes the command item, so the tab call below treats it as the box being
    // handled and leaves the focus alone.
    FXSim_Deliver(Dialog(), FX_MSG_COMMAND, kEdit, 0);
    const int focused = platform::windows::focus(Dialog());
    m_probe.TabToEditBoxForCheckBox(Dialog(), kEdit);
    EXPECT_EQ(platform::windows::focus(Dialog()), focused);
}

struct TriggerCase {
    const char* label;
    long value;
    short force;
    Triggers triggers;
};

class CheckBoxTriggerTest : public EditBoxTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(CheckBoxTriggerTest, FiresForATickOrWhenForced) {
    ModelessWindow window(m_probe);
    m_probe.SetNewCheckBoxVal(Dialog(), kCheck, GetParam().value, GetParam().force);
    EXPECT_EQ(CheckValue(), GetParam().value);
    EXPECT_EQ(m_probe.triggers, GetParam().triggers);
}

// A tick fires the trigger. Clearing without force changes the value but fires nothing; a forced
// clear fires with 0.
INSTANTIATE_TEST_SUITE_P(Triggers, CheckBoxTriggerTest,
                         ::testing::Values(TriggerCase{"Tick", 1, 0, {"4=1"}}, TriggerCase{"Clear", 0, 0, {}},
                                           TriggerCase{"ClearForced", 0, 1, {"4=0"}}),
                         CaseLabel);

// before is the box's value before the click. action and item are the queued answer on the
// sub-dialog, and canBeChecked is the probe's switch for refusing. after and triggers are what is
// expected afterwards.
struct LauncherCase {
    const char* label;
    fourbyte before;
    FXSimActionKind action;  // on the sub-dialog
    fourbyte item;
    tbool canBeChecked;
    fourbyte after;
    Triggers triggers;
};

class CheckBoxLauncherTest : public DialogTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(CheckBoxLauncherTest, KeepsTheBoxTickedOnlyWhenTheSubDialogAccepted) {
    const LauncherCase& c = GetParam();
    DialogProbe window(m_owner, kAlertDialog);
    window.canBeChecked = c.canBeChecked;
    // A new sub-dialog is made for each launch; AcceptOrCancel makes item 1 accept and item 2
    // cancel.
    window.makeSubDialog = [this]() -> FinPIDialog* {
        auto* sub = new DialogProbe(m_owner, kAddressDialog);
        sub->onCommand = [sub](OpaqueWindowPtr* dlg, long item) { AcceptOrCancel(*sub, dlg, item); };
        return sub;
    };
    // Every command on the window launches the sub-dialog with the value 1.
    window.onCommand = [&](OpaqueWindowPtr* dlg, long item) { window.OnCheckBoxDlgLauncher(dlg, item, 1); };
    ModelessWindow shown(window);
    FX_SetDlgCntlVal(shown.Handle(), kCheck, 0, c.before, 0x11000000);

    // The sub-dialog's answer is queued before the click that opens it.
    Queue(c.action, kAddressDialog, c.item);
    FXSim_Deliver(shown.Handle(), FX_MSG_COMMAND, kCheck, 0);
    EXPECT_EQ(FX_GetDlgCntlVal(shown.Handle(), kCheck, 0, 0, 0x11000000), c.after);
    EXPECT_EQ(window.triggers, c.triggers);
    // Whatever the sub-dialog answered, only the window itself is still open.
    EXPECT_EQ(FXSim_OpenDialogCount(), 1u);
}

// Accepted ticks the box and fires the trigger. Refusal through canBeChecked leaves it clear.
// Cancelling keeps whatever value the box had, 0 or 1, and the close box leaves it clear, all
// without triggers.
INSTANTIATE_TEST_SUITE_P(Launches, CheckBoxLauncherTest,
                         ::testing::Values(LauncherCase{"Accepted", 0, FXSIM_CLICK, 1, 1, 1, {"4=1"}},
                                           LauncherCase{"AcceptedButRefused", 0, FXSIM_CLICK, 1, 0, 0, {}},
                                           LauncherCase{"Cancelled", 0, FXSIM_CLICK, 2, 1, 0, {}},
                                           LauncherCase{"CancelledWhileTicked", 1, FXSIM_CLICK, 2, 1, 1, {}},
                                           LauncherCase{
                                               "ClosedWithTheCloseBox", 0, FXSIM_CLOSE_BOX, 0, 1, 0, {}}),
                         CaseLabel);

TEST_F(DialogTest, ALauncherUntickedClearsTheBoxWithoutTrigger) {
    DialogProbe window(m_owner, kAlertDialog);
    ModelessWindow shown(window);
    FX_SetDlgCntlVal(shown.Handle(), kCheck, 0, 1, 0x11000000);
    // With 0 the launcher clears the box and fires no trigger.
    window.OnCheckBoxDlgLauncher(shown.Handle(), kCheck, 0);
    EXPECT_EQ(FX_GetDlgCntlVal(shown.Handle(), kCheck, 0, 0, 0x11000000), 0);
    EXPECT_TRUE(window.triggers.empty());
}

TEST_F(DialogTest, ALauncherWithoutSubDialogShowsThePendingError) {
    DialogProbe window(m_owner, kAlertDialog);
    window.makeSubDialog = []() -> FinPIDialog* {
        Raise(FinPIAppError("Probe::CheckBoxDialog", "No memory for the dialog."));
        return nullptr;
    };
    ModelessWindow shown(window);
    // The alert's answer is queued before the launcher raises the error.
    AnswerAlert(1);
    window.OnCheckBoxDlgLauncher(shown.Handle(), kCheck, 1);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"0 Probe::CheckBoxDialog: No memory for the dialog."}));
    // Once shown, the error is no longer pending, and the box stays clear.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    EXPECT_EQ(FX_GetDlgCntlVal(shown.Handle(), kCheck, 0, 0, 0x11000000), 0);
}

struct MeasureCase {
    const char* label;
    const char16_t* typed;
    long measure;
};

class EditBoxMeasureTest : public EditBoxTest, public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(EditBoxMeasureTest, ReadsTheMeasureTheTextDescribes) {
    ModelessWindow window(m_probe);
    Type(kEdit, GetParam().typed);
    EXPECT_EQ(m_probe.GetEditBoxMeas(Dialog(), kEdit), GetParam().measure);
}

// Leading blanks and a # before the number are skipped. Text without a number reads as 0.
INSTANTIATE_TEST_SUITE_P(Measures, EditBoxMeasureTest,
                         ::testing::Values(MeasureCase{"Number", u"5", 5},
                                           MeasureCase{"HashAndBlanks", u" #7 ", 7},
                                           MeasureCase{"NoNumber", u"x", 0}),
                         CaseLabel);

TEST_F(EditBoxTest, AMeasureIsWrittenAsItsDescription) {
    ModelessWindow window(m_probe);
    m_probe.SetEditBoxMeas(Dialog(), kEdit, 6);
    char text[16] = {};
    FX_GetDlgString(Dialog(), kEdit, text, sizeof text, 0x11000000);
    EXPECT_STREQ(text, "6");
    EXPECT_EQ(m_probe.GetEditBoxMeas(Dialog(), kEdit), 6);
}

// Edit boxes in their units: a length in EVPU or EFIX shown in the document's unit, or a plain number.
using Unit = FinPIDialog::EditUnit;

struct UnitCase {
    const char* label;
    Unit unit;
    twobyte documentUnit;  // 1 EVPU, 2 inches
    long value;
    const char* shown;
    long readBack;
};

class EditBoxUnitTest : public EditBoxTest, public ::testing::WithParamInterface<UnitCase> {
protected:
    std::string Shown() {
        char text[32] = {};
        FX_GetDlgString(Dialog(), kEdit, text, sizeof text, 0x11000000);
        return text;
    }
};

TEST_P(EditBoxUnitTest, ShowsAndReadsTheValueInItsUnit) {
    const UnitCase& c = GetParam();
    // The unit is set before the window opens, so ShowEditBox formats in that unit.
    SetUnits(c.documentUnit);
    ModelessWindow window(m_probe);
    FinPIDialog::ShowEditBox(Dialog(), kEdit, c.value, c.unit);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(FinPIDialog::ReadEditBox(Dialog(), kEdit, c.unit), c.readBack);
}

// 144 EVPU shows as 0.5 inches, so an inch is 288 EVPU. 192 EFIX shows as 3 EVPU, so an EVPU is 64
// EFIX. 18432 EFIX is 288 EVPU, one inch, and -32 EFIX is -0.5 EVPU. kNumber ignores the document
// unit.
INSTANTIATE_TEST_SUITE_P(Units, EditBoxUnitTest,
                         ::testing::Values(UnitCase{"Evpu", Unit::kEvpu, 1, 36, "36", 36},
                                           UnitCase{"EvpuInInches", Unit::kEvpu, 2, 144, "0.5", 144},
                                           UnitCase{"Efix", Unit::kEfix, 1, 192, "3", 192},
                                           UnitCase{"EfixInInches", Unit::kEfix, 2, 18432, "1", 18432},
                                           UnitCase{"EfixBelowOneEvpu", Unit::kEfix, 1, -32, "-0.5", -32},
                                           UnitCase{"Number", Unit::kNumber, 2, 45, "45", 45}),
                         CaseLabel);

// Appends 32 more edit boxes below the check box, as items 5 to 36, so the holder list can grow
// well past one entry.
class EditBoxHoldersTest : public EditBoxUnitTest {
protected:
    static constexpr long kFirstMore = 5;
    static constexpr long kMore = 32;

    void SetUp() override {
        EditBoxUnitTest::SetUp();
        // Copying the base hook keeps the check box as item 4, so the new boxes start at 5.
        const auto appendCheckBox = m_probe.onSize;
        m_probe.onSize = [appendCheckBox](OpaqueWindowPtr* dlg) {
            appendCheckBox(dlg);
            std::vector<platform::ItemSpec> edits(kMore);
            for (std::size_t k = 0; k < edits.size(); ++k) {
                edits[k].kind = platform::ItemKind::EditText;
                edits[k].rect = {20, static_cast<std::int32_t>(120 + 20 * k), 100,
                                 static_cast<std::int32_t>(136 + 20 * k)};
            }
            platform::windows::appendItems(dlg, edits);
        };
    }

    // This name becomes the function name of the error parked for an item without a holder.
    FinPIDialog::EditBoxHolders m_holders{"Probe::EditBoxValueHolder"};
};

TEST_F(EditBoxHoldersTest, AHolderTakesTheBoxesValueAndStaysWhereItIs) {
    ModelessWindow window(m_probe);
    Type(kEdit, u"3");
    // A 3 typed in EVPU and held as EFIX becomes 192, which is 3 × 64.
    m_holders.Hold(Dialog(), {kEdit, Unit::kEfix});
    long* holder = m_holders.Holder(kEdit);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(*holder, 192);
    Type(kEdit, u"-1");
    // Holding the same item again keeps the holder's address and overwrites its value, now -1 read
    // as EVPU.
    m_holders.Hold(Dialog(), {kEdit, Unit::kEvpu});
    EXPECT_EQ(m_holders.Holder(kEdit), holder);
    EXPECT_EQ(*holder, -1);
    // Items 5 to 36, edit boxes appended at opening, are taken after it.
    for (long item = kFirstMore; item < kFirstMore + kMore; ++item) {
        Type(item, u"5");
        m_holders.Hold(Dialog(), {item, Unit::kNumber});
    }
    // Adding 32 holders later must not move the first one, so a pointer handed out earlier still
    // points at it.
    EXPECT_EQ(m_holders.Holder(kEdit), holder);
    EXPECT_EQ(*holder, -1);
    EXPECT_EQ(*m_holders.Holder(kFirstMore + kMore - 1), 5);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(EditBoxHoldersTest, ABoxIsReadInItsUnitAndAnyOtherItemInEvpu) {
    ModelessWindow window(m_probe);
    Type(kEdit, u"2");
    Type(2, u"2");
    m_holders.Hold(Dialog(), {kEdit, Unit::kEfix});
    // A 2 read in EVPU and held as EFIX gives 128. Item 2 has no holder, so it is read as plain
    // EVPU.
    EXPECT_EQ(m_holders.Read(Dialog(), kEdit), 128);
    EXPECT_EQ(m_holders.Read(Dialog(), 2), 2);
}

TEST_F(EditBoxHoldersTest, AnItemWithoutHolderParksTheOwnersError) {
    ModelessWindow window(m_probe);
    m_holders.Hold(Dialog(), {kEdit, Unit::kEvpu});
    // Asking for an item without a holder returns null and parks an error under the list's name.
    // Discard below clears it so later Peek checks see none.
    EXPECT_EQ(m_holders.Holder(2), nullptr);
    const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error->FunctionName(), "Probe::EditBoxValueHolder");
    EXPECT_STREQ(error->Text(), "The input cmdID is not an edit box.");
    FinPIPendingError::Discard();
}

TEST_F(EditBoxHoldersTest, AfterTheUnitChangedEveryBoxShowsItsHeldValueAgain) {
    ModelessWindow window(m_probe);
    Type(kEdit, u"3.3");
    Type(2, u"144");
    // 3.3 EVPU is held as 211 EFIX, since 3.3 × 64 = 211.2. Shown again in EVPU, 211 / 64 =
    // 3.296875 appears as 3.2969.
    m_holders.Hold(Dialog(), {kEdit, Unit::kEfix});
    m_holders.Hold(Dialog(), {2, Unit::kEvpu});
    SetUnits(2);
    m_holders.ShowAll(Dialog());
    EXPECT_EQ(Shown(), "0.0114");  // 211 EFIX, too small to read back exactly in inches
    EXPECT_EQ(m_holders.Read(Dialog(), 2), 144);
    SetUnits(1);
    m_holders.ShowAll(Dialog());
    EXPECT_EQ(Shown(), "3.2969");
    // Reading back gives 211, so the held value survived both redisplays unchanged.
    EXPECT_EQ(m_holders.Read(Dialog(), kEdit), 211);
    EXPECT_EQ(*m_holders.Holder(kEdit), 211);
}

struct EnableCase {
    const char* label;
    fourbyte ticked;
    // ticked is the check box value; enabled is the expected state of items 1 to 3.
    std::vector<bool> enabled;  // items 1 to 3
};

class EnableItemsTest : public EditBoxTest, public ::testing::WithParamInterface<EnableCase> {
protected:
    std::vector<bool> Enabled() {
        std::vector<bool> enabled;
        for (int item = 1; item <= 3; ++item) {
            enabled.push_back(platform::windows::isItemEnabled(Dialog(), item));
        }
        return enabled;
    }
};

TEST_P(EnableItemsTest, ARangeFollowsTheCheckBox) {
    ModelessWindow window(m_probe);
    // Items 1 to 3 start in the state opposite to what the check box will ask, so any change
    // shows. Item 1, outside the range 2 to 3, keeps that starting state.
    FinPIDialog::EnableItems(Dialog(), 1, 3, GetParam().ticked == 0);
    FX_SetDlgCntlVal(Dialog(), kCheck, 0, GetParam().ticked, 0x11000000);
    // The call returns whether the box is ticked.
    EXPECT_EQ(FinPIDialog::EnableItemsByCheckBox(Dialog(), kCheck, 2, 3), GetParam().ticked != 0);
    EXPECT_EQ(Enabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Checks, EnableItemsTest,
                         ::testing::Values(EnableCase{"Ticked", 1, {false, true, true}},
                                           EnableCase{"Clear", 0, {true, false, false}}),
                         CaseLabel);

TEST_F(EnableItemsTest, AListOfItemsIsEnabledOrDisabledTogether) {
    ModelessWindow window(m_probe);
    // Only the listed items change, and item 2 is never touched.
    FinPIDialog::EnableItems(Dialog(), {1, 3}, false);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, false}));
    FinPIDialog::EnableItems(Dialog(), {3}, true);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true, true}));
}

}  // namespace
