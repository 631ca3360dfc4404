// Control interface: scripted user actions, delivery to open dialogs, the clock, and what dialogs show.
#include <string>

#include "ActionPlayer.h"
#include "DialogDescription.h"
#include "Engine.h"
#include "Export.h"
#include "FXSimDialogs.h"
#include "Failures.h"

using namespace fxengine;

// Queues the converted action. Three inputs are rejected: a null action, a kind that
// ScriptedAction::From cannot convert, and a clock advance with a negative value. Each rejection
// goes to ReportFailure and leaves the queue unchanged.
FX_EXPORT void FXSim_QueueAction(const FXSimAction* action) {
    const std::optional<ScriptedAction> scripted = action ? ScriptedAction::From(*action) : std::nullopt;
    if (!scripted) {
        ReportFailure("FXSim_QueueAction: " +
                      (action ? "unknown action kind " + std::to_string(ScriptedAction::KindNumber(*action))
                              : std::string("no action")));
        return;
    }
    // The run step casts this value to ufourbyte, so a negative advance is refused here; cast, -5
    // would wrap to a very large unsigned count.
    if (scripted->kind == FXSIM_ADVANCE_TIME && scripted->value < 0) {
        ReportFailure("FXSim_QueueAction: " + scripted->Describe() + " would turn the clock back");
        return;
    }
    TheEngine().actions.Push(*scripted);
}

FX_EXPORT size_t FXSim_PendingActions(void) {
    return TheEngine().actions.Size();
}

FX_EXPORT void FXSim_ClearActions(void) {
    TheEngine().actions.Clear();
}

// Plays actions from the front until the queue is empty or the front action has no open dialog to
// go to. That action is reported but not taken, so it stays queued for a later call. The return
// value counts only the actions played in this call.
FX_EXPORT size_t FXSim_RunQueuedActions(void) {
    Engine& engine = TheEngine();
    size_t played = 0;
    while (const ScriptedAction* front = engine.actions.Front()) {
        // Clock advances need no window and are taken straight off the queue.
        if (front->kind == FXSIM_ADVANCE_TIME) {
            engine.dialogs.AdvanceTime(static_cast<ufourbyte>(engine.actions.Take().value));
        } else {
            OpaqueWindowPtr* window =
                front->AddressesDialog() ? engine.dialogs.FrontMost(front->dialog) : nullptr;
            // An action that addresses no dialog also ends up here, because window stays nullptr
            // for it.
            if (!window) {
                ReportFailure("FXSim_RunQueuedActions: nothing open for the front action " +
                              front->Describe());
                break;
            }
            PlayAction(engine.dialogs, window, engine.actions.Take());
        }
        ++played;
    }
    return played;
}

FX_EXPORT tbool FXSim_Deliver(OpaqueWindowPtr* dialog, ufourbyte message, fourbyte wParam, fourbyte lParam) {
    // A message that Send refuses is reported as a failure and gives 0.
    if (!TheEngine().dialogs.Send(dialog, message, wParam, lParam)) {
        ReportFailure("FXSim_Deliver: message " + std::to_string(message) +
                      " for a window that is not an open dialog");
        return 0;
    }
    return 1;
}

FX_EXPORT void FXSim_AdvanceTime(ufourbyte milliseconds) {
    Dialogs& dialogs = TheEngine().dialogs;
    // The clock moves only when no dialog callback is running. Inside one, the call reports a
    // failure and the clock stays as it was.
    if (!dialogs.AtTopLevel()) {
        ReportFailure(
            "FXSim_AdvanceTime: time moves only at the top level, not "
            "inside a dialog callback");
        return;
    }
    dialogs.AdvanceTime(milliseconds);
}

FX_EXPORT size_t FXSim_OpenDialogCount(void) {
    return TheEngine().dialogs.Count();
}

FX_EXPORT OpaqueWindowPtr* FXSim_FindDialog(twobyte dialogId) {
    return TheEngine().dialogs.FrontMost(dialogId);
}

FX_EXPORT twobyte FXSim_DialogId(OpaqueWindowPtr* dialog) {
    const OpenDialog* open = TheEngine().dialogs.Find(dialog);
    // A pointer that is not an open dialog gives 0.
    return open ? open->id : 0;
}

FX_EXPORT const char* FXSim_DescribeDialog(OpaqueWindowPtr* dialog) {
    // The returned text lives in one static string that the next call overwrites. An unknown
    // dialog gives an empty string, not nullptr.
    static std::string description;
    const OpenDialog* open = TheEngine().dialogs.Find(dialog);
    description = open ? DescribeDialog(dialog, open->id) : std::string();
    return description.c_str();
}
