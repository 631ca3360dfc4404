// Numbers as dialog items show them: whole numbers, and decimals of an optional sign, digits and at most one
// point (blanks around are ignored).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

// Nothing when the text is not a whole number that fits 32 bits.
std::optional<fourbyte> ParseWholeNumber(std::u16string_view text);
// Nothing when the text is not a decimal number.
std::optional<double> ParseDecimal(std::u16string_view text);
// At most 4 decimals, without trailing zeros or a trailing point; never "-0".
std::string FormatDecimal(double value);

}  // namespace fxengine
