// The metrics of the entries of a saved frame, as the layout places them.
#pragma once

#include <optional>
#include <vector>

#include "Document.h"
#include "FXFrames.h"
#include "FXMetrics.h"

namespace fxengine {

struct SavedEntryMetrics {
    ufourbyte entryNumber;
    EEntryMetrics metrics;
};

// One per saved entry of the frame at key, in entry order (none when there is no frame); the metrics the
// control interface set for an entry replace those the layout gives it. Layouts are kept (see
// MetricsCache.h).
std::vector<SavedEntryMetrics> FrameEntryMetrics(const Document& document, const FrameKey& key,
                                                 const EMeasureMetrics& measure);

// The metrics of the first saved entry of the frame at key with the number, nothing when there is none.
// Only that entry's beam group is laid out.
std::optional<EEntryMetrics> SavedEntryMetricsOf(const Document& document, const FrameKey& key,
                                                 ufourbyte entryNumber, const EMeasureMetrics& measure);

}  // namespace fxengine
