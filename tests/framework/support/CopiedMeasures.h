// The measures the region tests copy from and into.
#pragma once

#include "FXTypes.h"

constexpr twobyte kSourceMeasure = 2;
constexpr twobyte kTargetMeasure = 5;
