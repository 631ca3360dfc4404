// The protocol log's complaints about callers. The interface version callers pass last: the engine never
// refuses a call for it, and an unexpected value goes to the protocol log. A call refused for another
// reason goes there too.
#pragma once

#include <string>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

void CheckVersion(std::string_view call, fourbyte version, fourbyte expected = FX_INTERFACE_VERSION);
// Logs "<call>: <why>"; false, for the refused call to return.
bool Refuse(std::string_view call, const std::string& why);

}  // namespace fxengine
