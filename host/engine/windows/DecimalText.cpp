/*
 * Parses and formats the numbers that dialog items hold. Trimmed drops the surrounding blanks and
 * refuses non-ASCII text. Unsigned checks the character form and strips a leading plus.
 * std::from_chars then converts the text and must consume all of it. FormatDecimal prints four
 * decimals and strips the trailing zeros.
 */
#include "DecimalText.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace fxengine {
namespace {

constexpr int kShownDecimals = 4;

// The ASCII text between the blanks around it; nothing when it holds another character.
std::optional<std::string> Trimmed(std::u16string_view text) {
    const auto blank = [](char16_t unit) { return unit == u' ' || unit == u'\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit > 0x7F) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    return ascii;
}

// Checks the form sign, digits, at most one point (when allowed), at least one digit; gives the text without
// a leading plus sign, which the number parser does not take.
std::optional<std::string> Unsigned(std::u16string_view text, bool allowPoint) {
    std::optional<std::string> ascii = Trimmed(text);
    if (!ascii) {
        return std::nullopt;
    }
    std::string number = *ascii;
    if (!number.empty() && number.front() == '+') {
        number.erase(0, 1);
    }
    int digits = 0;
    int points = 0;
    for (std::size_t at = 0; at < number.size(); ++at) {
        const char c = number[at];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && allowPoint) {
            ++points;
        } else if (!(c == '-' && at == 0)) {
            return std::nullopt;
        }
    }
    // A lone "-" or "." has no digit and is refused; "1.2.3" has two points and is refused too.
    if (digits == 0 || points > 1) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<fourbyte> ParseWholeNumber(std::u16string_view text) {
    const std::optional<std::string> number = Unsigned(text, false);
    if (!number) {
        return std::nullopt;
    }
    fourbyte value = 0;
    // from_chars reports out of range for text beyond 32 bits, such as 3000000000, which then
    // gives nothing.
    const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
    if (error != std::errc() || end != number->data() + number->size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::u16string_view text) {
    const std::optional<std::string> number = Unsigned(text, true);
    if (!number) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(number->data(), number->data() + number->size(), value, std::chars_format::fixed);
    if (error != std::errc() || end != number->data() + number->size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatDecimal(double value) {
    // The negated comparison also catches NaN, so NaN and both infinities print as 0.
    if (!(value > -std::numeric_limits<double>::max() && value < std::numeric_limits<double>::max())) {
        return "0";
    }
    // The buffer is big enough for the largest finite double in fixed notation, over 300 digits,
    // plus four decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", kShownDecimals, value);
    std::string shown = text;
    // %.4f always prints a point, so stripping stops there: 2.5 prints "2.5000" and becomes "2.5",
    // while 3.0 becomes "3." and then "3".
    while (shown.back() == '0') {
        shown.pop_back();
    }
    if (shown.back() == '.') {
        shown.pop_back();
    }
    // A small negative such as -0.00001 rounds to "-0.0000", which would otherwise show as "-0".
    return shown == "-0" ? "0" : shown;
}

}  // namespace fxengine
