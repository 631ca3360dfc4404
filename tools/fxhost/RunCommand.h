// `fxhost run`: invokes one menu item of a bundle on a score file as the host would, prints what changed
// and writes the changed score.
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
    std::string
        outputPath;        // empty: <score stem>.out.json in the current folder, only when the run changed it
    std::string measures;  // empty: nothing selected
    std::string staves;    // empty: every staff
    int item = 0;
    ufourbyte hostVersion = 0x11000000;
    std::uint32_t modifiers = 0;
    std::vector<ScriptStep> steps;  // the user's actions in dialogs and answers to alerts, in order
    bool browserFails = false;
    bool timings = false;  // print the seconds spent opening, running, showing the changes and saving
};

// Returns the process exit code: 0 when the item ran, 1 when anything stopped it (explained on err).
int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err);
