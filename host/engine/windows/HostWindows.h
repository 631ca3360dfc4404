// The host's windows as the engine keeps them: the open dialogs, the queue of scripted user actions that
// drives them and the alerts, and the mass-edit progress display.
#pragma once

#include "ActionQueue.h"
#include "Dialogs.h"
#include "MassEditDisplay.h"

namespace fxengine {

struct HostWindows {
    ActionQueue actions;  // scripted user actions, alert answers and font choices
    Dialogs dialogs;
    MassEditDisplay massEdit;
};

// Inline: every dialog call asks for it.
inline HostWindows& TheWindows() {
    static HostWindows windows;
    return windows;
}

}  // namespace fxengine
