/*
 * Loads a bundle's resource file from disk in either of its forms. readBundleResources reads the
 * text, hands it to the built reader when the magic bytes match, and otherwise parses JSON and
 * reads each optional member: strings through readStrings, dialogs and itemLists through the
 * DialogResources.h functions. Faults arrive two ways, as error strings from readStrings and the
 * built reader and as ResourceFault exceptions from the JSON helpers. Both end in reject, which
 * prefixes the path.
 */
#include "BundleResourceFile.h"

#include <nlohmann/json.hpp>

#include "BuiltResourceFormat.h"
#include "BuiltResourceReader.h"
#include "DialogResources.h"
#include "ResourceValues.h"
#include "platform/FileAccess.h"
#include "platform/JsonInput.h"
#include "platform/TextEncoding.h"

namespace platform::resources {
namespace {

using nlohmann::json;

// The built form stores a string's length in one byte.
constexpr std::size_t kMaxStringBytes = 255;

// The string resources of the "strings" member; nothing with the reason in error when one is wrong.
std::optional<std::map<int, std::string>> readStrings(const json& strings, std::string& error) {
    // Reports faults through error rather than by throwing, so the caller passes them on to reject
    // itself.
    if (!strings.is_object()) {
        error = "\"strings\" is not a JSON object but " + std::string(strings.type_name());
        return std::nullopt;
    }
    std::map<int, std::string> texts;
    for (const auto& [key, value] : strings.items()) {
        const auto id = resourceId(key);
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
        // A character Mac Roman cannot hold does not survive the round trip unchanged, so
        // comparing against the original catches it.
        if (platform::text::fromMacRoman(macRoman) != *text) {
            error = which + " holds a character that Mac Roman lacks";
            return std::nullopt;
        }
        // Counted after conversion, in Mac Roman bytes, one per character.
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
    // Every failure passes through here, so each message starts with the file's path.
    const auto reject = [&](const std::string& reason) {
        error = "resource file " + path + ": " + reason;
        return std::nullopt;
    };
    files::ReadFault fault;
    const auto text = files::readFileText(path, fault);
    if (!text) {
        return reject("cannot be read (" + fault.reason + ")");
    }
    // The built form the build writes beside each bundle opens without parsing JSON.
    if (built::isBuilt(*text)) {
        std::string reason;
        auto resources = readBuiltResources(*text, reason);
        if (!resources) {
            return reject(reason);
        }
        return resources;
    }
    std::string parseError;
    const auto parsed = json_input::parse(*text, parseError);
    if (!parsed) {
        return reject(parseError);
    }
    const json& file = *parsed;
    if (!file.is_object()) {
        return reject("the top level is not a JSON object but " + std::string(file.type_name()));
    }
    BundleResources resources;
    try {
        // An unknown top-level member is a fault; an absent one leaves its map empty.
        refuseUnknownMembers(file, "the top level", {"strings", "dialogs", "itemLists"});
        if (const auto strings = file.find("strings"); strings != file.end()) {
            std::string reason;
            auto texts = readStrings(*strings, reason);
            if (!texts) {
                return reject(reason);
            }
            resources.strings = std::move(*texts);
        }
        if (const auto dialogs = file.find("dialogs"); dialogs != file.end()) {
            resources.dialogs = readDialogs(*dialogs);
        }
        if (const auto itemLists = file.find("itemLists"); itemLists != file.end()) {
            resources.itemLists = readItemLists(*itemLists);
        }
    } catch (const ResourceFault& problem) {
        return reject(problem.what());
    }
    return resources;
}

}  // namespace platform::resources
