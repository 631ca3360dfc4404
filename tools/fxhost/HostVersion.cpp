/*
 * Reads the host version a user gives as text and turns it into a 32-bit number, or into nothing
 * when the text is not one number that fits.
 */
#include "HostVersion.h"

#include <charconv>
#include <cstdint>
#include <limits>

std::optional<ufourbyte> ParseHostVersion(const std::string& text) {
    // As C writes numbers: 0x for hexadecimal, a leading 0 for octal, decimal otherwise.
    int base = 10;
    std::size_t digits = 0;
    // "0x" alone stays decimal. from_chars then stops at the 'x', so the text is refused. A lone
    // "0" is read as decimal 0.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        digits = 2;
    } else if (text.size() > 1 && text[0] == '0') {
        base = 8;
        digits = 1;
    }
    // The value is read wider than 32 bits so that a value just above the limit is refused by the
    // explicit check.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data() + digits, end, value, base);
    if (text.empty() || problem != std::errc() || stop != end ||
        value > std::numeric_limits<ufourbyte>::max()) {
        return std::nullopt;
    }
    return static_cast<ufourbyte>(value);
}
