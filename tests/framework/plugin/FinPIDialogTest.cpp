// The dialog base run by the host: messages reaching their handlers, commands before initialisation,
// timers during commands, the measurement unit followed by modeless windows, and window titles.
#include <gtest/gtest.h>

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
using Events = std::vector<std::string>;

// Dialogs of the framework's resource file.
// The alert dialog's resource title is empty, the about dialog's "About"; the address dialog's item 1 is a
// button.

struct MessageCase {
    // Names the case in the generated test name through CaseLabel.
    const char* label;
    ufourbyte message;
    fourbyte wParam;
    fourbyte lParam;
    // What the probe records for this one message, after the events from showing the window were
    // cleared; empty when no handler may see the message.
    Events events;
    // The value CallBack must return: 1 where a handler took the message, 0 where it is left to
    // the host.
    tbool result;
};

// DialogTest supplies the owning plug-in m_owner; the parameter picks one message.
class FinPIDialogMessageTest : public DialogTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(FinPIDialogMessageTest, ReachesItsHandler) {
    const MessageCase& c = GetParam();
    DialogProbe probe(m_owner, kAlertDialog);
    ModelessWindow window(probe);
    ASSERT_NE(window.Handle(), nullptr);
    // Showing a modeless window initialises and paints it, so these two events come before any
    // message is sent; they are cleared so that only the message's own events are compared.
    ASSERT_EQ(probe.events, (Events{"init", "paint"}));
    probe.events.clear();

    // CallBack is called directly, with the probe as the dialog object, rather than through the
    // host's delivery.
    EXPECT_EQ(FinPIDialog::CallBack(window.Handle(), c.message, c.wParam, c.lParam, &probe), c.result);
    EXPECT_EQ(probe.events, c.events);
    // None of these messages may end the dialog, so its handle stays set.
    EXPECT_NE(probe.DialogHandle(), nullptr) << "the dialog stays open";
}

// Worked values: CommandWithCode puts 5 in the high 16 bits of lParam, and the probe sees command
// 2 with code 5. CharacterLow16Bits sends 0x10041, and only its low 16 bits, 0x41 = 65, reach the
// handler. LeftButton passes wParam 512 and lParam 20 * 65536 + 30 = 1310750 unchanged. The last
// four record nothing and return 0.
INSTANTIATE_TEST_SUITE_P(
    Messages, FinPIDialogMessageTest,
    ::testing::Values(
        MessageCase{"Activate", FX_MSG_ACTIVATE, 0, 0, {"activate"}, 1},
        MessageCase{"CommandWithCode", FX_MSG_COMMAND, 2, 5 << 16, {"command 2 code 5"}, 1},
        MessageCase{"CharacterLow16Bits", FX_MSG_CHAR, 0x10041, 0, {"char 65"}, 1},
        MessageCase{"Paint", FX_MSG_PAINT, 0, 0, {"paint"}, 1},
        MessageCase{"LeftButton", FX_MSG_LBUTTONDOWN, 0x0200, (20 << 16) | 30, {"button 512 1310750"}, 1},
        MessageCase{"SetCursor", FX_MSG_SETCURSOR, 0, 0, {}, 0},
        MessageCase{"Platform", FX_MSG_PLATFORM, 0, 0, {}, 0}, MessageCase{"Unknown", 0x0400, 0, 0, {}, 0},
        MessageCase{"SystemCommandOtherThanClose", FX_MSG_SYSCOMMAND, 0xF020, 0, {}, 0}),
    CaseLabel);

struct CloseCase {
    const char* label;
    ufourbyte message;
    fourbyte wParam;
};

class FinPIDialogCloseTest : public DialogTest, public ::testing::WithParamInterface<CloseCase> {};

// Closing goes through the host's delivery, so the dialog's end and the destroy that follows are
// both handled before the checks.
TEST_P(FinPIDialogCloseTest, EndsTheDialogAndHandlesItsDestroy) {
    DialogProbe probe(m_owner, kAlertDialog);
    ModelessWindow window(probe);
    probe.events.clear();

    EXPECT_TRUE(FXSim_Deliver(window.Handle(), GetParam().message, GetParam().wParam, 0));
    // Only one close event is recorded, whichever way the close was asked for.
    EXPECT_EQ(probe.events, (Events{"close"}));
    // The host holds no open dialog and the probe has dropped its handle.
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(probe.DialogHandle(), nullptr);
}

// Both the close box, a system command carrying FX_SC_CLOSE, and a plain close request end the
// dialog.
INSTANTIATE_TEST_SUITE_P(Closes, FinPIDialogCloseTest,
                         ::testing::Values(CloseCase{"CloseBox", FX_MSG_SYSCOMMAND, FX_SC_CLOSE},
                                           CloseCase{"CloseRequest", FX_MSG_CLOSE, 0}),
                         CaseLabel);

TEST_F(DialogTest, CommandsBeforeASuccessfulInitialisationAreIgnored) {
    DialogProbe probe(m_owner, kAlertDialog);
    // Initialisation reports failure, so the dialog counts as not initialised from here on.
    probe.initResult = 0;
    ModelessWindow window(probe);
    probe.events.clear();

    // The direct call returns 0 for the command. Delivery through the host still returns true, but
    // neither path reaches the command handler.
    EXPECT_EQ(FinPIDialog::CallBack(window.Handle(), FX_MSG_COMMAND, 1, 0, &probe), 0);
    EXPECT_TRUE(FXSim_Deliver(window.Handle(), FX_MSG_COMMAND, 1, 0));
    EXPECT_TRUE(probe.events.empty());
    EXPECT_FALSE(probe.IsInitialised());
}

TEST_F(DialogTest, AModalDialogThatRefusedInitialisationStillCloses) {
    DialogProbe probe(m_owner, kAlertDialog);
    probe.initResult = 0;
    // The script is queued before Display because a modal display runs the dialog until it ends.
    // The click on item 1 is not handled as a command, and the close box then ends the dialog, so
    // only a close follows init and paint.
    Click(kAlertDialog, 1);
    CloseBox(kAlertDialog);
    probe.Display(nullptr, FinPIDialog::kModal);
    EXPECT_EQ(probe.events, (Events{"init", "paint", "close"}));
}

TEST_F(DialogTest, MessagesForAnotherWindowAreRefused) {
    DialogProbe probe(m_owner, kAlertDialog);
    DialogProbe other(m_owner, kAddressDialog);
    ModelessWindow window(probe);
    ModelessWindow otherWindow(other);
    probe.events.clear();

    // A handle other than the probe's own, and a null dialog object, are both refused with 0 and
    // nothing is recorded.
    EXPECT_EQ(FinPIDialog::CallBack(otherWindow.Handle(), FX_MSG_COMMAND, 1, 0, &probe), 0);
    EXPECT_EQ(FinPIDialog::CallBack(window.Handle(), FX_MSG_COMMAND, 1, 0, nullptr), 0);
    EXPECT_TRUE(probe.events.empty());
}

TEST_F(DialogTest, ATimerTickDuringACommandIsSwallowed) {
    DialogProbe window(m_owner, kAlertDialog);
    // The timer starts during initialisation, so it runs from the moment the window is shown; the
    // first timer gets ID 1.
    window.onInit = [&](OpaqueWindowPtr* dlg) { window.StartKeepAliveTimer(dlg); };
    DialogProbe sub(m_owner, kAddressDialog);
    // The modal sub-dialog ends through AcceptOrCancel when one of its items is clicked.
    sub.onCommand = [&](OpaqueWindowPtr* dlg, long item) { AcceptOrCancel(sub, dlg, item); };
    // The command opens a modal dialog, during which the clock moves on by two and a half periods.
    window.onCommand = [&](OpaqueWindowPtr*, long) {
        sub.Display(window.DialogHandle(), FinPIDialog::kModal);
    };
    ModelessWindow shown(window);
    EXPECT_EQ(window.TimerID(), 1);
    window.events.clear();

    // Both steps are queued first because they run inside the modal sub-dialog the command opens:
    // the clock moves 250 units, then item 1 of the address dialog ends it.
    AdvanceTime(250);
    Click(kAddressDialog, 1);
    FXSim_Deliver(shown.Handle(), FX_MSG_COMMAND, 3, 0);
    // The ticks that fell due during the command produced no keep alive, and none is made up
    // afterwards.
    EXPECT_EQ(window.events, (Events{"command 3 code 0"}));

    // One more period of 100 units after the command gives exactly one tick, so the timer kept
    // running.
    FXSim_AdvanceTime(100);
    EXPECT_EQ(window.events, (Events{"command 3 code 0", "keep alive"}));
}

TEST_F(DialogTest, ClosingStopsTheTimer) {
    DialogProbe probe(m_owner, kAlertDialog);
    probe.onInit = [&](OpaqueWindowPtr* dlg) { probe.StartKeepAliveTimer(dlg); };
    {
        ModelessWindow window(probe);
        // One period of 100 units gives one tick. Leaving the block destroys the window, which
        // closes the dialog.
        FXSim_AdvanceTime(100);
    }
    // Closing resets the timer ID to 0, and no tick arrives after the close event.
    EXPECT_EQ(probe.TimerID(), 0);
    EXPECT_EQ(probe.events, (Events{"init", "paint", "keep alive", "close"}));
}

struct UnitsCase {
    const char* label;
    // A bit mask for the display mode; kModal selects a modal display.
    short mode;
    Events events;
};

class FinPIDialogUnitsTest : public DialogTest, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(FinPIDialogUnitsTest, OnlyAModelessWindowFollowsTheMeasurementUnit) {
    NewDocument();
    SetUnits(1);
    DialogProbe probe(m_owner, kAlertDialog);
    // The unit changes while the dialog is initialising, after the new document's unit was set to
    // 1.
    probe.onInit = [&](OpaqueWindowPtr* dlg) {
        probe.StartKeepAliveTimer(dlg);
        SetUnits(2);
    };
    probe.onCommand = [&](OpaqueWindowPtr* dlg, long item) { AcceptOrCancel(probe, dlg, item); };
    // A modal display blocks, so its two clock steps of 100 units and the click that ends it are
    // scripted before Display. The modeless window is instead driven directly and closes when its
    // block ends.
    if (GetParam().mode & FinPIDialog::kModal) {
        AdvanceTime(100);
        AdvanceTime(100);
        Click(kAlertDialog, 1);
        probe.Display(nullptr, GetParam().mode);
    } else {
        ModelessWindow window(probe);
        FXSim_AdvanceTime(200);
    }
    // The first two events, init and paint, are the same in both modes and are dropped before
    // comparing.
    probe.events.erase(probe.events.begin(), probe.events.begin() + 2);
    EXPECT_EQ(probe.events, GetParam().events);
}

// Only the modeless window records the unit change; the modal one records its ending command 1
// instead. Both get two keep alive ticks.
INSTANTIATE_TEST_SUITE_P(
    Modes, FinPIDialogUnitsTest,
    ::testing::Values(
        UnitsCase{"Modeless", 0, {"units", "keep alive", "keep alive", "close"}},
        UnitsCase{"Modal", FinPIDialog::kModal, {"keep alive", "keep alive", "command 1 code 0", "close"}}),
    CaseLabel);

// A text of n units "abc...".
std::u16string Text(std::size_t n) {
    std::u16string text;
    for (std::size_t i = 0; i < n; ++i) {
        // Letters start again after z, so Text(28) is "abcdefghijklmnopqrstuvwxyzab".
        text.push_back(static_cast<char16_t>(u'a' + i % 26));
    }
    return text;
}

struct TitleCase {
    const char* label;
    short dialog;
    std::u16string title;   // "-" for none
    std::u16string suffix;  // "-" for none
    std::u16string shown;
};

class FinPIDialogTitleTest : public DialogTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(FinPIDialogTitleTest, IsTheTitleOrTheResourcesWithTheSuffix) {
    const TitleCase& c = GetParam();
    // Maps the "-" marker to a null pointer, so a case can pass no title or no suffix at all.
    const auto given = [](const std::u16string& text) { return text == u"-" ? nullptr : text.c_str(); };
    DialogProbe probe(m_owner, c.dialog, given(c.title), given(c.suffix));
    ModelessWindow window(probe);
    EXPECT_EQ(platform::windows::title(window.Handle()), c.shown);
}

// The suffix follows a space, so an empty resource title gives " 4.04". The shown title is cut at
// 255 units: 252 + " 4.04" is 257 units, so it ends in " 4.", and a 255-unit title has no room for
// any suffix. A suffix keeps at most 62 units, giving "T " plus 62 letters.
INSTANTIATE_TEST_SUITE_P(
    Titles, FinPIDialogTitleTest,
    ::testing::Values(TitleCase{"Title", kAboutDialog, u"Options", u"-", u"Options"},
                      TitleCase{"TitleAndSuffix", kAboutDialog, u"Options", u"4.04", u"Options 4.04"},
                      TitleCase{"ResourceTitleAndSuffix", kAboutDialog, u"-", u"4.04", u"About 4.04"},
                      TitleCase{"ResourceTitle", kAboutDialog, u"-", u"-", u"About"},
                      TitleCase{"EmptyResourceTitleAndSuffix", kAlertDialog, u"-", u"4.04", u" 4.04"},
                      TitleCase{"A255UnitTitleGetsNoSuffix", kAboutDialog, Text(255), u"4.04", Text(255)},
                      TitleCase{"ALongerTitleIsCut", kAboutDialog, Text(300), u"-", Text(255)},
                      TitleCase{"TheSuffixIsCutAt255Units", kAboutDialog, Text(252), u"4.04",
                                Text(252) + u" 4."},
                      TitleCase{"TheSuffixKeeps62Units", kAboutDialog, u"T", Text(70), u"T " + Text(62)}),
    CaseLabel);

TEST_F(DialogTest, ANullTitleKeepsTheResourcesTitle) {
    DialogProbe probe(m_owner, kAboutDialog, u"Options", u"4.04");
    // Before any window exists, Title() already returns the given title joined to the suffix.
    EXPECT_EQ(std::u16string(probe.Title()), u"Options 4.04");
    probe.SetTitle(nullptr);
    // Clearing the title makes Title() null, yet the suffix is kept: the shown window uses the
    // resource title "About" with it.
    EXPECT_EQ(probe.Title(), nullptr);
    ModelessWindow window(probe);
    EXPECT_EQ(platform::windows::title(window.Handle()), u"About 4.04");
}

TEST_F(DialogTest, TheBaseCopyDialogToConfigDataReportsItsMisuse) {
    DialogProbe probe(m_owner, kAlertDialog);
    // The alert the call raises is answered in advance.
    AnswerAlert(1);
    EXPECT_EQ(probe.CopyDialogToConfigData(nullptr), 0);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"0 FinPIDialog::CopyDialogToConfigData: Base version of "
                                                  "function was called, which does nothing."}));
    // The misuse is shown as an alert and leaves no pending error behind.
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// A window that owns itself asks to be deleted while its destroy is handled.
class SelfOwnedWindow : public DialogProbe {
public:
    // The flag is held by reference so the test can read it after this object is gone.
    SelfOwnedWindow(FinPI& owner, bool& deleted) : DialogProbe(owner, kAlertDialog), m_deleted(deleted) {}
    ~SelfOwnedWindow() override { m_deleted = true; }
    tbool OnCloseWindow(OpaqueWindowPtr* dlg) override {
        // The base handling records the close first; DeleteAfterCallBack is then called while the
        // callback is still running on this object.
        const tbool result = DialogProbe::OnCloseWindow(dlg);
        DeleteAfterCallBack();
        return result;
    }

private:
    bool& m_deleted;
};

TEST_F(DialogTest, AWindowThatOwnsItselfIsDeletedOnceItsDestroyWasHandled) {
    bool deleted = false;
    // Created with new and never deleted by the test: the window has to delete itself.
    auto* window = new SelfOwnedWindow(m_owner, deleted);
    window->Display(nullptr, 0);
    // The handle is taken before the close because the probe drops it when the dialog ends.
    OpaqueWindowPtr* handle = window->DialogHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(deleted);
    FXSim_Deliver(handle, FX_MSG_CLOSE, 0, 0);
    // By the time delivery returns, the object has been deleted and no dialog stays open.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

}  // namespace
