/*
 * Tests the simulated dialog timers. FX_SetTimer and FX_KillTimer act on open dialogs, and
 * FXSim_AdvanceTime or a queued advance-time action moves the simulated clock, delivering one
 * timer message per whole period that has passed. Most tests clear the journal after setup, so
 * only the timer messages and what follows them are compared. The clock may be moved only from the
 * top level, never from inside a callback.
 */
#include <gmock/gmock.h>

#include "DialogTestFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using DialogTimersTest = DialogTest;

TEST_F(DialogTimersTest, EachWholePeriodGivesOneMessageInOrderOfDueTime) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    EXPECT_NE(FX_SetTimer(window, 1, 100, kDialogVersion), 0);
    EXPECT_NE(FX_SetTimer(window, 2, 250, kDialogVersion), 0);
    journal.clear();
    // Timer 1 is due at 100, 200, 300, 400 and 500, and timer 2 at 250 and 500. That gives seven
    // messages, sorted by due time.
    FXSim_AdvanceTime(550);
    // At 500 both are due; the one set first comes first.
    EXPECT_THAT(journal,
                ElementsAre("20005 timer 1 0", "20005 timer 1 0", "20005 timer 2 0", "20005 timer 1 0",
                            "20005 timer 1 0", "20005 timer 1 0", "20005 timer 2 0"));
}

TEST_F(DialogTimersTest, PartialPeriodsAddUp) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    journal.clear();
    FXSim_AdvanceTime(60);
    EXPECT_THAT(journal, IsEmpty());
    // 60 + 60 = 120 ms passes the 100 ms period once, so time left over from the first call still
    // counts.
    FXSim_AdvanceTime(60);
    EXPECT_THAT(journal, ElementsAre("20005 timer 1 0"));
}

TEST_F(DialogTimersTest, SettingARunningTimerRestartsIt) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    FXSim_AdvanceTime(50);
    // Set again at 50 ms, the timer is next due at 150 rather than 100.
    FX_SetTimer(window, 1, 100, kDialogVersion);
    journal.clear();
    FXSim_AdvanceTime(90);
    EXPECT_THAT(journal, IsEmpty()) << "due again 100 ms after the restart";
    FXSim_AdvanceTime(10);
    EXPECT_THAT(journal, ElementsAre("20005 timer 1 0"));
}

TEST_F(DialogTimersTest, KilledTimerStops) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    FX_SetTimer(window, 2, 100, kDialogVersion);
    // Only timer 1 is killed; timer 2 still fires at 100.
    EXPECT_NE(FX_KillTimer(window, 1, kDialogVersion), 0);
    EXPECT_EQ(FX_KillTimer(window, 1, kDialogVersion), 0) << "no longer running";
    journal.clear();
    FXSim_AdvanceTime(100);
    EXPECT_THAT(journal, ElementsAre("20005 timer 2 0"));
}

TEST_F(DialogTimersTest, DestroyStopsTheDialogsTimers) {
    TestDialog palette(kPaletteDialog, journal);
    TestDialog options(kOptionsDialog, journal);
    OpaqueWindowPtr* paletteWindow = palette.Run(0);
    OpaqueWindowPtr* optionsWindow = options.Run(0);
    FX_SetTimer(paletteWindow, 1, 100, kDialogVersion);
    FX_SetTimer(optionsWindow, 1, 100, kDialogVersion);
    // Ending the palette before the clock moves leaves only the options dialog's timer to fire.
    FX_EndDialog(paletteWindow, kDialogVersion);
    journal.clear();
    FXSim_AdvanceTime(100);
    EXPECT_THAT(journal, ElementsAre("20003 timer 1 0"));
}

TEST_F(DialogTimersTest, CallbackMayEndItsDialogFromATimer) {
    TestDialog palette(kPaletteDialog, journal);
    palette.react = [](const Message& m) {
        if (m.message == FX_MSG_TIMER) {
            FX_EndDialog(m.dialog, kDialogVersion);
        }
    };
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    // 300 ms would cover three periods, but the dialog ends at the first one and its timer stops
    // with it. The journal was not cleared, so init and paint come first.
    FXSim_AdvanceTime(300);
    EXPECT_THAT(journal, ElementsAre("20005 init", "20005 paint", "20005 timer 1 0", "20005 destroy"));
}

// A modal loop's advance-time action fires its own timers and the modeless windows' too.
TEST_F(DialogTimersTest, ModalLoopDeliversTimersOfEveryOpenDialog) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* paletteWindow = palette.Run(0);
    FX_SetTimer(paletteWindow, 1, 100, kDialogVersion);
    TestDialog options(kOptionsDialog, journal);
    options.react = [](const Message& m) {
        if (m.message == FX_MSG_INITDIALOG) {
            FX_SetTimer(m.dialog, 2, 40, kDialogVersion);
        } else if (m.message == FX_MSG_COMMAND) {
            FX_EndDialog(m.dialog, kDialogVersion);
        }
    };
    journal.clear();
    // Queued before the modal run, so the loop plays it: timer 2 (40 ms) fires at 40 and 80 and
    // the palette's timer 1 at 100, then the queued click ends the dialog.
    Queue(Simple(FXSIM_ADVANCE_TIME, 0, 100));
    Queue(Click(kOptionsDialog, 1));
    options.Run(FX_DIALOG_MODAL);
    EXPECT_THAT(journal, ElementsAre("20003 init", "20003 paint", "20003 timer 2 0", "20003 timer 2 0",
                                     "20005 timer 1 0", "20003 command 1 0", "20003 destroy"));
}

TEST_F(DialogTimersTest, QueuedClockMoveIsPlayedAtTheTopLevel) {
    TestDialog palette(kPaletteDialog, journal);
    FX_SetTimer(palette.Run(0), 1, 100, kDialogVersion);
    journal.clear();
    Queue(Simple(FXSIM_ADVANCE_TIME, 0, 200));
    // The run plays its one queued action, a 200 ms move, which covers two periods of 100.
    EXPECT_EQ(FXSim_RunQueuedActions(), 1u);
    EXPECT_THAT(journal, ElementsAre("20005 timer 1 0", "20005 timer 1 0"));
}

TEST_F(DialogTimersTest, TimeMovesOnlyAtTheTopLevel) {
    failures.expect();
    TestDialog palette(kPaletteDialog, journal);
    palette.react = [](const Message& m) {
        if (m.message == FX_MSG_COMMAND) {
            FXSim_AdvanceTime(500);
        }
    };
    OpaqueWindowPtr* window = palette.Run(0);
    FX_SetTimer(window, 1, 100, kDialogVersion);
    // FXSim_Deliver makes the callback run, so the advance inside react happens below the top
    // level. It is reported, and the journal ends with the command, with no timer message after
    // it.
    FXSim_Deliver(window, FX_MSG_COMMAND, 1, 0);
    EXPECT_THAT(failures.reports(), ElementsAre(HasSubstr("time moves only at the top level")));
    EXPECT_EQ(journal.back(), "20005 command 1 0");
}

TEST_F(DialogTimersTest, TimerCallsOnAnUnknownDialogOrWithoutPeriodAreRefused) {
    TestDialog palette(kPaletteDialog, journal);
    OpaqueWindowPtr* window = palette.Run(0);
    EXPECT_EQ(FX_SetTimer(nullptr, 1, 100, kDialogVersion), 0);
    EXPECT_EQ(FX_KillTimer(nullptr, 1, kDialogVersion), 0);
    // A period of 0 is refused and logged, like the calls that name no dialog.
    EXPECT_EQ(FX_SetTimer(window, 1, 0, kDialogVersion), 0);
    EXPECT_THAT(LogLines("protocol"),
                ElementsAre("FX_SetTimer: not an open dialog", "FX_KillTimer: not an open dialog",
                            "FX_SetTimer: timer 1 with a period of 0"));
    journal.clear();
    // A full second passes with no message, so none of the refused calls set a timer.
    FXSim_AdvanceTime(1000);
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
