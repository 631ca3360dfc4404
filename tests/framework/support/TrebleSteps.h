// Treble staff: step 0 is middle C, below the staff's middle line (stem up); step 10 is its top line
// (stem down).
#pragma once

#include "FXTypes.h"

constexpr twobyte kLow = 0;
constexpr twobyte kHigh = 10;
