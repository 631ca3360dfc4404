// Bytes as continuous hex digits ("00ff1a"), as preference files and score files write raw bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::hex_text {

// Lower-case, two digits per byte, no blanks.
std::string digits(std::span<const std::uint8_t> bytes);
// The value of one hex digit of either case, nothing for any other character.
std::optional<int> digitValue(char c);

}  // namespace platform::hex_text
