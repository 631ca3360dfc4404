// The measure metrics and frame layouts that the metrics calls worked out last, kept while nothing they
// were worked out from has changed: asking for the entries of a frame one after another lays the frame
// out once. Each answer is the one worked out afresh would be; only the last few measures and frames are
// kept.
#pragma once

#include <optional>

#include "Document.h"
#include "EntryPlacement.h"
#include "FXMetrics.h"
#include "FrameStore.h"

namespace fxengine {

// MeasureMetricsOf(document, staff, measure).
std::optional<EMeasureMetrics> CachedMeasureMetrics(const Document& document, twobyte staff, twobyte measure);

// The layout of the saved frame at key, in the measure of the given metrics; nullptr when the document
// has no frame there. Valid until the next call of either function.
FrameLayout* CachedFrameLayout(const Document& document, const FrameKey& key, const EMeasureMetrics& measure);

}  // namespace fxengine
