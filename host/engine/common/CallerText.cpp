/*
 * Reads caller strings with a bound and converts them to UTF-8, and copies UTF-16 back into caller
 * buffers with a terminator. The UTF-8 conversions build on BoundedText and BoundedUnits.
 */
#include "CallerText.h"

#include <algorithm>
#include <cstring>

#include "platform/TextEncoding.h"

namespace fxengine {

std::string BoundedText(const char* text, std::size_t max) {
    // strnlen stops at max, so an unterminated buffer yields exactly max bytes.
    return text ? std::string(text, strnlen(text, max)) : std::string();
}

std::string Utf8FromEightBit(const char* text, std::size_t max) {
    const std::string bytes = BoundedText(text, max);
    // Bytes that fromUtf8 accepts are kept as they are. Any others are read as Mac Roman, and a
    // failed conversion gives "".
    if (platform::text::fromUtf8(bytes)) {
        return bytes;
    }
    return platform::text::toUtf8(platform::text::fromMacRoman(bytes)).value_or(std::string());
}

std::u16string BoundedUnits(const eUniChar16* text, std::size_t max) {
    std::u16string units;
    for (std::size_t i = 0; text && i < max && text[i] != 0; ++i) {
        units.push_back(text[i]);
    }
    return units;
}

std::string Utf8FromUtf16(const eUniChar16* text, std::size_t max) {
    std::u16string units = BoundedUnits(text, max);
    // A lone surrogate has no UTF-8 form: it becomes the replacement character.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        // For D83D DE00 the pair is kept and the low unit skipped. A lone DE00, or D83D followed
        // by 0041, becomes FFFD.
        const bool pairedHigh =
            high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
        if (pairedHigh) {
            ++i;
        } else if (high || low) {
            units[i] = 0xFFFD;
        }
    }
    return platform::text::toUtf8(units).value_or(std::string());
}

void CopyTerminated(std::u16string_view text, eUniChar16* buffer, std::size_t size) {
    if (!buffer || size < 1) {
        return;
    }
    std::size_t length = std::min(text.size(), size - 1);
    // Backs off only when the text was cut. With size 3 and "a" plus a pair, the copy stops after
    // "a" rather than keep half a pair.
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) {
        --length;
    }
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = 0;
}

}  // namespace fxengine
