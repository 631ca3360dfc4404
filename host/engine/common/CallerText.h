// Texts that callers hand to the engine as 0-terminated strings, read with a bound so that an
// unterminated buffer is never read past the bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

// The 8-bit text up to its terminator or max bytes; "" for a null pointer.
std::string BoundedText(const char* text, std::size_t max);
// The 8-bit text (UTF-8, or else Mac Roman) up to its terminator or max bytes, as UTF-8.
std::string Utf8FromEightBit(const char* text, std::size_t max);
// The UTF-16 text up to its terminator or max units; empty for a null pointer.
std::u16string BoundedUnits(const eUniChar16* text, std::size_t max);
// The UTF-16 text up to its terminator or max units, as UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromUtf16(const eUniChar16* text, std::size_t max);
// Copies as much of text as fits in size - 1 units, never ending between the two units of a surrogate
// pair, and a terminator. Nothing for a null buffer or a size below 1.
void CopyTerminated(std::u16string_view text, eUniChar16* buffer, std::size_t size);

}  // namespace fxengine
