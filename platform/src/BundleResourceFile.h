// A bundle's resource file: a JSON object whose "strings" member maps string ids to texts,
// e.g. {"strings": {"20005": "%s settings"}}. Other top-level members are left to their readers.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace platform::resources {

struct BundleResources {
    // Ids from -32768 to 32767; texts held as Mac Roman bytes, at most 255 of them.
    std::map<int, std::string> strings;
};

// The resources of the file at path; nothing when the file cannot be used, with the reason in words
// in error.
std::optional<BundleResources> readBundleResources(const std::string& path, std::string& error);

}  // namespace platform::resources
