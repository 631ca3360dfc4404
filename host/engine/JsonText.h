// JSON as text people read and diff: an object or array that fits on one line stays on one line, a longer
// one gets one member or element per line (numbers filled into lines), two spaces of indent per level.
#pragma once

#include <string>

#include "JsonReader.h"

namespace fxengine {

// Linear in the size of the value: whether a value fits on a line is measured, stopping at the width,
// and every value is written once.
std::string JsonText(const Json& value);

}  // namespace fxengine
