// Reads resources in their built form (see BuiltResourceFormat.h). The bytes come from outside: every
// length and count is checked against what is left, and every value against what the JSON form allows,
// so that what opens holds nothing the JSON form could not.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BundleResourceFile.h"

namespace platform::resources {

// The resources of a built file; nothing with the reason in error ("itemLists.20001[2].rect: the right
// edge lies left of the left edge", "the file ends inside strings.7") when the bytes are not a whole,
// sound built file.
std::optional<BundleResources> readBuiltResources(std::string_view bytes, std::string& error);

}  // namespace platform::resources
