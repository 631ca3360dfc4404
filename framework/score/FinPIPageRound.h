// Page arithmetic in extended precision, rounded half away from zero into 32 bits (held at the limits).
#pragma once

#include <cmath>
#include <limits>

#include "FXTypes.h"

inline fourbyte FinPIPageRound(long double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const long double rounded = std::trunc(value < 0 ? value - 0.5L : value + 0.5L);
    if (rounded <= std::numeric_limits<fourbyte>::min()) {
        return std::numeric_limits<fourbyte>::min();
    }
    if (rounded >= std::numeric_limits<fourbyte>::max()) {
        return std::numeric_limits<fourbyte>::max();
    }
    return static_cast<fourbyte>(rounded);
}

// A 16-bit record field scaled: it wraps like the field.
inline twobyte FinPIPageScaled16(twobyte value, long double factor) {
    return static_cast<twobyte>(FinPIPageRound(value * factor));
}
