// fxhost: the command-line stand-in for the host application. It loads plug-in bundles as the host does
// and drives them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "FXSim.h"
#include "HeapPages.h"
#include "HostVersion.h"
#include "LoadedBundle.h"
#include "MenuListing.h"
#include "ProcessEnd.h"
#include "RunCommand.h"
#include "platform/TestControls.h"

namespace {

// Bundles are built into ../bundles beside the bin folder that holds fxhost.
std::string DefaultBundleFolder() {
    // A failed read leaves an empty path, so the folder falls back to "bundles" under the current
    // folder.
    std::error_code ignored;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (exe.parent_path().parent_path() / "bundles").string();
}

}  // namespace

int main(int argc, char** argv) {
    UseLargeHeapPages();
    CLI::App app{"fxhost: loads the plug-in bundles of the suite the way the host does and drives them"};
    // Exactly one of list or run must be given; CLI11 refuses the command line otherwise.
    app.require_subcommand(1);

    std::string bundleFolder = DefaultBundleFolder();
    std::string hostVersion = "0x11000000";
    std::vector<std::string> hidden;
    app.add_option("--bundles", bundleFolder, "Folder holding the bundles")->capture_default_str();
    app.add_option("--host-version", hostVersion, "Host version value passed to the bundles")
        ->capture_default_str()
        ->check([](const std::string& text) {
            return ParseHostVersion(text) ? std::string() : "not a 32-bit number such as 0x0C000000: " + text;
        });
    // Each name is passed to hideFunction once parsing is done, before either subcommand does its
    // work.
    app.add_option("--hide-function", hidden, "Host function that the engine should appear to lack");

    CLI::App* list =
        app.add_subcommand("list", "List the menu items of bundles with help texts and enable states");
    std::vector<std::string> plugIns;
    list->add_option("plug-ins", plugIns, "Plug-in names or bundle paths (default: every bundle)");
    bool listTimings = false;
    list->add_flag(
        "--timings", listTimings,
        "Print each bundle's milliseconds of loading, init and enumeration, of CPU time and on the "
        "clock");

    CLI::App* run = app.add_subcommand(
        "run", "Run a plug-in's menu item on score files (the first is current) and show what changed");
    RunOptions runOptions;
    std::string plugIn;
    bool shift = false;
    bool option = false;
    std::vector<std::string> answers;
    run->add_option("plug-in", plugIn, "Plug-in name or bundle path")->required();
    // Every score path must name an existing file, and the first one given is the current
    // document.
    run->add_option("scores", runOptions.scorePaths,
                    "Score files (JSON), opened in this order; the first is the current document")
        ->required()
        ->check(CLI::ExistingFile);
    run->add_option(
        "--measures", runOptions.measures,
        "Measures to select: 3-5, or with beats 3:2-5:3 (the score file's own selection when absent)");
    run->add_option("--staves", runOptions.staves, "Staves to select: 1-2 (default: every staff)");
    run->add_option("--view", runOptions.view,
                    "View of the first score: 0 the score (default), N its linked part N")
        ->check(CLI::Range(0, 0x7FFF));
    run->add_option("--view-mode", runOptions.viewMode,
                    "What the first score's window shows: page (page view) or scroll (scroll view); as the "
                    "score has it by default")
        ->check(CLI::IsMember({"page", "scroll"}));
    run->add_option("--page", runOptions.page, "Page the first score's window shows (its own by default)")
        ->check(CLI::Range(1, 0x7FFF));
    run->add_option("--item", runOptions.item, "Menu item index (0 = the plug-in's own item)")
        ->capture_default_str();
    // With extra args off, each -o takes one value, so it is repeated once per score and the
    // positional arguments after it are not taken as outputs.
    run->add_option(
           "-o,--output", runOptions.outputPaths,
           "Where to write a score, once per score in their order (written whether changed or not; a "
           "score without one goes to <score>.out.json in the current folder, only when changed)")
        ->allow_extra_args(false);
    run->add_flag("--shift", shift, "Hold Shift when choosing the item");
    run->add_flag("--option", option, "Hold Option when choosing the item");
    run->add_option("--answer", answers,
                    "Answers to the host's plain alerts, in order after the actions: ok, cancel, yes, no (a "
                    "plug-in's own questions are dialog 20001: --do \"click 20001 1\" for OK or Yes)")
        ->check(CLI::IsMember({"ok", "cancel", "yes", "no"}))
        ->allow_extra_args(false);
    std::vector<std::string> actions;
    std::string script;
    run->add_option("--cancel-progress", runOptions.cancelProgressAt,
                    "Click the progress display's Cancel at its Nth update (1 = the first) of the run")
        ->check(CLI::Range(1, 1000000000));
    auto* failCall = run->add_option("--fail-call", runOptions.failCall,
                                     "Make a call of this host function fail (FX_SaveTGF, FX_SaveEData, "
                                     "FX_LoadTGF, FX_CreateEData, ...), as a failing host would");
    run->add_option("--fail-at", runOptions.failAt, "With --fail-call: the call that fails (1 = the first)")
        ->check(CLI::Range(1, 1000000000))
        ->needs(failCall);
    auto* undo = run->add_flag("--undo", runOptions.undo,
                               "After the run, undo its steps (newest first) and show and write the scores "
                               "as they are then");
    // Likewise, --redo is refused without --undo.
    run->add_flag("--redo", runOptions.redo, "After --undo, redo the steps again")->needs(undo);
    run->add_option(
           "--do", actions,
           "A user action in a dialog, e.g. \"click 20006 1\", \"type 20003 7 Name\", \"alert yes\", "
           "or in the host while a window stays open: \"select 2 3-5 1-2\", \"score 2\", "
           "\"menu shift\" (after the script's actions)")
        ->allow_extra_args(false);
    run->add_option("--script", script, "File of user actions, one a line")->check(CLI::ExistingFile);
    run->add_flag("--no-browser", runOptions.browserFails, "The web browser cannot be started");
    run->add_flag("--timings", runOptions.timings,
                  "Print the seconds spent opening, running, showing the changes and saving, on the clock "
                  "and of CPU time, and the memory resident before and after opening and at the peak");

    // On a parse error or a help request, the macro returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    for (const std::string& name : hidden) {
        platform::testing::hideFunction(name);
    }
    // Dereferenced without a test, since the check on --host-version already refused any text that
    // does not parse. The same value goes to the engine and, for run, into the options.
    const ufourbyte version = *ParseHostVersion(hostVersion);
    FXSim_SetHostVersion(version);

    // True when the run subcommand was parsed; otherwise require_subcommand leaves list as the one
    // given.
    if (*run) {
        runOptions.bundlePath = ResolveBundle(plugIn, bundleFolder);
        runOptions.hostVersion = version;
        // Shift and Option become bits of one modifiers value: 0x0200 for Shift, 0x0800 for
        // Option, 0x0A00 with both.
        runOptions.modifiers = (shift ? 0x0200u : 0u) | (option ? 0x0800u : 0u);
        std::string error;
        // Steps are built in a fixed order: the script's first, then each --do in the order given,
        // then the answers.
        if (!script.empty()) {
            std::ifstream in(script);
            const auto steps = ParseActionScript(in, error);
            if (!steps) {
                std::cerr << "fxhost: " << script << ": " << error << "\n";
                return 1;
            }
            runOptions.steps = *steps;
        }
        for (const std::string& action : actions) {
            const auto steps = ParseActionLine(action, error);
            // The first action that fails to parse ends the program with status 1, naming the
            // action and the parser's reason.
            if (!steps) {
                std::cerr << "fxhost: --do \"" << action << "\": " << error << "\n";
                return 1;
            }
            runOptions.steps.insert(runOptions.steps.end(), steps->begin(), steps->end());
        }
        // Answers to the host's alerts come after the actions, as "alert" actions.
        for (const std::string& answer : answers) {
            // Each answer is ok, cancel, yes or no by the IsMember check on --answer, which the
            // unchecked use of steps relies on.
            const auto steps = ParseActionLine("alert " + answer, error);
            runOptions.steps.insert(runOptions.steps.end(), steps->begin(), steps->end());
        }
        // The scores are written by now: what the run still holds goes with the process.
        return FinishProcess(RunPlugIn(runOptions, std::cout, std::cerr));
    }

    std::vector<std::string> paths;
    // Each named plug-in is resolved against the bundle folder. When none is named, every bundle
    // found there is listed, and an empty folder is an error.
    for (const std::string& listed : plugIns) {
        paths.push_back(ResolveBundle(listed, bundleFolder));
    }
    if (paths.empty()) {
        paths = FindBundles(bundleFolder);
        if (paths.empty()) {
            std::cerr << "fxhost: no bundles in " << bundleFolder << "\n";
            return 1;
        }
    }
    // The exit status is 0 only when ListMenuItems reports success.
    return ListMenuItems(paths, version, std::cout, std::cerr, listTimings) ? 0 : 1;
}
