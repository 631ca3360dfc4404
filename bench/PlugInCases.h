// The runs the plug-in benchmarks measure: each working plug-in with the user's actions of its README run,
// on a generated score of 20 staves with its kind of content, as a fresh `fxhost run` process runs it.
// plugin_run_bench times them and bench/fxhost-run.sh runs the same command alone (or under callgrind).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FXTypes.h"

// A plug-in, the example whose lines fill its score (none: the generated score of eighths and quarters
// that the score-file benchmark opens and saves, with texts on its pages where the plug-in works on
// pages), the menu item, and the user's actions: a script of the
// examples, or actions one a line, where $LAST stands for the score's last measure; the measures selected
// ($LAST again; empty: the selection the file holds) and the staves; and an example opened before the
// generated score, current, where the plug-in works from another score into it.
struct PlugInCase {
    const char* plugIn;
    const char* example;
    const char* scriptFile = nullptr;
    const char* actions = "";
    const char* measures = "1-$LAST";
    const char* staves = "";
    int item = 0;
    const char* current = nullptr;
    bool pageTexts =
        false;  // the generated score has a text on each page and a header on the second to the last
};

constexpr twobyte kCaseStaves = 20;

const std::vector<PlugInCase>& PlugInCases();
const PlugInCase* FindPlugInCase(const std::string& plugIn);
// The measures each case is run at.
const std::vector<twobyte>& CaseMeasures();

// "<plug-in>-<measures>.json": the generated score's name in a folder of scores.
std::string CaseScoreName(const PlugInCase& plugIn, twobyte measures);
// Writes the generated score of the case to path. False, with the reason, when it cannot be made.
bool WriteCaseScore(const PlugInCase& plugIn, twobyte measures, const std::string& path, std::string& error);

// The command line of the run: fxhost, its bundle folder, `run`, the scores (the generated one read from
// score), the selection, the actions, the outputs (the generated score's written to output, another
// score's beside it) and --timings. Nothing, with the reason, when the actions cannot be read.
std::optional<std::vector<std::string>> CaseCommand(const PlugInCase& plugIn, twobyte measures,
                                                    const std::string& score, const std::string& output,
                                                    std::string& error);
