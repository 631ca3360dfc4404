// The host actions of a script: a selection made in a score, a score made current, the menu item chosen
// again. They are played between the dialog actions, while a window stays open.
#include "HostActions.h"
#include "ActionScript.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimDialogs.h"
#include "SelectionSpec.h"
#include "StepQueue.h"

namespace {

// The time signature of a measure of the current document; no beat when there is no such measure.
MeasureTime TimeOfMeasure(twobyte measure) {
    EDTMeasureSpec2005 spec{};
    EDataID id{};
    id.other.cmper1 = static_cast<CMPER>(measure);
    ufourbyte size = sizeof spec;
    if (measure < 1 || !FX_LoadEData(EDTMeasureSpec2005_TAG, &id, &spec, &size, EDTMeasureSpec2005_VERSION)) {
        return {};
    }
    return {spec.beatLength, spec.beats};
}

}  // namespace

std::optional<EREGION> SelectionOfCurrentScore(const std::string& measures, const std::string& staves,
                                               std::string& error) {
    auto spec = ParseMeasures(measures, error);
    if (!spec || (!staves.empty() && !ParseStaves(staves, *spec, error))) {
        return std::nullopt;
    }
    EREGION whole{};
    EREGION ignored{};
    FX_GetCurERegions(&whole, &ignored, &whole, FX_INTERFACE_VERSION);
    return ToRegion(*spec, TimeOfMeasure, whole.end.slot, error);
}

bool PlayHostStep(const HostStep& step, const std::vector<utwobyte>& documents,
                  const std::function<void(std::uint32_t)>& chooseMenuItem, std::string& error) {
    if (step.kind == HostStep::Kind::kMenu) {
        chooseMenuItem(step.modifiers);
        return true;
    }
    if (step.score > static_cast<int>(documents.size())) {
        error = "there is no score " + std::to_string(step.score) + " (" + std::to_string(documents.size()) +
                " given)";
        return false;
    }
    const utwobyte document = documents[static_cast<std::size_t>(step.score - 1)];
    if (step.kind == HostStep::Kind::kCurrent) {
        return FXSim_SetCurrentDocument(document) != 0 ||
               (error = "score " + std::to_string(step.score) + " could not be made current", false);
    }
    if (step.measures.empty()) {
        FXSim_ClearSelection(document);
        return true;
    }
    // The measures are read in the score selected in; the current score stays current.
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    FX_SetCurrentViriziDocument(document, FX_INTERFACE_VERSION);
    const auto region = SelectionOfCurrentScore(step.measures, step.staves, error);
    FX_SetCurrentViriziDocument(current, FX_INTERFACE_VERSION);
    if (!region) {
        error = "select " + std::to_string(step.score) + " " + step.measures + ": " + error;
        return false;
    }
    return FXSim_SetSelection(document, &*region) != 0 ||
           (error = "score " + std::to_string(step.score) + " refused the selection", false);
}

bool PlayStepsAfterCommand(const std::vector<ScriptStep>& steps, std::size_t next,
                           const std::vector<utwobyte>& documents,
                           const std::function<void(std::uint32_t)>& chooseMenuItem, std::string& error) {
    FXSim_RunQueuedActions();
    while (next < steps.size()) {
        if (!PlayHostStep(std::get<HostStep>(steps[next]), documents, chooseMenuItem, error)) {
            FXSim_ClearActions();
            return false;
        }
        next = QueueStepsFrom(steps, next + 1);
        FXSim_RunQueuedActions();
    }
    return true;
}
