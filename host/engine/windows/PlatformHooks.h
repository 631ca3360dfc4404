// What the platform tells the engine: its failure reports join the engine's (one channel for the tests), and
// selecting a dialog's window sends the dialog activate.
#pragma once

namespace fxengine {

// Installed when the engine starts and again on every reset, since the platform's test controls may have
// replaced them.
void InstallPlatformHooks();

}  // namespace fxengine
