#include "JsonText.h"

#include <algorithm>

namespace fxengine {
namespace {

constexpr std::size_t kWidth = 110;
constexpr std::size_t kIndent = 2;

// Strings that are not valid UTF-8 are written with U+FFFD instead of failing.
std::string ScalarText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool IsScalar(const Json& value) {
    return !value.is_object() && !value.is_array();
}

void Write(const Json& value, std::size_t indent, std::size_t prefix, std::string& out);

void WriteNumbers(const Json& array, std::size_t indent, std::string& out) {
    const std::string pad(indent + kIndent, ' ');
    out += "[\n" + pad;
    std::size_t column = pad.size();
    for (std::size_t index = 0; index < array.size(); ++index) {
        const std::string text = ScalarText(array[index]) + (index + 1 < array.size() ? "," : "");
        if (column > pad.size() && column + 1 + text.size() > kWidth) {
            out += "\n" + pad;
            column = pad.size();
        } else if (column > pad.size()) {
            out += ' ';
            ++column;
        }
        out += text;
        column += text.size();
    }
    out += "\n" + std::string(indent, ' ') + "]";
}

void Write(const Json& value, std::size_t indent, std::size_t prefix, std::string& out) {
    const std::string line = JsonLine(value);
    if (IsScalar(value) || value.empty() || indent + prefix + line.size() <= kWidth) {
        out += line;
        return;
    }
    if (value.is_array() && std::all_of(value.begin(), value.end(), IsScalar)) {
        WriteNumbers(value, indent, out);
        return;
    }
    const std::string pad(indent + kIndent, ' ');
    out += value.is_object() ? "{\n" : "[\n";
    std::size_t index = 0;
    if (value.is_object()) {
        for (const auto& member : value.items()) {
            const std::string key = ScalarText(Json(member.key())) + ": ";
            out += pad + key;
            Write(member.value(), indent + kIndent, key.size(), out);
            out += ++index < value.size() ? ",\n" : "\n";
        }
    } else {
        for (const Json& element : value) {
            out += pad;
            Write(element, indent + kIndent, 0, out);
            out += ++index < value.size() ? ",\n" : "\n";
        }
    }
    out += std::string(indent, ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace

std::string JsonLine(const Json& value) {
    if (IsScalar(value)) {
        return ScalarText(value);
    }
    std::string text = value.is_object() ? "{" : "[";
    bool first = true;
    if (value.is_object()) {
        for (const auto& member : value.items()) {
            text += (first ? "" : ", ") + ScalarText(Json(member.key())) + ": " + JsonLine(member.value());
            first = false;
        }
    } else {
        for (const Json& element : value) {
            text += (first ? "" : ", ") + JsonLine(element);
            first = false;
        }
    }
    return text + (value.is_object() ? "}" : "]");
}

std::string JsonText(const Json& value) {
    std::string out;
    Write(value, 0, 0, out);
    return out + "\n";
}

}  // namespace fxengine
