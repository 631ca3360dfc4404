/*
 * Runs a modal dialog's nested loop: it takes queued actions one at a time, moving the clock or
 * playing each on the dialog, until the dialog is ended, then destroys it. An empty queue or a
 * front action meant elsewhere is reported, and the dialog is closed, with its end forced if it
 * ignores close.
 */
#include "ModalLoop.h"

#include <optional>
#include <string>

#include "ActionPlayer.h"
#include "Failures.h"

namespace fxengine {
namespace {

bool StillRunning(Dialogs& dialogs, OpaqueWindowPtr* window) {
    const OpenDialog* dialog = dialogs.Find(window);
    // A window no longer found counts as finished, as does one marked ended.
    return dialog && !dialog->ended;
}

void Unwind(Dialogs& dialogs, OpaqueWindowPtr* window, const std::string& dialogName,
            const std::string& why) {
    ReportFailure(why);
    // Close goes first so the dialog's own callback gets the chance to end itself.
    dialogs.Send(window, FX_MSG_CLOSE, 0, 0);
    if (StillRunning(dialogs, window)) {
        ReportFailure(dialogName + " did not end when asked to close; the engine ended it");
        // Forcing the end keeps the loop from spinning on a dialog that ignores close.
        dialogs.End(window);
    }
}

// Why the loop cannot play the front action, nothing when it can: it plays the passing of time and the
// actions addressed to its own dialog.
std::optional<std::string> Mismatch(const ActionQueue& actions, twobyte id, const std::string& dialogName) {
    return actions.FrontMismatch(
        [id](const ScriptedAction& action) {
            return action.kind == FXSIM_ADVANCE_TIME || (action.AddressesDialog() && action.dialog == id);
        },
        dialogName + " waits for an action", dialogName + " open, no scripted action left");
}

}  // namespace

void RunModalLoop(HostWindows& windows, OpaqueWindowPtr* window, twobyte id) {
    Dialogs& dialogs = windows.dialogs;
    const std::string dialogName = "dialog " + std::to_string(id);
    while (StillRunning(dialogs, window)) {
        if (const auto mismatch = Mismatch(windows.actions, id, dialogName)) {
            Unwind(dialogs, window, dialogName, *mismatch);
            // Unwind has ended the dialog either way, so the loop stops without looking at the
            // queue again.
            break;
        }
        const ScriptedAction action = windows.actions.Take();
        if (action.kind == FXSIM_ADVANCE_TIME) {
            dialogs.AdvanceTime(static_cast<ufourbyte>(action.value));
        } else {
            PlayAction(dialogs, window, action);
        }
    }
    dialogs.Destroy(window);
}

}  // namespace fxengine
