// Custom line definitions of a score file's smart-shape section read into a document's records.
#pragma once

#include "JsonReader.h"
#include "RecordStore.h"

namespace fxengine {

// [{"number": 1, "texts": ["cresc.", null, "poco"], "settings": {...}}, ...]: each definition ('SOls')
// once, numbered from 1 up to 32767; each text (up to five, null for none) a new raw text ('txss') whose
// number the definition holds in that place; settings the record's other fields.
bool ReadCustomLines(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records);

}  // namespace fxengine
