// One case of the validator: a random score, selection, settings record and answers for one plug-in, run
// through its loaded bundle as fxhost runs it, with every check of a run. A failing case prints its seed
// and leaves its score, actions and settings in a folder of its own with the fxhost command that runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LoadedBundle.h"
#include "PlugInProfiles.h"
#include "ScoreGenerator.h"

struct ValidatorOptions {
    std::uint64_t seed = 1;
    int cases = 25;                             // per plug-in
    double seconds = 0;                         // per plug-in; 0 = no limit
    unsigned caseSeconds = 120;                 // a case that takes longer is a hang
    std::string plugIn;                         // empty: every plug-in
    bool keepGoing = false;                     // run every case, not stopping at the first that fails
    std::string folder = "validator-failures";  // where failing cases leave their files
    std::string program = "fx_validator";
};
ValidatorOptions& Options();

// What a case does, all drawn from its seed.
struct ValidatorCase {
    std::uint64_t seed = 0;
    GeneratedScore score;
    GeneratedScore other;  // the second open score of a profile that asks for one; empty text: none
    std::string measures;  // fxhost's --measures; empty: nothing selected
    std::string staves;
    std::vector<unsigned char> record;  // stored before the run; empty: none
    bool yes = true;                    // the answer to the whole-document question
    bool dontAskAgain = false;          // the question's "don't ask again" box ticked
    bool checkOk = true;                // the answer to the plug-in's check question: OK, or Cancel
    bool hideCheck = false;             // its "don't ask again" box ticked (kept only with OK)
    std::vector<bool> subDialogs;       // each of the window's sub-dialogs shown before Go
    bool resetAnswers = false;          // Zelbrin: the about box's reset button first
    std::string failCall;  // the host function made to fail in the failure run; empty: Cancel is clicked
    int failAt = 1;  // the call that fails, or the update of the progress display whose Cancel is clicked
};

ValidatorCase MakeCase(const PlugInProfile& profile, const std::vector<unsigned char>& defaults,
                       std::uint64_t seed);
// The user's actions of the run, as script lines: of the `first` run, or of a later one, which the questions
// answered with "don't ask again" ticked do not ask; with `noticesHidden`, of a run whose notices the user
// chose not to be shown again.
std::vector<std::string> CaseActions(const PlugInProfile& profile, const ValidatorCase& c, bool first = true,
                                     bool noticesHidden = false);

// The cases run so far whose run showed their profile's notice of an unhandled tuplet, answered as expected.
int& NoticesShown();

// Runs one case and its checks, reporting faults as test failures; false when it failed.
bool RunCase(const PlugInProfile& profile, LoadedBundle& bundle, const ValidatorCase& c);
