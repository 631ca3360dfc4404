// Texts that callers hand to the engine as 0-terminated strings, read with a bound so that an
// unterminated buffer is never read past the bound, and the conversions between UTF-8 and UTF-16 that
// the engine's texts go through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

// The 8-bit text up to its terminator or max bytes; "" for a null pointer.
std::string BoundedText(const char* text, std::size_t max);
// The 8-bit text (UTF-8, or else Mac Roman) up to its terminator or max bytes, as UTF-8.
std::string Utf8FromEightBit(const char* text, std::size_t max);
// The UTF-16 text up to its terminator or max units, as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(const eUniChar16* text, std::size_t max);
// The UTF-8 text as UTF-16; nothing when the bytes are not well-formed UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view text);

}  // namespace fxengine
