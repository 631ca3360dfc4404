// The expressions section of a score file read into a document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// {"texts": [...], "shapes": [...], "placed": [...]}, each optional: a text definition makes a new raw
// text and text block for its text; a score expression is appended to its measure.
bool ReadExpressions(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
