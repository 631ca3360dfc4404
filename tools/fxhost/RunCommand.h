// `fxhost run`: invokes one menu item of a bundle on score files opened as the host would (the first one
// current), prints what changed and writes the changed scores.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "ActionScript.h"
#include "FXTypes.h"
#include "RunScores.h"
#include "RunTimings.h"

struct RunOptions {
    std::string bundlePath;
    std::vector<std::string> scorePaths;  // opened in this order; the first is current
    // The i-th is where the i-th score is written, whether the run changed it or not; a score past their
    // end is written to <score stem>.out.json in the current folder, only when the run changed it.
    std::vector<std::string> outputPaths;
    // Selected in the current score; empty: the selection its file holds (the other scores have none).
    std::string measures;
    std::string staves;  // empty: every staff
    int item = 0;
    int view = 0;  // the view the current score shows and its records go through: 0 the score, else a part
    int page = 0;  // the page the current score's window shows; 0 leaves it as the score has it
    std::string
        viewMode;  // "page" or "scroll": what the current score's window shows; empty: as the score has it
    ufourbyte hostVersion = 0x11000000;
    std::uint32_t modifiers = 0;
    std::vector<ScriptStep> steps;  // the user's actions in dialogs and answers to alerts, in order
    bool browserFails = false;
    bool timings = false;  // print the seconds spent opening, running, showing the changes and saving, on
                           // the clock and of CPU time
    int cancelProgressAt =
        0;                 // the progress display's Cancel is clicked at this update (1 = the first); 0 never
    std::string failCall;  // a host function ("FX_SaveTGF") whose failAt-th call of the run fails
    int failAt = 1;
    bool undo = false;  // after the run, its undo steps are undone, newest first
    bool redo = false;  // and then redone
};

// Returns the process exit code: 0 when the item ran, 1 when anything stopped it (explained on err).
int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err);
// The same, keeping the time each step took in timings, as --timings prints it.
int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err, RunTimings& timings);

// The run ends as the host quits: each plug-in window still open is asked to close, front-most first,
// and its plug-in keeps what it keeps at close and goes.
void CloseOpenWindows();
// Selects options.measures and options.staves in the first (current) score, in place of the selection its
// file holds, which it keeps without options.measures; the other scores have no selection. False, with the
// reason, for a selection that cannot be read or is not in the score.
bool SelectInScores(const std::vector<RunScore>& scores, const RunOptions& options, std::string& error);
// Whether every change made since the changes log held changesBefore lines lies in an undo step of its
// score: no edit of a score is left open and no change was made while none was. What is not is said on
// err; a run that leaves such a change has failed, whatever the plug-in returned.
bool ChangesAreInUndoSteps(const std::vector<RunScore>& scores, std::size_t changesBefore, std::ostream& err);
