// The clefs of a new document's clef list, by index.
#pragma once

#include "FXTypes.h"

constexpr twobyte kTreble = 0;
constexpr twobyte kBass = 1;
constexpr twobyte kAlto = 2;
constexpr twobyte kTenor = 3;
