// Control interface: layout parameters, layout updates, and measures added without laying them out.
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "FrameHolders.h"
#include "Layout.h"
#include "Measures.h"
#include "NewDocumentRecords.h"
#include "RecordLayouts.h"

using namespace fxengine;

namespace {

// Highest measure number that FXSim_AddMeasures may reach.
constexpr int kLastMeasureNumber = 0x7FFF;

}  // namespace

FX_EXPORT void FXSim_GetLayoutParams(FXSimLayoutParams* params) {
    if (params) {
        *params = TheEngine().layout;
    }
}

FX_EXPORT tbool FXSim_SetLayoutParams(const FXSimLayoutParams* params) {
    // Parameters that IsUsable rejects leave the engine's layout as it was.
    if (!params || !IsUsable(*params)) {
        return 0;
    }
    TheEngine().layout = *params;
    return 1;
}

FX_EXPORT tbool FXSim_UpdateLayout(utwobyte document) {
    Document* target = TheEngine().documents.Find(document);
    if (!target) {
        return 0;
    }
    LayOut(*target);
    return 1;
}

FX_EXPORT tbool FXSim_AddMeasures(utwobyte document, twobyte count) {
    Document* target = TheEngine().documents.Find(document);
    if (!target || count < 0) {
        return 0;
    }
    RecordStore& records = target->Records();
    // New measures are numbered on from the last one. With 10 measures and a count of 3, first is
    // 11 and last is 13. A count of 0 makes last equal first minus 1, so no measure is saved, but
    // AddFrameHolders still runs with that range.
    const int first = LastMeasure(records) + 1;
    const int last = first + count - 1;
    // The range is checked before anything is saved, so a refused call adds no measures.
    if (last > kLastMeasureNumber) {
        return 0;
    }
    for (int measure = first; measure <= last; ++measure) {
        RecordKey key{.number = static_cast<std::uint32_t>(measure)};
        records.Save(measurespec::kTag, key, NewMeasureSpec());
    }
    AddFrameHolders(records, static_cast<twobyte>(first), static_cast<twobyte>(last));
    return 1;
}
