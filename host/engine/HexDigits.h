// Bytes as continuous hex digits ("00ff1a"), as score files write undeclared records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fxengine {

// Lower-case, two digits per byte, no blanks.
std::string HexDigits(std::span<const std::uint8_t> bytes);
// The value of one hex digit of either case, nothing for any other character.
std::optional<int> HexDigitValue(char c);

}  // namespace fxengine
