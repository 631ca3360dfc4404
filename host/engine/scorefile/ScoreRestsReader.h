// The multimeasure rests of a score file read into a document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// [{"measures": "5-7", "settings": {...}}, ...]: one rest a first measure; "measures" is "first-last"
// from 1 up to 32766, settings are the rest's fields but its end, each optional.
bool ReadRests(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
