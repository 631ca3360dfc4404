// The clefs a new document defines ('gbcf' records by clef index), each with the name score files give it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "FXTypes.h"

namespace fxengine {

struct ClefDefinition {
    twobyte index;
    const char* name;
    twobyte middleC;  // where middle C sits, in steps from the top staff line (negative = down)
};

std::span<const ClefDefinition> ClefDefinitions();
// The index of the clef with that name, nothing for a name the table lacks.
std::optional<twobyte> ClefIndexNamed(std::string_view name);
// The name of the clef, nullptr for an index the table lacks.
const char* ClefName(twobyte index);

}  // namespace fxengine
