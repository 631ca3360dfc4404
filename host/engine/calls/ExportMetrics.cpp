// Host calls that report layout metrics of entries and their measures, from the saved document as it is
// at the call (the layouts worked out last are kept while it does not change, see MetricsCache.h).
#include "Engine.h"
#include "EntryMetrics.h"
#include "Export.h"
#include "FXFunctions.h"
#include "MetricsCache.h"
#include "VersionCheck.h"

using namespace fxengine;

FX_EXPORT tbool FX_GetEntryMetrics(twobyte staff, twobyte measure, ufourbyte entryNumber,
                                   EEntryMetrics* entry, EMeasureMetrics* measureMetrics, twobyte,
                                   fourbyte version) {
    CheckVersion("FX_GetEntryMetrics", version);
    Engine& engine = TheEngine();
    const Document* document = engine.documents.Current();
    if (!document || !entry) {
        return 0;
    }
    const auto placed = CachedMeasureMetrics(*document, staff, measure);
    if (!placed) {
        return 0;
    }
    for (twobyte layer = 0; layer < engine.layers.MaxLayers(); ++layer) {
        if (const auto found =
                SavedEntryMetricsOf(*document, {staff, measure, layer}, entryNumber, *placed)) {
            *entry = *found;
            if (measureMetrics) {
                *measureMetrics = *placed;
            }
            return 1;
        }
    }
    return 0;
}

FX_EXPORT tbool FX_GetTGFEntryMetrics(EXTGF2005a* frame, EEntryMetrics* entries,
                                      EMeasureMetrics* measureMetrics, twobyte, fourbyte version) {
    CheckVersion("FX_GetTGFEntryMetrics", version, FX_FRAME_CALL_VERSION);
    Engine& engine = TheEngine();
    const LoadedFrame* copy = LiveCopyOrReport(engine.loadedFrames, "FX_GetTGFEntryMetrics", frame);
    const Document* document = engine.documents.Current();
    if (!copy || !document || document->Id() != copy->document || copy->entries.empty() || !entries) {
        return 0;
    }
    const FrameKey key = copy->Key();
    const auto placed = CachedMeasureMetrics(*document, key.staff, key.measure);
    if (!placed) {
        return 0;
    }
    // Entries of the copy that are not saved yet have no place in the layout: their metrics stay zero.
    FrameEntryMetrics(*document, key, *placed, copy->entries, entries);
    if (measureMetrics) {
        *measureMetrics = *placed;
    }
    return 1;
}
