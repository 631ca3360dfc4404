// The text forms of tags, regions and bytes used in the logs and in document dumps.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "FXTypes.h"

namespace fxengine {

// 'O\x06IS': four characters in quotes, control and non-ASCII bytes as \xNN, quote and backslash escaped.
std::string TagText(EXTAG tag);
// "{list slot measure position}-{list slot measure position}", or "null".
std::string RegionText(const EREGION* region);
// "00 04 1f", lower-case pairs separated by blanks.
std::string HexBytes(std::span<const std::uint8_t> bytes);

}  // namespace fxengine
