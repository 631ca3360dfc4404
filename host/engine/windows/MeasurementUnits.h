// The measurement unit of the current document ('pfgp') in which dialog items show lengths.
#pragma once

#include "FXTypes.h"

namespace fxengine {

// EVPU in one unit: 1 EVPU, 2 inches, 3 centimetres, 4 points, 5 picas, 6 spaces; any other value is EVPU.
double EvpuPerUnit(twobyte unit);
// The current document's unit; EVPU when no document is open or it has no general preferences.
twobyte CurrentMeasurementUnit();

}  // namespace fxengine
