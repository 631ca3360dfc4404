// The smart-shape section of a score file read into a document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// After the frames: {"lines": [...], "shapes": [...]}, each optional. A custom line definition makes a new
// raw text for each of its texts; a shape runs from one entry to another ({"staff", "measure", "layer"
// (optional), "entry" from 1}) or from one measure position to another ({"staff", "measure",
// "position"}), and gets the measure records, center shapes and entry marks the host keeps for it, its
// entries the flag that they carry marks.
bool ReadSmartShapes(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
