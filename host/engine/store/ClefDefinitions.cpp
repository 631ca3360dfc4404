/*
 * Holds a fixed table of four clefs with lookups by name and by index. Each lookup is a linear
 * search that returns the first match; a miss gives nullopt or nullptr.
 */
#include "ClefDefinitions.h"

#include <algorithm>
#include <array>

namespace fxengine {
namespace {

// Lookups search the index member, not the position in the table, so the entries' order does not
// matter to them.
constexpr std::array kClefs{
    ClefDefinition{0, "treble", -10},
    ClefDefinition{1, "bass", 2},
    ClefDefinition{2, "alto", -4},
    ClefDefinition{3, "tenor", -2},
};

}  // namespace

std::span<const ClefDefinition> ClefDefinitions() {
    return kClefs;
}

std::optional<twobyte> ClefIndexNamed(std::string_view name) {
    const auto found = std::find_if(kClefs.begin(), kClefs.end(),
                                    [name](const ClefDefinition& clef) { return clef.name == name; });
    return found == kClefs.end() ? std::nullopt : std::optional(found->index);
}

const char* ClefName(twobyte index) {
    const auto found = std::find_if(kClefs.begin(), kClefs.end(),
                                    [index](const ClefDefinition& clef) { return clef.index == index; });
    return found == kClefs.end() ? nullptr : found->name;
}

}  // namespace fxengine
