// Layout arithmetic done in floating point, brought back to whole host units.
#pragma once

#include <cmath>
#include <limits>

#include "FXTypes.h"

class FinPIRound {
public:
    FinPIRound() = delete;

    // Half away from zero: 0.5 added to a non-negative value or taken from a negative one, then truncated.
    // A value beyond the 32-bit range (a layout divided by a tiny scale) gives the nearer limit, and one
    // that is not a number gives 0, instead of an undefined conversion.
    static fourbyte HalfAway(double value) {
        if (std::isnan(value)) {
            return 0;
        }
        const double rounded = std::trunc(value < 0 ? value - 0.5 : value + 0.5);
        if (rounded <= std::numeric_limits<fourbyte>::min()) {
            return std::numeric_limits<fourbyte>::min();
        }
        if (rounded >= std::numeric_limits<fourbyte>::max()) {
            return std::numeric_limits<fourbyte>::max();
        }
        return static_cast<fourbyte>(rounded);
    }

    // A value stored in a 16-bit field, held at the nearer limit instead of wrapping.
    static twobyte Saturate16(long long value) {
        if (value < std::numeric_limits<twobyte>::min()) {
            return std::numeric_limits<twobyte>::min();
        }
        if (value > std::numeric_limits<twobyte>::max()) {
            return std::numeric_limits<twobyte>::max();
        }
        return static_cast<twobyte>(value);
    }
};
