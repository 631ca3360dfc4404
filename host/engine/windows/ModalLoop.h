// The nested dispatch loop of a modal dialog.
#pragma once

#include "HostWindows.h"

namespace fxengine {

// Plays the queued actions addressed to the dialog (and clock moves, which fire every dialog's timers) until
// it has ended, then destroys it. An empty queue, or a front action meant for something else, is reported;
// the dialog is then sent close so that the run unwinds, and ended when it does not end itself.
void RunModalLoop(HostWindows& windows, OpaqueWindowPtr* window, twobyte id);

}  // namespace fxengine
