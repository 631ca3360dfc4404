// `fxhost run`: invokes one menu item of a bundle on a score file as the host would, writes the changed
// score and prints what changed.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "FXTypes.h"

struct RunOptions {
    std::string bundlePath;
    std::string scorePath;
    std::string outputPath;
    std::string measures;  // empty: nothing selected
    std::string staves;    // empty: every staff
    int item = 0;
    ufourbyte hostVersion = 0x11000000;
    std::uint32_t modifiers = 0;
    std::vector<ScriptStep> steps;  // the user's actions in dialogs and answers to alerts, in order
    bool browserFails = false;
};

// Returns the process exit code: 0 when the item ran, 1 when anything stopped it (explained on err).
int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err);
