// Where a measure of a staff sits in the current layout.
#pragma once

#include <optional>

#include "Document.h"
#include "FXMetrics.h"

namespace fxengine {

// Nothing when the measure lies in no staff system or the staff has no slot in that system's list.
// Otherwise the metrics the control interface set for it, or those the layout gives: the system, the
// scales and width of the layout parameters, the staff's distance from the system's top as the place of
// its top line, 0 as the base of extents (the system's top), and the left edge after the page and system
// margins, the system's lead-in and the earlier measures of the system.
std::optional<EMeasureMetrics> MeasureMetricsOf(const Document& document, twobyte staff, twobyte measure);

}  // namespace fxengine
