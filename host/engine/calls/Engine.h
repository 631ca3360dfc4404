// The whole engine as its two faces (the host's calls and the stand-in's controls) see it: each room's
// process-wide state by reference, and the failures injected into host calls. Single-threaded: every call
// runs to completion before the next.
#pragma once

#include "DocumentStore.h"
#include "EngineLog.h"
#include "FailureInjection.h"
#include "HostWindows.h"
#include "ModelSettings.h"

namespace fxengine {

struct Engine {
    // Routes the platform's failure reports and window selections to the engine.
    Engine();

    DocumentList& documents = TheStore().documents;
    EditBrackets& edits = TheStore().edits;
    LoadedFrames& loadedFrames = TheStore().loadedFrames;
    EngineLog& log = TheLog();
    ActionQueue& actions = TheWindows().actions;
    Dialogs& dialogs = TheWindows().dialogs;
    MassEditDisplay& massEdit = TheWindows().massEdit;
    FXSimLayoutParams& layout = TheModel().layout;
    MetricsOverrides& metricsOverrides = TheModel().metricsOverrides;
    LayerSettings& layers = TheModel().layers;
    ufourbyte& hostVersion = TheModel().hostVersion;
    FailureInjection injections;
    int partListWraps = 0;  // times FX_GetNextPartID still gives the first part again after the last

    // Closes every document and dialog, releases the frame copies still loaded and returns everything else to
    // its defaults (empty action queue, clock at 0); document ids keep counting.
    void Reset();
};

// Inline: every host call asks for it.
inline Engine& TheEngine() {
    static Engine engine;
    return engine;
}

}  // namespace fxengine
