// The shapes of a score file read into a document's records.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// Builds each listed shape's data (its header's offsets and counts worked out from its lists) and stores
// it with its header record. A shape listed twice, or whose instructions or path data differ in length,
// is refused.
bool ReadShapes(JsonValue value, JsonReader& reader, RecordStore& records);

}  // namespace fxengine
