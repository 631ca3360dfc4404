// A bundle's resource file: a JSON object with the members "strings" (string ids to texts, e.g.
// {"strings": {"20005": "%s settings"}}), "dialogs" and "itemLists" (see DialogResources.h), each
// optional. Any other member is a fault. The same resources may come in their built form instead (see
// BuiltResourceFormat.h), told apart by its first bytes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/DialogSpecs.h"

namespace platform::resources {

struct BundleResources {
    // Ids from -32768 to 32767; texts held as Mac Roman bytes, at most 255 of them.
    std::map<int, std::string> strings;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, std::vector<ItemSpec>> itemLists;
};

// The resources of the file at path; nothing when the file cannot be used, with the reason in words
// in error.
std::optional<BundleResources> readBundleResources(const std::string& path, std::string& error);

}  // namespace platform::resources
