// Typographic widths of text, the same for every face: half the point size per UTF-16 unit, an eighth
// more when bold. The system UI font is 12 points.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::text {

constexpr double kSystemFontSize = 12.0;
constexpr std::uint8_t kBoldEffect = 0x01;
constexpr std::uint8_t kItalicEffect = 0x02;

double width(std::u16string_view text, double pointSize, std::uint8_t effects);

}  // namespace platform::text
