// The text forms of numbers, tags, regions and bytes used in the logs, document dumps and score files.
#pragma once

#include <charconv>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>

#include "FXTypes.h"

namespace fxengine {

// Appends the number in decimal. Inline: score files write several numbers for every entry.
inline void AppendNumber(std::string& out, std::int64_t number) {
    char digits[24];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), number).ptr);
}

// 'O\x06IS': four characters in quotes, control and non-ASCII bytes as \xNN, quote and backslash escaped.
std::string TagText(EXTAG tag);
// "{list slot measure position}-{list slot measure position}", or "null".
std::string RegionText(const EREGION* region);
// "00 04 1f", lower-case pairs separated by blanks.
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace fxengine
