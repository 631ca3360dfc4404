// Control interface: metrics set outright for one entry or one measure of a staff, and how often frames were
// laid out for the metrics calls.
#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "MetricsCache.h"

using namespace fxengine;

FX_EXPORT tbool FXSim_SetEntryMetrics(utwobyte document, twobyte staff, twobyte measure,
                                      ufourbyte entryNumber, const EEntryMetrics* metrics) {
    Engine& engine = TheEngine();
    if (!engine.documents.Find(document)) {
        return 0;
    }
    engine.metricsOverrides.SetEntry(document, staff, measure, entryNumber, metrics);
    return 1;
}

FX_EXPORT tbool FXSim_SetMeasureMetrics(utwobyte document, twobyte staff, twobyte measure,
                                        const EMeasureMetrics* metrics) {
    Engine& engine = TheEngine();
    if (!engine.documents.Find(document)) {
        return 0;
    }
    engine.metricsOverrides.SetMeasure(document, staff, measure, metrics);
    return 1;
}

FX_EXPORT size_t FXSim_FrameLayoutCount(void) {
    return FrameLayoutsWorkedOut();
}
