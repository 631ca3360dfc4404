// Plays one scripted user action on an open dialog, as the window system would turn it into messages.
#pragma once

#include "Dialogs.h"
#include "ScriptedAction.h"

namespace fxengine {

// A click, a typed text or a chosen entry that no user could make (the item is missing, hidden or disabled,
// not an edit item or pop-up, or the entry does not exist) is reported and sends nothing.
void PlayAction(Dialogs& dialogs, OpaqueWindowPtr* window, const ScriptedAction& action);

}  // namespace fxengine
