/*
 * Runs one menu item of a bundle over the given scores and reports everything the run did.
 * RunPlugIn loads and starts the bundle, then opens the scores. It sets the selection and view,
 * checks the item, queues the scripted dialog actions and sets up failure collection before
 * invoking the item. After the item is invoked, the remaining host and dialog steps are played,
 * any open windows are closed, and the logs are compared against the counts taken before the
 * invoke. Any report, refused call, unused action, failed preference write, missed cancel or
 * change outside an undo step makes the run fail, yet the changes are still printed and the scores
 * written.
 */
#include "RunCommand.h"

#include "FXDialogFunctions.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "HostActions.h"
#include "LoadedBundle.h"
#include "RunScores.h"
#include "RunTimings.h"
#include "SelectionSpec.h"
#include "StepQueue.h"
#include "platform/Preferences.h"
#include "platform/TestControls.h"
#include "platform/TextEncoding.h"
#include "platform/Windows.h"

namespace {

// Collects messages from the failure handler during one run. The list is cleared before each
// invoke and read after it.
std::vector<std::string> gEngineReports;

void CollectReport(const char* message) {
    gEngineReports.emplace_back(message);
}

// Whether the current document has a selection.
bool CurrentHasSelection() {
    // Only the selection is asked for; the document and whole-region pointers are null.
    EREGION ignored{};
    return FX_GetCurERegions(nullptr, &ignored, nullptr, FX_INTERFACE_VERSION) != 0;
}

// The view and page the current score shows, as asked.
bool ShowView(const std::vector<RunScore>& scores, const RunOptions& options, std::string& error) {
    // The first score is the one made current, so the view and page apply to it alone.
    const utwobyte document = scores.front().document;
    if (options.view != 0 && !FXSim_SetCurrentView(document, static_cast<twobyte>(options.view))) {
        error = scores.front().path + " has no linked part " + std::to_string(options.view);
        return false;
    }
    if (!options.viewMode.empty()) {
        // Any non-empty mode other than "page" selects the other view.
        FXSim_SetPageView(document, options.viewMode == "page" ? 1 : 0);
    }
    if (options.page != 0 && !FXSim_SetPageShown(document, static_cast<twobyte>(options.page))) {
        error = "no page " + std::to_string(options.page) + " can be shown";
        return false;
    }
    return true;
}

// Each log line after the prefix; the further lines of a line that holds several are indented.
void PrintLog(const char* kind, const char* prefix, std::ostream& out) {
    for (std::size_t i = 0; i < FXSim_LogCount(kind); ++i) {
        std::string line = FXSim_LogLine(kind, i);
        // Each newline is followed by four spaces: "a\nb" becomes "a\n    b". The search resumes
        // inside the inserted spaces, so the same newline is never found twice.
        for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1)) {
            line.insert(at + 1, "    ");
        }
        out << prefix << line << "\n";
    }
}

std::string Utf8(const std::u16string& text) {
    return platform::text::toUtf8(text).value_or("?");
}

// Calls of the progress display so far.
std::size_t ProgressCalls() {
    std::size_t calls = 0;
    // The count covers the whole log. Callers take a difference of two counts to get the calls of
    // one run.
    for (std::size_t i = 0; i < FXSim_LogCount("massedit"); ++i) {
        calls += std::string_view(FXSim_LogLine("massedit", i)).starts_with("progress ") ? 1 : 0;
    }
    return calls;
}

// Whether the progress display's Cancel was clicked as asked; says so either way.
bool ReportCancel(int cancelAt, std::size_t calls, std::ostream& out, std::ostream& err) {
    // A value of zero or less means no cancel was asked for, which always passes.
    if (cancelAt <= 0) {
        return true;
    }
    if (calls < static_cast<std::size_t>(cancelAt)) {
        err << "fxhost: the progress display was updated " << calls << " time(s); its Cancel at update "
            << cancelAt << " was never clicked\n";
        return false;
    }
    out << "Progress: Cancel clicked at update " << cancelAt << "\n";
    return true;
}

}  // namespace

// The measures are read in whichever score is current, and the region is set on the first score.
bool SelectInScores(const std::vector<RunScore>& scores, const RunOptions& options, std::string& error) {
    // The current score keeps the selection its file holds unless another is asked for; the others have
    // none, so that an all-documents mode works on the whole of each.
    for (std::size_t index = 1; index < scores.size(); ++index) {
        FXSim_ClearSelection(scores[index].document);
    }
    const utwobyte document = scores.front().document;
    if (options.measures.empty()) {
        return true;
    }
    const auto region = SelectionOfCurrentScore(options.measures, options.staves, error);
    return region && FXSim_SetSelection(document, &*region);
}

bool ChangesAreInUndoSteps(const std::vector<RunScore>& scores, std::size_t changesBefore,
                           std::ostream& err) {
    bool inSteps = true;
    for (const RunScore& score : scores) {
        const std::size_t open = FXSim_OpenEditCount(score.document);
        if (open > 0) {
            err << "fxhost: the run left " << open << " undoable edit(s) open in " << score.path
                << "; its changes are in no undo step\n";
            inSteps = false;
        }
    }
    const std::size_t logged = FXSim_LogCount("changes");
    // Only lines logged after changesBefore count. The first of them sits at index changesBefore.
    const std::size_t loose = logged > changesBefore ? logged - changesBefore : 0;
    if (loose > 0) {
        err << "fxhost: the run made " << loose
            << " change(s) outside any undoable edit, the first: " << FXSim_LogLine("changes", changesBefore)
            << "\n";
        inSteps = false;
    }
    return inSteps;
}

void CloseOpenWindows() {
    // The scan restarts from the front after every close, because closing can change the window
    // list. It ends when no dialog window is left or when a close leaves its dialog open.
    for (bool closed = true; closed;) {
        closed = false;
        for (OpaqueWindowPtr* window : platform::windows::frontToBack()) {
            if (FXSim_DialogId(window) != 0) {
                FXSim_Deliver(window, FX_MSG_CLOSE, 0, 0);
                closed = FXSim_DialogId(window) == 0;
                break;
            }
        }
    }
}

// Uses throwaway timings for callers that do not print them.
int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err) {
    RunTimings timings;
    return RunPlugIn(options, out, err, timings);
}

int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err, RunTimings& timings) {
    std::string error;
    auto bundle = LoadedBundle::Load(options.bundlePath, error);
    if (!bundle || !bundle->Start(options.hostVersion, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    // The clock starts after the bundle has started, so loading and init are not timed here.
    timings.Start();
    const auto scores = OpenScores(options.scorePaths, options.outputPaths, error);
    if (!scores || scores->empty()) {
        err << "fxhost: " << (scores ? "no score given" : error) << "\n";
        return 1;
    }
    timings.Lap("open");
    if (!SelectInScores(*scores, options, error) || !ShowView(*scores, options, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    const auto items = bundle->Enumerate();
    if (options.item < 0 || options.item >= static_cast<int>(items.size())) {
        err << "fxhost: " << bundle->Name() << " has no menu item " << options.item << " (it has "
            << items.size() << ")\n";
        return 1;
    }
    const std::string itemName = Utf8(items[static_cast<std::size_t>(options.item)].menuText);
    if (!bundle->IsEnabled(options.item)) {
        err << "fxhost: the menu item \"" << itemName << "\" is disabled"
            << (CurrentHasSelection() ? "" : " (it needs a selection: give --measures)") << "\n";
        return 1;
    }
    MarkScores(*scores);
    // Queues the dialog steps up to the first host step and returns that step's index.
    std::size_t nextHostStep = QueueStepsFrom(options.steps, 0);
    platform::testing::failBrowser(options.browserFails);
    gEngineReports.clear();
    // Only the writes of this run count.
    platform::prefs::takeFailedWrites();
    FXSim_SetFailureHandler(&CollectReport);
    if (!options.failCall.empty()) {
        FXSim_FailCall(options.failCall.c_str(), 0, 0, options.failAt);
    }
    // The baselines are taken just before the invoke, so the checks afterwards count only what
    // this run logged.
    const std::size_t progressBefore = ProgressCalls();
    const std::size_t changesBefore = FXSim_LogCount("changes");
    FXSim_CancelProgressAt(options.cancelProgressAt);
    const fourbyte result = bundle->Invoke(options.item, options.modifiers);
    // Windows that stay open after the command take the rest of the user's actions, with the changes the
    // user makes in the host between them.
    std::vector<utwobyte> documents;
    for (const RunScore& score : *scores) {
        documents.push_back(score.document);
    }
    // The lambda holds references to the bundle and the options, which outlive every call made
    // within this function.
    const auto chooseAgain = [&bundle, &options](std::uint32_t modifiers) {
        bundle->Invoke(options.item, modifiers);
    };
    const bool hostStepsPlayed =
        PlayStepsAfterCommand(options.steps, nextHostStep, documents, chooseAgain, error);
    if (!hostStepsPlayed) {
        err << "fxhost: " << error << "\n";
    }
    // The windows are closed before the undo check, so changes made while closing them are checked
    // too.
    CloseOpenWindows();
    const bool inSteps = ChangesAreInUndoSteps(*scores, changesBefore, err);
    // The handler and the cancel point are reset before the logs are printed and the checks run.
    FXSim_SetFailureHandler(nullptr);
    FXSim_CancelProgressAt(0);
    PrintLog("dialog", "Dialog: ", out);
    PrintLog("alert", "Alert: ", out);
    for (const std::string& report : gEngineReports) {
        err << "fxhost: " << report << "\n";
    }
    if (!gEngineReports.empty()) {
        err << "fxhost: give the missing answers with --do ACTION or --script FILE (see fxhost run --help)\n";
    }
    // Calls the host refused are the plug-in's faults (a dialog its resources lack, for instance).
    for (std::size_t i = 0; i < FXSim_LogCount("protocol"); ++i) {
        err << "fxhost: the host refused a call: " << FXSim_LogLine("protocol", i) << "\n";
    }
    const std::size_t unused = FXSim_PendingActions();
    if (unused > 0) {
        err << "fxhost: " << unused << " scripted action(s) were not used\n";
    }
    // Settings the user changed but the store could not keep are lost: the run did not do what was asked.
    const int failedWrites = platform::prefs::takeFailedWrites();
    if (failedWrites > 0) {
        err << "fxhost: " << failedWrites
            << " write(s) of the preferences failed; the settings were not kept\n";
    }
    const bool cancelled = ReportCancel(options.cancelProgressAt, ProgressCalls() - progressBefore, out, err);
    // Each of these problems makes the run fail but does not stop it: the result line, the changes
    // and the scores still follow.
    bool failed = !gEngineReports.empty() || FXSim_LogCount("protocol") > 0 || unused > 0 ||
                  failedWrites > 0 || !cancelled || !inSteps || !hostStepsPlayed;
    timings.Lap("run");
    out << bundle->Name() << ": \"" << itemName << "\" returned " << result << "\n";
    if (options.undo && !UndoSteps(*scores, options.redo, out, error)) {
        err << "fxhost: " << error << "\n";
        failed = true;
    }
    // A failure to print the changes ends the run before any score is written.
    if (!PrintChanges(*scores, out, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    timings.Lap("changes");
    // failed is passed on so WriteScores can treat a failed run differently.
    if (!WriteScores(*scores, failed, out, err)) {
        return 1;
    }
    timings.Lap("save");
    if (options.timings) {
        out << "Timings: " << timings.Text() << "\n";
        out << "CPU time: " << timings.CpuText() << "\n";
        out << "Resident: " << timings.ResidentText() << "\n";
    }
    return failed ? 1 : 0;
}
