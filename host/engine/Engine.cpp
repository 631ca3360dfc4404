/*
 * Resets the process-wide engine state to its defaults and provides one static Engine, created on
 * first use.
 */
#include "Engine.h"

namespace fxengine {

void Engine::Reset() {
    documents.CloseAll();
    edits.Clear();
    log.Clear();
    alerts.Clear();
    massEdit = MassEditDisplay{};
    injections.Clear();
    layers = LayerSettings{};
    layout = kDefaultLayoutParams;
    loadedFrames.Clear();
    metricsOverrides.Clear();
    hostVersion = kDefaultHostVersion;
}

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

}  // namespace fxengine
