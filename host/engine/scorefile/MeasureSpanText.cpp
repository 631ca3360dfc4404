/*
 * Reads and writes a run of measures as two decimal numbers joined by a dash, parsing each side
 * with std::from_chars.
 */
#include "MeasureSpanText.h"

#include <charconv>

namespace fxengine {

std::optional<MeasureSpan> ParseMeasureSpan(std::string_view text) {
    const auto dash = text.find('-');
    // Both sides must be non-empty, which read's digits[0] relies on; "-5" and "3-" give nothing.
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == text.size()) {
        return std::nullopt;
    }
    const auto read = [](std::string_view digits, std::int64_t& value) {
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Every byte must be read, so "3-5-7" fails on its second side.
        return error == std::errc{} && end == digits.data() + digits.size() && digits[0] != '+' &&
               digits[0] != '-';
    };
    MeasureSpan span;
    if (!read(text.substr(0, dash), span.first) || !read(text.substr(dash + 1), span.last)) {
        return std::nullopt;
    }
    return span;
}

std::string MeasureSpanText(std::int64_t first, std::int64_t last) {
    return std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace fxengine
