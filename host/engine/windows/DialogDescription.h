// What an open dialog shows, as readable lines: the first names the dialog, its title and top-left; then one
// line per item with its number, kind, enabled state, value and text (a pop-up also its chosen entry); a
// hidden item is only marked hidden.
#pragma once

#include <string>

#include "FXTypes.h"

namespace fxengine {

std::string DescribeDialog(OpaqueWindowPtr* window, twobyte id);

}  // namespace fxengine
