#include "RunCommand.h"

#include <nlohmann/json.hpp>

#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "LoadedBundle.h"
#include "ScoreChanges.h"
#include "SelectionSpec.h"
#include "platform/TestControls.h"
#include "platform/TextEncoding.h"

namespace {

std::vector<std::string> gEngineReports;

void CollectReport(const char* message) {
    gEngineReports.emplace_back(message);
}

// The beat of a measure of the current document in EDU; 0 when there is no such measure.
TimeEdu32 BeatLength(twobyte measure) {
    EDTMeasureSpec2005 spec{};
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(measure);
    ufourbyte size = sizeof spec;
    if (measure < 1 || !FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION)) {
        return 0;
    }
    return spec.beatLength;
}

// The document as its whole score file, every record and entry in full.
bool Snapshot(utwobyte document, nlohmann::json& score, std::string& error) {
    score = nlohmann::json::parse(FXSim_WholeScoreText(document), nullptr, false);
    if (score.is_discarded()) {
        error = "cannot read back the score";
        return false;
    }
    return true;
}

bool Select(utwobyte document, const RunOptions& options, std::string& error) {
    if (options.measures.empty()) {
        FXSim_ClearSelection(document);
        return true;
    }
    auto spec = ParseMeasures(options.measures, error);
    if (!spec || (!options.staves.empty() && !ParseStaves(options.staves, *spec, error))) {
        return false;
    }
    EREGION whole{};
    EREGION ignored{};
    FX_GetCurERegions(&whole, &ignored, &whole, FX_INTERFACE_VERSION);
    const auto region = ToRegion(*spec, BeatLength, whole.end.slot, error);
    return region && FXSim_SetSelection(document, &*region);
}

// Each log line after the prefix; the further lines of a line that holds several are indented.
void PrintLog(const char* kind, const char* prefix, std::ostream& out) {
    for (std::size_t i = 0; i < FXSim_LogCount(kind); ++i) {
        std::string line = FXSim_LogLine(kind, i);
        for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1)) {
            line.insert(at + 1, "    ");
        }
        out << prefix << line << "\n";
    }
}

std::string Utf8(const std::u16string& text) {
    return platform::text::toUtf8(text).value_or("?");
}

}  // namespace

int RunPlugIn(const RunOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    auto bundle = LoadedBundle::Load(options.bundlePath, error);
    if (!bundle || !bundle->Start(options.hostVersion, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    const utwobyte document = FXSim_OpenScore(options.scorePath.c_str());
    if (!document) {
        err << "fxhost: " << FXSim_LastError() << "\n";
        return 1;
    }
    if (!Select(document, options, error)) {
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
            << (options.measures.empty() ? " (it needs a selection: give --measures)" : "") << "\n";
        return 1;
    }
    nlohmann::json before;
    if (!Snapshot(document, before, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    QueueSteps(options.steps);
    platform::testing::failBrowser(options.browserFails);
    gEngineReports.clear();
    FXSim_SetFailureHandler(&CollectReport);
    const fourbyte result = bundle->Invoke(options.item, options.modifiers);
    // Windows that stay open after the command take the rest of the user's actions.
    FXSim_RunQueuedActions();
    FXSim_SetFailureHandler(nullptr);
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
    const bool failed = !gEngineReports.empty() || FXSim_LogCount("protocol") > 0 || unused > 0;
    nlohmann::json after;
    if (!Snapshot(document, after, error)) {
        err << "fxhost: " << error << "\n";
        return 1;
    }
    out << bundle->Name() << ": \"" << itemName << "\" returned " << result << "\n";
    if (PrintScoreChanges(before, after, out) == 0) {
        out << "Nothing changed.\n";
    }
    for (std::size_t step = 0; step < FXSim_UndoStepCount(document); ++step) {
        out << "Undo step: \"" << FXSim_UndoStepName(document, step) << "\"\n";
    }
    if (!FXSim_SaveScore(document, options.outputPath.c_str())) {
        err << "fxhost: " << FXSim_LastError() << "\n";
        return 1;
    }
    out << "Wrote " << options.outputPath << "\n";
    return failed ? 1 : 0;
}
