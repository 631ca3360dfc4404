// The metrics of the entries of a saved frame, as the layout places them.
#pragma once

#include <optional>
#include <span>

#include "Document.h"
#include "FXFrames.h"
#include "FXMetrics.h"

namespace fxengine {

// For each entry asked, the metrics of the first saved entry of the frame at key with its number, or zero
// metrics when the frame has none (or there is no frame), written to out[k] for asked[k]; the metrics the
// control interface set for an entry replace those the layout gives it. Layouts are kept (see
// MetricsCache.h).
void FrameEntryMetrics(const Document& document, const FrameKey& key, const EMeasureMetrics& measure,
                       std::span<const EXENTRY> asked, EEntryMetrics* out);

// The metrics of the first saved entry of the frame at key with the number, nothing when there is none.
// Only that entry's beam group is laid out.
std::optional<EEntryMetrics> SavedEntryMetricsOf(const Document& document, const FrameKey& key,
                                                 ufourbyte entryNumber, const EMeasureMetrics& measure);

}  // namespace fxengine
