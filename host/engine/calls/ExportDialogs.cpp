// Host calls that run dialogs and their timers.
#include <string>

#include "DialogDescription.h"
#include "Engine.h"
#include "Export.h"
#include "FXDialogFunctions.h"
#include "ModalLoop.h"
#include "VersionCheck.h"
#include "platform/Resources.h"
#include "platform/Windows.h"

using namespace fxengine;

namespace {

// The shared check for the timer calls: the window must be in the engine's dialog list.
bool IsOpenDialog(const char* call, OpaqueWindowPtr* dialog) {
    if (TheEngine().dialogs.Find(dialog)) {
        return true;
    }
    return Refuse(call, "not an open dialog");
}

}  // namespace

FX_EXPORT OpaqueWindowPtr* FX_Dialog(twobyte dialogId, FXDialogCallback callback, OpaqueWindowPtr*,
                                     twobyte mode, void* data, fourbyte version) {
    CheckVersion("FX_Dialog", version);
    Engine& engine = TheEngine();
    const platform::resources::ResFile file = platform::resources::current();
    const auto dialogTemplate = platform::resources::dialogTemplate(file, dialogId);
    // The template comes from the resource file current at this call, and that file is stored with
    // the dialog.
    if (!dialogTemplate || !callback) {
        Refuse("FX_Dialog", dialogTemplate ? "no callback for dialog " + std::to_string(dialogId)
                                           : "no dialog template " + std::to_string(dialogId) +
                                                 " in the current resource file");
        return nullptr;
    }
    // A missing item list gives a dialog with no items rather than a refusal.
    OpaqueWindowPtr* window = platform::windows::create(
        *dialogTemplate,
        platform::resources::itemList(file, dialogId).value_or(std::vector<platform::ItemSpec>{}));
    // The dialog is registered before any message is sent, so the callback's calls on its own
    // items pass the open-dialog check.
    engine.dialogs.Add(
        {.window = window, .id = dialogId, .callback = callback, .data = data, .resources = file});
    // Creation counts as a callback in progress: a dialog ended while it is initialised still gets its paint.
    Dialogs::Level level(engine.dialogs);
    engine.dialogs.Send(window, FX_MSG_INITDIALOG, 0, 0);
    engine.dialogs.Send(window, FX_MSG_PAINT, 0, 0);
    // The callback may have ended the dialog during init or paint, so it is described in the log
    // only if it is still open.
    if (engine.dialogs.Find(window)) {
        engine.log.Write(logkind::kDialog, DescribeDialog(window, dialogId));
    }
    if (mode & FX_DIALOG_MODAL) {
        // A modal dialog runs its loop here, and the call returns only after that loop does; a
        // modeless one returns at once. The window pointer is returned in both cases.
        RunModalLoop(TheWindows(), window, dialogId);
    }
    return window;
}

FX_EXPORT tbool FX_EndDialog(OpaqueWindowPtr* dialog, fourbyte version) {
    CheckVersion("FX_EndDialog", version);
    // A failed End is logged as a refusal and gives 0.
    if (!TheEngine().dialogs.End(dialog)) {
        Refuse("FX_EndDialog", "not an open dialog");
        return 0;
    }
    return 1;
}

FX_EXPORT tbool FX_SetTimer(OpaqueWindowPtr* dialog, fourbyte timerId, ufourbyte period, fourbyte version) {
    CheckVersion("FX_SetTimer", version);
    if (!IsOpenDialog("FX_SetTimer", dialog)) {
        return 0;
    }
    // A zero period is refused before the clock sees it.
    if (period == 0) {
        Refuse("FX_SetTimer", "timer " + std::to_string(timerId) + " with a period of 0");
        return 0;
    }
    TheEngine().dialogs.Clock().Set(dialog, timerId, period);
    return 1;
}

FX_EXPORT tbool FX_KillTimer(OpaqueWindowPtr* dialog, fourbyte timerId, fourbyte version) {
    CheckVersion("FX_KillTimer", version);
    if (!IsOpenDialog("FX_KillTimer", dialog)) {
        return 0;
    }
    // Kill's result becomes 1 or 0, and no refusal is logged for a missing timer.
    return TheEngine().dialogs.Clock().Kill(dialog, timerId) ? 1 : 0;
}
