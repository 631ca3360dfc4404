/*
 * Tests how queued FXSim actions are played on the open test dialogs. Each kind becomes one window
 * message whose parameters the journal shows, actions no user could perform are refused with a
 * report, and Set clicks a check box or radio button only when it shows another state. It also
 * covers what a modal loop reports when the front action is missing or belongs elsewhere, where a
 * run stops, what the queue refuses, and how alert answers share the one queue with the other
 * actions.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <ostream>

#include "CaseNames.h"
#include "DialogTestFixture.h"
#include "FXFunctions.h"
#include "platform/Failures.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using ScriptedActionsTest = DialogTest;

// Each action played on an open modeless dialog, the message it gives and what it changed.
struct PlayedCase {
    const char* name;
    FXSimAction action;
    const char* message;
    int item;  // item whose state the action changed (0: none)
    // The item's expected text and value, checked only when item is not 0.
    const char16_t* text;
    fourbyte value;
};

class PlayedActionTest : public DialogTest, public ::testing::WithParamInterface<PlayedCase> {};

TEST_P(PlayedActionTest, BecomesTheMessageOfTheWindowSystem) {
    const PlayedCase& c = GetParam();
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* window = options.Run(0);
    Queue(c.action);
    // The run reports the one action it played.
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u);
    ASSERT_GE(journal.size(), 3u);
    // journal[0] and journal[1] are the init and paint from Run, so the action's message is the
    // third line.
    EXPECT_EQ(journal[2], c.message);
    // Closing actions destroy the window, so the item is read only while the window still exists.
    if (c.item != 0 && platform::windows::exists(window)) {
        EXPECT_EQ(platform::windows::itemText(window, c.item), c.text);
        EXPECT_EQ(platform::windows::controlValue(window, c.item), c.value);
    }
}

// Worked values: a click code of 3 arrives as lParam 196608 = 3 × 65536. ClickAt puts the
// modifiers 0x0200 = 512 in wParam and v × 65536 + h in lParam, so 20 × 65536 + 10 = 1310730, and
// h = -5 becomes the low half 65531, giving 3 × 65536 + 65531 = 262139. Choosing entry 3 sets
// pop-up 5 to 3. Clicking check box 3 leaves it at 0, since nothing here reacts to the click.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PlayedActionTest,
    ::testing::Values(
        PlayedCase{"Click", Click(kOptionsDialog, 3), "20003 command 3 0", 3, u"All documents", 0},
        PlayedCase{"ClickWithCode", Click(kOptionsDialog, 1, 3), "20003 command 1 196608", 0, u"", 0},
        PlayedCase{"Type", Type(kOptionsDialog, 4, "1.5 \xC3\xBC"), "20003 command 4 0", 4, u"1.5 \u00FC", 0},
        PlayedCase{"Choose", Choose(kOptionsDialog, 5, 3), "20003 command 5 0", 5, u"Size", 3},
        PlayedCase{"ClickAt", ClickAt(kOptionsDialog, 10, 20, 0x0200), "20003 click 512 1310730", 0, u"", 0},
        PlayedCase{"ClickAtNegative", ClickAt(kOptionsDialog, -5, 3, 0), "20003 click 0 262139", 0, u"", 0},
        PlayedCase{"Key", Simple(FXSIM_KEY, kOptionsDialog, 'x'), "20003 char 120 0", 0, u"", 0},
        PlayedCase{"CloseBox", Simple(FXSIM_CLOSE_BOX, kOptionsDialog), "20003 syscommand 61536 0", 0, u"",
                   0},
        PlayedCase{"CloseRequest", Simple(FXSIM_CLOSE_REQUEST, kOptionsDialog), "20003 close", 0, u"", 0},
        PlayedCase{"Activate", Simple(FXSIM_ACTIVATE, kOptionsDialog), "20003 activate", 0, u"", 0},
        PlayedCase{"Paint", Simple(FXSIM_PAINT, kOptionsDialog), "20003 paint", 0, u"", 0}),
    CaseLabel);

TEST_F(ScriptedActionsTest, ClosingActionsEndTheModelessDialog) {
    TestDialog options(kOptionsDialog, journal);
    options.Run(0);
    Queue(Simple(FXSIM_CLOSE_BOX, kOptionsDialog));
    FXSim_RunQueuedActions();
    // The close box arrives as a system command with wParam 61536, which the callback counts as
    // closing, so destroy follows and no dialog stays open.
    EXPECT_THAT(journal,
                ElementsAre("20003 init", "20003 paint", "20003 syscommand 61536 0", "20003 destroy"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

// Actions no user could perform are reported and send nothing.
struct UnreachableCase {
    const char* name;
    FXSimAction action;
    const char* reason;
};

class UnreachableActionTest : public DialogTest, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(UnreachableActionTest, IsReportedAndSendsNothing) {
    failures.expect();
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* window = options.Run(0);
    Queue(GetParam().action);
    // The run returns 1 even though the action sent nothing.
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u);
    // Only Run's init and paint are there: the refused action sent no message.
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint"));
    EXPECT_THAT(failures.reports(), ElementsAre(HasSubstr(GetParam().reason)));
    // Edit 4 keeps its starting text "12" and pop-up 5 its starting value 1, so no refused Type or
    // Choose changed anything.
    EXPECT_EQ(platform::windows::itemText(window, 4), u"12");
    EXPECT_EQ(platform::windows::controlValue(window, 5), 1);
}

// Each case breaks one rule: a missing, hidden or disabled item, an action of the wrong kind for
// the item, an entry beyond pop-up 5's three, text that is not UTF-8, or a Set value other than 0
// or 1.
INSTANTIATE_TEST_SUITE_P(
    Items, UnreachableActionTest,
    ::testing::Values(
        UnreachableCase{"MissingItem", Click(kOptionsDialog, 99), "there is no item 99"},
        UnreachableCase{"HiddenItem", Click(kOptionsDialog, 6), "item 6 is hidden"},
        UnreachableCase{"DisabledItem", Click(kOptionsDialog, 7), "item 7 is disabled"},
        UnreachableCase{"TypeIntoButton", Type(kOptionsDialog, 1, "x"), "item 1 is not an edit item"},
        UnreachableCase{"ChooseOnCheckBox", Choose(kOptionsDialog, 3, 1), "item 3 is not a pop-up"},
        UnreachableCase{"ChooseMissingEntry", Choose(kOptionsDialog, 5, 4), "pop-up 5 has no entry 4"},
        UnreachableCase{"TypeInvalidText", Type(kOptionsDialog, 4, "\xFF"), "not UTF-8"},
        UnreachableCase{"SetPopUp", Set(kOptionsDialog, 5, 1), "item 5 is not a check box or radio button"},
        UnreachableCase{"SetDisabledRadioButton", Set(kOptionsDialog, 7, 1), "item 7 is disabled"},
        UnreachableCase{"SetBeyondOnAndOff", Set(kOptionsDialog, 3, 2), "set on (1) or off (0), not to 2"}),
    CaseLabel);

TEST_F(ScriptedActionsTest, DisabledPopUpEntryCannotBeChosen) {
    failures.expect();
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* window = options.Run(0);
    // Entry 2 is disabled after the dialog opens, so the refusal comes from the entry and not from
    // the item.
    platform::windows::enablePopupEntry(window, 5, 2, false);
    Queue(Choose(kOptionsDialog, 5, 2));
    FXSim_RunQueuedActions();
    EXPECT_EQ(platform::windows::controlValue(window, 5), 1);
    EXPECT_THAT(failures.reports(), ElementsAre(HasSubstr("entry 2 of pop-up 5 is disabled")));
}

// Setting a check box or radio button clicks it only when it shows another state; the dialog's handling of
// the click changes it, here as the framework's dialogs do: a check box toggles, a radio button is chosen.
struct SetCase {
    const char* name;
    int item;  // 3 a check box, 7 a radio button
    fourbyte shown;
    fourbyte wanted;
    bool clicked;
};

class SetActionTest : public DialogTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetActionTest, ClicksOnlyWhenTheControlShowsAnotherState) {
    const SetCase& c = GetParam();
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* window = options.Run(0);
    // Radio button 7 is disabled in the resource file; it is enabled here so that Set can reach
    // it.
    platform::windows::setItemEnabled(window, 7, true);
    // The state the control shows before the Set action is played.
    platform::windows::setControlValue(window, c.item, c.shown);
    // For item 7 the value always becomes 1; for item 3 it becomes 1 only if it was 0, and 0
    // otherwise.
    options.react = [](const Message& m) {
        if (m.message == FX_MSG_COMMAND) {
            const int item = m.wParam;
            const bool chosen = item == 7 || platform::windows::controlValue(m.dialog, item) == 0;
            platform::windows::setControlValue(m.dialog, item, chosen ? 1 : 0);
        }
    };
    Queue(Set(kOptionsDialog, c.item, c.wanted));
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u);
    Journal expected{"20003 init", "20003 paint"};
    if (c.clicked) {
        expected.push_back("20003 command " + std::to_string(c.item) + " 0");
    }
    EXPECT_EQ(journal, expected);
    // Whether or not a click was sent, the control ends in the wanted state: for example,
    // CheckBoxUnticked shows 1, is clicked, and react turns it to 0.
    EXPECT_EQ(platform::windows::controlValue(window, c.item), c.wanted);
}

INSTANTIATE_TEST_SUITE_P(States, SetActionTest,
                         ::testing::Values(SetCase{"CheckBoxTicked", 3, 0, 1, true},
                                           SetCase{"CheckBoxAlreadyTicked", 3, 1, 1, false},
                                           SetCase{"CheckBoxUnticked", 3, 1, 0, true},
                                           SetCase{"CheckBoxAlreadyUnticked", 3, 0, 0, false},
                                           SetCase{"RadioButtonChosen", 7, 0, 1, true},
                                           SetCase{"RadioButtonAlreadyChosen", 7, 1, 1, false}),
                         CaseLabel);

TEST_F(ScriptedActionsTest, RadioButtonCannotBeSetOff) {
    failures.expect();
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* window = options.Run(0);
    platform::windows::setItemEnabled(window, 7, true);
    platform::windows::setControlValue(window, 7, 1);
    // Radio button 7 is enabled and on. Setting it off is refused, so no command is sent and its
    // value stays 1.
    Queue(Set(kOptionsDialog, 7, 0));
    FXSim_RunQueuedActions();
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint"));
    EXPECT_EQ(platform::windows::controlValue(window, 7), 1);
    EXPECT_THAT(
        failures.reports(),
        ElementsAre("cannot play set 20003 item 7 off: radio button 7 is turned off by choosing another"));
}

// What a modal dialog's loop reports when it cannot go on; the dialog is then asked to close.
struct LoopFailureCase {
    const char* name;
    std::vector<FXSimAction> queued;
    const char* report;
    size_t left;  // actions still queued afterwards
};

class ModalLoopFailureTest : public DialogTest, public ::testing::WithParamInterface<LoopFailureCase> {};

TEST_P(ModalLoopFailureTest, IsReportedAndTheDialogClosed) {
    failures.expect();
    TestDialog options(kOptionsDialog, journal);
    for (const FXSimAction& action : GetParam().queued) {
        Queue(action);
    }
    // The loop reports the first problem and asks the dialog to close, which the callback does
    // because endsOnClose is left set.
    options.Run(FX_DIALOG_MODAL);
    EXPECT_THAT(failures.reports(), ElementsAre(GetParam().report));
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint", "20003 close", "20003 destroy"));
    // An action for another dialog, or an alert answer, stays queued, so left is 1 for those cases
    // and 0 when the queue started empty.
    EXPECT_EQ(FXSim_PendingActions(), GetParam().left);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

// The report names the waiting dialog and describes the front action, for example "set 20001 item
// 4 on" for Set(kAlertDialog, 4, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalLoopFailureTest,
    ::testing::Values(
        LoopFailureCase{"NoActionLeft", {}, "dialog 20003 open, no scripted action left", 0},
        LoopFailureCase{"OtherDialogInFront",
                        {Click(kAlertDialog, 1)},
                        "dialog 20003 waits for an action, but the next action is for dialog 20001 "
                        "(click 20001 item 1)",
                        1},
        LoopFailureCase{"SetForOtherDialogInFront",
                        {Set(kAlertDialog, 4, 1)},
                        "dialog 20003 waits for an action, but the next action is for dialog 20001 "
                        "(set 20001 item 4 on)",
                        1},
        LoopFailureCase{"AlertAnswerInFront",
                        {Simple(FXSIM_ALERT_ANSWER, 0, 1)},
                        "dialog 20003 waits for an action, but the next action is alert answer 1",
                        1}),
    CaseLabel);

TEST_F(ScriptedActionsTest, DialogThatIgnoresCloseIsEndedByTheEngine) {
    failures.expect();
    TestDialog options(kOptionsDialog, journal);
    // With endsOnClose cleared the callback ignores the close request. The loop then reports a
    // second time and ends the dialog itself, so destroy is still journaled.
    options.endsOnClose = false;
    options.Run(FX_DIALOG_MODAL);
    EXPECT_THAT(failures.reports(),
                ElementsAre("dialog 20003 open, no scripted action left",
                            "dialog 20003 did not end when asked to close; the engine ended it"));
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint", "20003 close", "20003 destroy"));
}

TEST_F(ScriptedActionsTest, RunningStopsAtAnActionForADialogThatIsNotOpen) {
    failures.expect();
    TestDialog palette(kPaletteDialog, journal);
    palette.Run(0);
    Queue(Simple(FXSIM_PAINT, kPaletteDialog));
    Queue(Click(kOptionsDialog, 1));
    Queue(Simple(FXSIM_PAINT, kPaletteDialog));
    // The first paint is played; the click names dialog 20003, which is not open, so the run stops
    // there and returns 1, leaving the click and the second paint queued.
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u);
    EXPECT_THAT(failures.reports(),
                ElementsAre("FXSim_RunQueuedActions: nothing open for the front action click 20003 item 1"));
    EXPECT_EQ(FXSim_PendingActions(), 2u);
    // FXSim_ClearActions drops every queued action.
    FXSim_ClearActions();
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

TEST_F(ScriptedActionsTest, QueueRefusesUnknownKindsAndABackwardClock) {
    failures.expect();
    FXSimAction unknown = Simple(FXSIM_CLICK, kOptionsDialog);
    const int kind = 99;  // stored as a C caller would, outside the enumeration
    // memcpy stores 99 in kind without converting it to the enumeration type.
    std::memcpy(&unknown.kind, &kind, sizeof unknown.kind);
    Queue(unknown);
    // A negative advance would turn the clock back.
    Queue(Simple(FXSIM_ADVANCE_TIME, 0, -10));
    FXSim_QueueAction(nullptr);
    // None of the three calls queued anything, and each gave one report, in call order.
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    EXPECT_THAT(failures.reports(), ElementsAre(HasSubstr("unknown action kind 99"),
                                                HasSubstr("turn the clock back"), HasSubstr("no action")));
}

// Alert answers are actions of the same queue: each alert takes the front action.
TEST_F(ScriptedActionsTest, AlertAnswersTakeTheirTurnInTheOneQueue) {
    TestDialog options(kOptionsDialog, journal);
    twobyte answer = 0;
    options.react = [&](const Message& m) {
        if (m.message != FX_MSG_COMMAND) {
            return;
        }
        if (m.wParam == 3) {
            // The alert takes the front of the queue, which is answer 7, queued right after the
            // first click with the same type 4 and text that the alert uses.
            answer = FX_AlertMessage(nullptr, 4, 0, "Apply to all documents?", kDialogVersion);
        } else {
            FX_EndDialog(m.dialog, kDialogVersion);
        }
    };
    Queue(Click(kOptionsDialog, 3));
    FXSim_QueueAlertAnswer(7, 4, "Apply to all documents?");
    Queue(Click(kOptionsDialog, 1));
    // The alert answer counts among the three pending actions and also as the one pending alert
    // answer.
    EXPECT_EQ(FXSim_PendingActions(), 3u);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 1u);
    options.Run(FX_DIALOG_MODAL);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

TEST_F(ScriptedActionsTest, AlertAnswerQueuedAsAnActionAnswersAnyAlert) {
    // Queued through Simple, so its alert type is -1; the alert of type 1 below takes answer 2.
    Queue(Simple(FXSIM_ALERT_ANSWER, 0, 2));
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 1u);
    EXPECT_EQ(FX_AlertMessage(nullptr, 1, 0, "Continue?", kDialogVersion), 2);
}

TEST_F(ScriptedActionsTest, AlertWithAnotherActionInFrontIsReportedAndLeavesIt) {
    failures.expect();
    Queue(Click(kOptionsDialog, 1));
    // The front action is a click for 20003, not an answer, so the alert is reported and the click
    // stays queued.
    EXPECT_EQ(FX_AlertMessage(nullptr, 4, 0, "Replace?", kDialogVersion), 7);
    EXPECT_THAT(
        failures.reports(),
        ElementsAre(HasSubstr("the alert of type 4 \"Replace?\" waits for an answer, but the next action is "
                              "for dialog 20003 (click 20003 item 1)")));
    EXPECT_EQ(FXSim_PendingActions(), 1u);
}

// The platform's missing scripted answers (put-file replies) reach the same handler as the engine's.
TEST_F(ScriptedActionsTest, PlatformFailuresAreReportedThroughTheEnginesHandler) {
    failures.expect();
    platform::failures::report("put-file: no scripted reply");
    EXPECT_THAT(failures.reports(), ElementsAre("put-file: no scripted reply"));
}

}  // namespace
