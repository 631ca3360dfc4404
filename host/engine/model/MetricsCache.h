// The measure metrics and frame layouts that the metrics calls worked out, kept while nothing they were
// worked out from has changed: asking for the entries of a frame one after another lays the frame out once,
// and a save of a record the layout did not read keeps it. Each answer is the one worked out afresh would
// be. One staff's worth of measures and frames is kept, and a few more, the ones used longest ago going
// first. Everything kept is forgotten once the outermost edit has ended (a plug-in's passes over the score
// are then done) or a document has closed.
#pragma once

#include <cstddef>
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
// The same for frame, the saved frame found at key.
FrameLayout& CachedFrameLayout(const Document& document, const FrameKey& key, const Frame& frame,
                               const EMeasureMetrics& measure);

// How many frame layouts CachedFrameLayout has worked out since the process started.
std::size_t FrameLayoutsWorkedOut();

}  // namespace fxengine
