#include "BundleResourceFile.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "FileAccess.h"
#include "JsonErrors.h"
#include "platform/TextEncoding.h"

namespace platform::resources {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxStringBytes = 255;

// The id written as a key: a plain decimal integer of 16 bits ("7", "-20", not "+7" or "007").
std::optional<int> stringId(const std::string& key) {
    int id = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (ec != std::errc{} || end != key.data() + key.size() || std::to_string(id) != key ||
        id < std::numeric_limits<std::int16_t>::min() || id > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return id;
}

// The string resources of the "strings" member; nothing with the reason in error when one is wrong.
std::optional<std::map<int, std::string>> readStrings(const json& strings, std::string& error) {
    if (!strings.is_object()) {
        error = "\"strings\" is not a JSON object but " + std::string(strings.type_name());
        return std::nullopt;
    }
    std::map<int, std::string> texts;
    for (const auto& [key, value] : strings.items()) {
        const auto id = stringId(key);
        if (!id) {
            error = "the string id \"" + key + "\" is not an integer from -32768 to 32767";
            return std::nullopt;
        }
        const std::string which = "string " + key;
        if (!value.is_string()) {
            error = which + " is not text but " + std::string(value.type_name());
            return std::nullopt;
        }
        // JSON text is UTF-8; string resources are Mac Roman bytes.
        const auto text = platform::text::fromUtf8(value.get_ref<const std::string&>());
        if (!text) {
            error = which + " is not valid UTF-8";
            return std::nullopt;
        }
        std::string macRoman = platform::text::toMacRoman(*text);
        if (platform::text::fromMacRoman(macRoman) != *text) {
            error = which + " holds a character that Mac Roman lacks";
            return std::nullopt;
        }
        if (macRoman.size() > kMaxStringBytes) {
            error = which + " is " + std::to_string(macRoman.size()) + " bytes long; at most " +
                    std::to_string(kMaxStringBytes) + " fit in a string resource";
            return std::nullopt;
        }
        texts.emplace(*id, std::move(macRoman));
    }
    return texts;
}

}  // namespace

std::optional<BundleResources> readBundleResources(const std::string& path, std::string& error) {
    const auto reject = [&](const std::string& reason) {
        error = "resource file " + path + ": " + reason;
        return std::nullopt;
    };
    int readError = 0;
    const auto text = files::readFileText(path, readError);
    if (!text) {
        return reject(std::string("cannot be read (") + std::strerror(readError) + ")");
    }
    json file;
    try {
        file = json::parse(*text);
    } catch (const json::parse_error& e) {
        return reject("not JSON: " + json_errors::describe(e));
    }
    if (!file.is_object()) {
        return reject("the top level is not a JSON object but " + std::string(file.type_name()));
    }
    BundleResources resources;
    if (const auto strings = file.find("strings"); strings != file.end()) {
        std::string reason;
        auto texts = readStrings(*strings, reason);
        if (!texts) {
            return reject(reason);
        }
        resources.strings = std::move(*texts);
    }
    return resources;
}

}  // namespace platform::resources
