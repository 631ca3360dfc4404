// The engine's process-wide state. Single-threaded: every call runs to completion before the next.
#pragma once

#include "ActionQueue.h"
#include "Dialogs.h"
#include "DocumentList.h"
#include "EditBrackets.h"
#include "EngineLog.h"
#include "FXTypes.h"
#include "FailureInjection.h"
#include "LayerSettings.h"
#include "LayoutParams.h"
#include "LoadedFrames.h"
#include "MassEditDisplay.h"
#include "MetricsOverrides.h"

namespace fxengine {

inline constexpr ufourbyte kDefaultHostVersion = 0x11000000;

struct Engine {
    // Routes the platform's failure reports and window selections to the engine.
    Engine();

    DocumentList documents;
    EditBrackets edits;
    EngineLog log;
    ActionQueue actions;  // scripted user actions, alert answers and font choices
    Dialogs dialogs;
    MassEditDisplay massEdit;
    FailureInjection injections;
    LayerSettings layers;
    FXSimLayoutParams layout = kDefaultLayoutParams;
    LoadedFrames loadedFrames;  // frame copies that callers hold
    MetricsOverrides metricsOverrides;
    ufourbyte hostVersion = kDefaultHostVersion;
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
