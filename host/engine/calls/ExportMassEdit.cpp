// Host calls on the mass-edit progress display.
#include <cstdint>
#include <string>
#include <utility>

#include "Engine.h"
#include "Export.h"
#include "FXFunctions.h"
#include "Formatting.h"
#include "VersionCheck.h"

using namespace fxengine;

namespace {

// Writes only a protocol note; the calling function carries on with the unknown handle regardless.
void WarnUnknownHandle(const char* call, ufourbyte handle) {
    TheEngine().log.Write(logkind::kProtocol,
                          std::string(call) + ": no display open under handle " + std::to_string(handle));
}

}  // namespace

FX_EXPORT ufourbyte FX_StartMassEdit(const EREGION* region, fourbyte count, fourbyte version) {
    CheckVersion("FX_StartMassEdit", version);
    Engine& engine = TheEngine();
    // An injected failure gives handle 0 without starting anything. The start line is logged
    // either way, with the region text, the count and the handle.
    const ufourbyte handle = engine.injections.ShouldFail("FX_StartMassEdit", engine.documents.CurrentId())
                                 ? 0
                                 : engine.massEdit.Start();
    engine.log.Write(logkind::kMassEdit, "start " + RegionText(region) + " " + std::to_string(count) +
                                             " -> " + std::to_string(handle));
    return handle;
}

FX_EXPORT tbool FX_MassEditProgress(ufourbyte handle, fourbyte units, twobyte instrument, twobyte measure,
                                    twobyte layer, fourbyte version) {
    CheckVersion("FX_MassEditProgress", version);
    Engine& engine = TheEngine();
    // An unknown handle is only warned about: Progress still runs and its answer is returned,
    // since Progress takes no handle.
    if (!engine.massEdit.IsOpen(handle)) {
        WarnUnknownHandle("FX_MassEditProgress", handle);
    }
    const bool goOn = engine.massEdit.Progress();
    // A walk reports progress hundreds of times: the line is written without a format to parse.
    std::string line = "progress";
    line.reserve(48);
    // Each value is widened to int64 so the unsigned handle and the signed values share one
    // AppendNumber. For example, handle 7, units 120, instrument 2, measure 5 and layer 0 give
    // "progress 7 120 2 5 0 -> 1".
    for (const std::int64_t number : {std::int64_t{handle}, std::int64_t{units}, std::int64_t{instrument},
                                      std::int64_t{measure}, std::int64_t{layer}}) {
        line += ' ';
        AppendNumber(line, number);
    }
    line += goOn ? " -> 1" : " -> 0";
    engine.log.Write(logkind::kMassEdit, std::move(line));
    return goOn;
}

FX_EXPORT void FX_EndMassEdit(ufourbyte handle, tbool cancelled, fourbyte version) {
    CheckVersion("FX_EndMassEdit", version);
    Engine& engine = TheEngine();
    if (!engine.massEdit.IsOpen(handle)) {
        WarnUnknownHandle("FX_EndMassEdit", handle);
    }
    // End is called even for a handle just warned about.
    engine.massEdit.End(handle);
    engine.log.Write(logkind::kMassEdit, "end " + std::to_string(handle) + " " + std::to_string(cancelled));
}
