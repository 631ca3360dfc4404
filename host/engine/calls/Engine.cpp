/*
 * Builds the process-wide engine and returns it to its defaults. The constructor and Reset both
 * end by installing the platform hooks and host menus; Reset does so only after restoring the
 * default host version the menus are built for.
 */
#include "Engine.h"

#include "HostMenus.h"
#include "PlatformHooks.h"

namespace fxengine {

Engine::Engine() {
    InstallPlatformHooks();
    InstallHostMenus(hostVersion);
}

void Engine::Reset() {
    documents.CloseAll();
    edits.Clear();
    log.Clear();
    actions.Clear();
    dialogs.Reset();
    massEdit = MassEditDisplay{};
    injections.Clear();
    layers = LayerSettings{};
    layout = kDefaultLayoutParams;
    loadedFrames.Clear();
    metricsOverrides.Clear();
    hostVersion = kDefaultHostVersion;
    partListWraps = 0;
    InstallPlatformHooks();
    InstallHostMenus(hostVersion);
}

}  // namespace fxengine
