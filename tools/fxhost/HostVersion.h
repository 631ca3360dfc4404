// The host version a user gives fxhost: a whole 32-bit number in C notation (0x0C000000, 201326592).
#pragma once

#include <optional>
#include <string>

#include "FXTypes.h"

// Nothing for text that is not one number throughout (no sign, blanks or trailing characters) or does
// not fit in 32 bits.
std::optional<ufourbyte> ParseHostVersion(const std::string& text);
