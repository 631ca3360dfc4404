// Conversions between UTF-16 and the 8-bit encodings the suite meets: UTF-8 and Mac Roman.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> fromUtf8(std::string_view bytes);
// Every byte has a Mac Roman character, so this always succeeds.
std::u16string fromMacRoman(std::string_view bytes);
// Nothing when the text holds a lone surrogate.
std::optional<std::string> toUtf8(std::u16string_view text);
// Characters that Mac Roman lacks become '?'.
std::string toMacRoman(std::u16string_view text);

}  // namespace platform::text
