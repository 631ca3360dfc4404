// The engine's process-wide state. Single-threaded: every call runs to completion before the next.
#pragma once

#include "AlertQueue.h"
#include "DocumentList.h"
#include "EditBrackets.h"
#include "EngineLog.h"
#include "FXTypes.h"
#include "FailureInjection.h"
#include "LayerSettings.h"
#include "MassEditDisplay.h"

namespace fxengine {

inline constexpr ufourbyte kDefaultHostVersion = 0x11000000;

struct Engine {
    DocumentList documents;
    EditBrackets edits;
    EngineLog log;
    AlertQueue alerts;
    MassEditDisplay massEdit;
    FailureInjection injections;
    LayerSettings layers;
    ufourbyte hostVersion = kDefaultHostVersion;

    // Closes every document and returns everything else to its defaults; document ids keep counting.
    void Reset();
};

Engine& TheEngine();

}  // namespace fxengine
