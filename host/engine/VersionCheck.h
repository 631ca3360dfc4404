// The interface version callers pass last. The engine never refuses a call for it; an unexpected value
// goes to the protocol log.
#pragma once

#include <string_view>

#include "FXTypes.h"

namespace fxengine {

void CheckVersion(std::string_view call, fourbyte version, fourbyte expected = FX_INTERFACE_VERSION);

}  // namespace fxengine
