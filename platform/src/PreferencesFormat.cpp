/*
 * Converts one domain of preferences to and from JSON text. Each key maps to an object holding
 * either "data" as hexadecimal text or "bool" as a JSON boolean. Parsing does not stop at a bad
 * entry: it keeps the good entries and records one fault message for each bad one. domainFileName
 * turns a domain name into a file name by escaping unsafe bytes.
 */
#include "PreferencesFormat.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/HexText.h"
#include "platform/JsonInput.h"

namespace platform::prefs {
namespace {

using nlohmann::json;

// Supplies the digits for both the \xHH escapes in quotedKey and the %HH escapes in
// domainFileName.
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

std::optional<std::vector<unsigned char>> fromHex(const std::string& hex) {
    // Odd-length text is rejected, while empty text gives no bytes. For example, "1234" gives
    // {0x12, 0x34}, because 1*16+2 is 18.
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto high = hex_text::digitValue(hex[i]);
        const auto low = hex_text::digitValue(hex[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<unsigned char>(*high * 16 + *low));
    }
    return bytes;
}

// The value of one entry; nothing when its shape is wrong, with the reason in error.
std::optional<Value> parseValue(const std::string& key, const json& item, std::string& error) {
    const std::string where = "the value of " + quotedKey(key);
    // Requiring exactly one member rejects an object that holds both "data" and "bool".
    if (!item.is_object() || item.size() != 1) {
        error = where + " is not an object with exactly one member, \"data\" or \"bool\"";
        return std::nullopt;
    }
    if (const auto data = item.find("data"); data != item.end()) {
        auto bytes = data->is_string() ? fromHex(data->get_ref<const std::string&>()) : std::nullopt;
        if (!bytes) {
            error = where + " has \"data\" that is not a string of hexadecimal byte pairs";
            return std::nullopt;
        }
        return Value{.data = std::move(*bytes)};
    }
    // A "bool" member that is not a JSON boolean falls through to the final error.
    if (const auto flag = item.find("bool"); flag != item.end() && flag->is_boolean()) {
        return Value{.isBool = true, .boolValue = flag->get<bool>(), .data = {}};
    }
    error = where + " is neither {\"data\": \"<hex>\"} nor {\"bool\": true|false}";
    return std::nullopt;
}

bool keepsInFileName(char c, bool first) {
    const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // A dot is kept except as the first character, so a leading dot becomes %2E.
    return alphanumeric || c == '-' || c == '_' || (c == '.' && !first);
}

}  // namespace

bool isAsciiKey(std::string_view key) {
    // Only bytes below 0x80 pass; the empty key passes.
    return std::all_of(key.begin(), key.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string quotedKey(std::string_view key) {
    std::string quoted = "\"";
    for (const char c : key) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII from 0x20 to 0x7E is kept as it is; every other byte becomes \xHH. For
        // example, byte 0xE9 gives \xE9.
        if (byte >= 0x20 && byte < 0x7F) {
            quoted.push_back(c);
        } else {
            quoted += "\\x";
            quoted.push_back(kUpperHexDigits[byte >> 4]);
            quoted.push_back(kUpperHexDigits[byte & 0x0F]);
        }
    }
    return quoted + "\"";
}

std::optional<ParsedDomain> parseDomain(std::string_view text, std::string& error) {
    auto file = json_input::parse(text, error);
    if (!file) {
        return std::nullopt;
    }
    if (!file->is_object()) {
        // The error text is set only on failure; when parsing succeeds, domain.faults carries the
        // problems instead.
        error = "the top level is not a JSON object";
        return std::nullopt;
    }
    ParsedDomain domain;
    for (const auto& [key, item] : file->items()) {
        std::string fault;
        // A non-ASCII key skips parseValue, so its fault stays empty and the not-ASCII message is
        // used below.
        auto value = isAsciiKey(key) ? parseValue(key, item, fault) : std::nullopt;
        if (value) {
            domain.values.emplace(key, std::move(*value));
        } else {
            domain.faults.push_back(fault.empty() ? "the key " + quotedKey(key) + " is not ASCII" : fault);
        }
    }
    return domain;
}

std::string formatDomain(const Domain& domain) {
    json file = json::object();
    for (const auto& [key, value] : domain) {
        // Writes the same two shapes that parseValue accepts, so formatted text parses back.
        file[key] =
            value.isBool ? json{{"bool", value.boolValue}} : json{{"data", hex_text::digits(value.data)}};
    }
    // Indents by four spaces and ends the file with a newline.
    return file.dump(4) + "\n";
}

std::optional<std::string> domainFileName(std::string_view domain) {
    // An empty domain has no file name.
    if (domain.empty()) {
        return std::nullopt;
    }
    std::string name;
    for (std::size_t i = 0; i < domain.size(); ++i) {
        const char c = domain[i];
        if (keepsInFileName(c, i == 0)) {
            name.push_back(c);
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        name += '%';
        name.push_back(kUpperHexDigits[byte >> 4]);
        name.push_back(kUpperHexDigits[byte & 0x0F]);
    }
    // For example, "com.x y" gives "com.x%20y.json", because the space byte 0x20 is escaped as
    // %20.
    return name + ".json";
}

}  // namespace platform::prefs
