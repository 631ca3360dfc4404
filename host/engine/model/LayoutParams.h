// The parameters of the engine's deterministic layout.
#pragma once

#include "FXSim.h"

namespace fxengine {

inline constexpr FXSimLayoutParams kDefaultLayoutParams{
    .measuresPerSystem = 4,
    .systemsPerPage = 2,
    .measureWidth = 480,
    .systemLeadIn = 96,
    .leftPad = 24,
    .rightPad = 24,
    .noteheadWidth = 24,
    .stemLength = 84,
    .graceStep = 24,
    .unscaledScale = 10000,
    .edgeScale = 10000,
    .stretch = 10000,
    .rightEdgeAdd = 0,
};

// Systems and pages hold at least one measure and one system, and scales divide.
inline bool IsUsable(const FXSimLayoutParams& params) {
    return params.measuresPerSystem >= 1 && params.systemsPerPage >= 1 && params.unscaledScale != 0 &&
           params.edgeScale != 0 && params.stretch != 0;
}

}  // namespace fxengine
