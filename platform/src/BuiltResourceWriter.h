// Writes resources in their built form (see BuiltResourceFormat.h).
#pragma once

#include <string>

#include "BundleResourceFile.h"

namespace platform::resources {

std::string writeBuiltResources(const BundleResources& resources);

}  // namespace platform::resources
