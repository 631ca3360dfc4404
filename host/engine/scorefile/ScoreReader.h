// A score file's JSON read back into a document. Every value is checked before it is used; the first
// problem fails the whole read and the reader names it.
#pragma once

#include <optional>

#include "JsonReader.h"
#include "ScoreFormat.h"

namespace fxengine {

std::optional<Score> ScoreFromJson(JsonValue file, JsonReader& reader);

}  // namespace fxengine
