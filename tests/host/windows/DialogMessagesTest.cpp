/*
 * Tests the dialog lifecycle in the simulator. TestDialog's Run opens a template by id, and each
 * message the callback gets is written to the shared journal as the dialog id followed by the
 * message. A modal Run plays the queued actions itself and destroys the dialog before it returns,
 * while a modeless dialog stays open until FX_EndDialog. Ending a dialog from inside a callback
 * puts off its destroy until that callback, and any modal loop around it, has returned. Ending at
 * the top level destroys the dialog at once. Resource file choice, activation on select, lookup by
 * id and reset are covered as well.
 */
#include <gmock/gmock.h>

#include <ostream>

#include "CaseNames.h"
#include "DialogTestFixture.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using DialogMessagesTest = DialogTest;

TEST_F(DialogMessagesTest, ModelessDialogIsInitialisedAndPaintedAndStaysOpen) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(palette.window, window);
    EXPECT_THAT(journal, ElementsAre("20005 init", "20005 paint"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 1u);
    EXPECT_EQ(FXSim_FindDialog(kPaletteDialog), window);
    EXPECT_EQ(FXSim_DialogId(window), kPaletteDialog);
    // Opening a dialog logs its full description under "dialog", in the same format as
    // FXSim_DescribeDialog.
    EXPECT_THAT(LogLines("dialog"), ElementsAre(std::string("dialog 20005 \"Palette\" at (100, 80)\n") +
                                                "1 push button, enabled, value 0, \"Apply\"\n" +
                                                "2 edit text, enabled, value 0, \"\""));
}

TEST_F(DialogMessagesTest, ModalDialogPlaysItsActionsAndIsDestroyedBeforeItReturns) {
    TestDialog options(kOptionsDialog, journal);
    // Only a command from item 1 ends the dialog, so the click on item 3 is just recorded.
    options.react = [](const Message& m) {
        if (m.message == FX_MSG_COMMAND && m.wParam == 1) {
            FX_EndDialog(m.dialog, kDialogVersion);
        }
    };
    // The clicks are queued before Run because a modal Run plays them from inside its own loop.
    Queue(Click(kOptionsDialog, 3));
    Queue(Click(kOptionsDialog, 1));
    ASSERT_NE(options.Run(FX_DIALOG_MODAL), nullptr);
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint", "20003 command 3 0", "20003 command 1 0",
                                     "20003 destroy"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    EXPECT_FALSE(platform::windows::exists(options.window));
    const auto dialogLog = LogLines("dialog");
    ASSERT_EQ(dialogLog.size(), 2u);
    EXPECT_THAT(dialogLog[0], HasSubstr("dialog 20003 \"Options\" at (40, 60)"));
    EXPECT_EQ(dialogLog[1], "closed 20003");
}

TEST_F(DialogMessagesTest, MissingTemplateIsRefused) {
    TestDialog missing(kMissingDialog, journal);
    // With no template, Run returns null, the callback never runs and the refusal goes to the
    // protocol log.
    EXPECT_EQ(missing.Run(FX_DIALOG_MODAL), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_THAT(LogLines("protocol"), ElementsAre(HasSubstr("no dialog template 20999")));
}

TEST_F(DialogMessagesTest, TemplateComesFromTheResourceFileCurrentAtTheCall) {
    platform::resources::use(OtherResources());
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    // A template taken from the other file differs in its title, its position and its item count.
    EXPECT_EQ(platform::windows::title(window), u"Other palette");
    EXPECT_EQ(platform::windows::topLeft(window), (platform::Point{300, 80}));
    EXPECT_EQ(platform::windows::itemCount(window), 1);

    TestDialog options(kOptionsDialog, journal);
    EXPECT_EQ(options.Run(0), nullptr) << "the other file has no dialog 20003";
}

TEST_F(DialogMessagesTest, CallbacksRunWithTheDialogsResourceFileCurrent) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    platform::resources::use(OtherResources());
    EXPECT_TRUE(FXSim_Deliver(window, FX_MSG_PAINT, 0, 0));
    // Three entries, for init, the first paint and the delivered paint, all made with the main
    // file current even though the other file had been chosen. The chosen file is current again
    // once the delivery returns.
    EXPECT_THAT(palette.resourcesSeen, ElementsAre(MainResources(), MainResources(), MainResources()));
    EXPECT_EQ(platform::resources::current(), OtherResources());
}

TEST_F(DialogMessagesTest, DestroyComesAfterTheCallbackThatEndedTheDialog) {
    TestDialog palette(kPaletteDialog, journal);
    palette.react = [&](const Message& m) {
        if (m.message == FX_MSG_COMMAND) {
            FX_EndDialog(m.dialog, kDialogVersion);
            // "ended" comes before "destroy" in the journal, which shows that FX_EndDialog inside
            // a callback only marks the dialog and leaves the destroy until later.
            journal.push_back("ended");
        }
    };
    OpaqueWindowPtr* window = palette.Run(0);
    EXPECT_TRUE(FXSim_Deliver(window, FX_MSG_COMMAND, 1, 0));
    EXPECT_THAT(journal,
                ElementsAre("20005 init", "20005 paint", "20005 command 1 0", "ended", "20005 destroy"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

// A modeless window's command runs a modal sub-dialog whose command ends both: the sub-dialog is destroyed
// by its own loop, the modeless window only once its callback has returned.
TEST_F(DialogMessagesTest, ModelessEndedInsideANestedModalLoopIsDestroyedAtTheTopLevel) {
    TestDialog palette(kPaletteDialog, journal);
    TestDialog options(kOptionsDialog, journal);
    options.react = [&](const Message& m) {
        if (m.message == FX_MSG_COMMAND) {
            FX_EndDialog(m.dialog, kDialogVersion);
            FX_EndDialog(palette.window, kDialogVersion);
        }
    };
    palette.react = [&](const Message& m) {
        if (m.message == FX_MSG_COMMAND) {
            options.Run(FX_DIALOG_MODAL);
            journal.push_back("sub-dialog returned");
        }
    };
    palette.Run(0);
    Queue(Click(kPaletteDialog, 1));
    Queue(Click(kOptionsDialog, 1));
    // Only the first click runs from the top level. The second is taken by the modal loop of the
    // sub-dialog that the first click opened.
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u) << "the sub-dialog played the second action itself";
    EXPECT_THAT(journal,
                ElementsAre("20005 init", "20005 paint", "20005 command 1 0", "20003 init", "20003 paint",
                            "20003 command 1 0", "20003 destroy", "sub-dialog returned", "20005 destroy"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

struct ModeCase {
    const char* label;
    twobyte flags;
};

class EndedWhileInitialisedTest : public DialogTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EndedWhileInitialisedTest, StillGetsPaintThenDestroy) {
    TestDialog options(kOptionsDialog, journal);
    options.react = [](const Message& m) {
        if (m.message == FX_MSG_INITDIALOG) {
            // Ending the dialog during init does not skip its paint: both modes expect init, then
            // paint, then destroy.
            FX_EndDialog(m.dialog, kDialogVersion);
        }
    };
    options.Run(GetParam().flags);
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint", "20003 destroy"));
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, EndedWhileInitialisedTest,
                         ::testing::Values(ModeCase{"Modeless", 0}, ModeCase{"Modal", FX_DIALOG_MODAL}),
                         CaseLabel);

TEST_F(DialogMessagesTest, EndingAtTheTopLevelDestroysAtOnce) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    // At the top level no callback is running, so FX_EndDialog destroys the dialog before it
    // returns.
    EXPECT_NE(FX_EndDialog(window, kDialogVersion), 0);
    EXPECT_THAT(journal, ElementsAre("20005 init", "20005 paint", "20005 destroy"));
    EXPECT_EQ(FXSim_FindDialog(kPaletteDialog), nullptr);
}

TEST_F(DialogMessagesTest, NothingIsSentToADestroyedDialog) {
    // The second FX_EndDialog below reports a failure; this must come before it.
    failures.expect();
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    FX_EndDialog(window, kDialogVersion);
    const Journal before = journal;

    EXPECT_FALSE(FXSim_Deliver(window, FX_MSG_PAINT, 0, 0));
    // A dialog that has already ended is no longer open, so a second end is refused with 0 and
    // logs one protocol line.
    EXPECT_EQ(FX_EndDialog(window, kDialogVersion), 0);
    // Selecting the destroyed window adds nothing to the journal.
    platform::windows::select(window);
    EXPECT_EQ(journal, before);
    EXPECT_THAT(failures.reports(), ElementsAre(HasSubstr("not an open dialog")));
    EXPECT_THAT(LogLines("protocol"), ElementsAre("FX_EndDialog: not an open dialog"));
    EXPECT_EQ(FXSim_DialogId(window), 0);
    EXPECT_STREQ(FXSim_DescribeDialog(window), "");
}

TEST_F(DialogMessagesTest, SelectingADialogsWindowSendsActivate) {
    TestDialog palette(kPaletteDialog, journal);
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* paletteWindow = palette.Run(0);
    options.Run(0);
    // The dialog opened last is at the front, so selecting the palette is a real change of order.
    EXPECT_EQ(platform::windows::frontToBack().front(), options.window);
    platform::windows::select(paletteWindow);
    EXPECT_EQ(journal.back(), "20005 activate");
    EXPECT_EQ(platform::windows::frontToBack().front(), paletteWindow);

    // A window that is not a dialog is brought to the front without any message.
    const auto count = journal.size();
    OpaqueWindowPtr* plain = platform::windows::create({}, {});
    platform::windows::select(plain);
    EXPECT_EQ(journal.size(), count);
    platform::windows::dispose(plain);
}

TEST_F(DialogMessagesTest, FrontMostDialogOfAnIdIsFound) {
    TestDialog first(kPaletteDialog, journal);
    TestDialog second(kPaletteDialog, journal);
    OpaqueWindowPtr* back = first.Run(0);
    OpaqueWindowPtr* front = second.Run(0);
    // Two open dialogs share the same id, and the lookup follows the window order: after the back
    // one is selected, it is the one found.
    EXPECT_EQ(FXSim_FindDialog(kPaletteDialog), front);
    platform::windows::select(back);
    EXPECT_EQ(FXSim_FindDialog(kPaletteDialog), back);
    EXPECT_EQ(FXSim_OpenDialogCount(), 2u);
    EXPECT_EQ(FXSim_FindDialog(kOptionsDialog), nullptr);
}

TEST_F(DialogMessagesTest, ResetDisposesOfDialogsWithoutMessages) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    Queue(Click(kPaletteDialog, 1));
    const Journal before = journal;

    FXSim_Reset();
    EXPECT_EQ(FXSim_OpenDialogCount(), 0u);
    EXPECT_FALSE(platform::windows::exists(window));
    EXPECT_EQ(FXSim_PendingActions(), 0u);
    // Advancing well past the timer's 100 produces no message, which shows the reset removed the
    // timer, the queued click and the dialog together.
    FXSim_AdvanceTime(1000);
    EXPECT_EQ(journal, before);
}

}  // namespace
