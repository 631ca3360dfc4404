#include "platform/JsonInput.h"

namespace platform::json_input {
namespace {

// The place of the first array or object that opens below kMaxDepth levels, or nothing. Brackets inside
// strings do not count; a text that is not JSON is left to the parser to describe.
std::optional<std::string> tooDeep(std::string_view text) {
    std::size_t depth = 0;
    std::size_t line = 1;
    std::size_t column = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) {
                return "line " + std::to_string(line) + ", column " + std::to_string(column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's message without its "[json.exception...] " tag.
std::string describe(const nlohmann::json::exception& fault) {
    const std::string message = fault.what();
    const auto tagEnd = message.find("] ");
    return tagEnd == std::string::npos ? message : message.substr(tagEnd + 2);
}

template <typename Json>
std::optional<Json> parseAs(std::string_view text, std::string& error) {
    if (const auto place = tooDeep(text)) {
        error = "not JSON: arrays and objects nest deeper than " + std::to_string(kMaxDepth) + " levels at " +
                *place;
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& fault) {
        // Syntax errors, and numbers too large for a double ("1e400"), which the library reports apart.
        error = "not JSON: " + describe(fault);
        return std::nullopt;
    }
}

}  // namespace

std::optional<nlohmann::json> parse(std::string_view text, std::string& error) {
    return parseAs<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text, std::string& error) {
    return parseAs<nlohmann::ordered_json>(text, error);
}

}  // namespace platform::json_input
