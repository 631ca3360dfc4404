// JSON as text people read and diff: an object or array that fits on one line stays on one line, a longer
// one gets one member or element per line (numbers filled into lines), two spaces of indent per level.
#pragma once

#include <string>

#include "JsonReader.h"

namespace fxengine {

std::string JsonText(const Json& value);
// The value on one line, with a blank after each ':' and ','.
std::string JsonLine(const Json& value);

}  // namespace fxengine
