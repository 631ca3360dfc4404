// The linked parts' own views of a score file read into a document's content.
#pragma once

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// Lays the parts out from the shared records read so far, then applies each listed view's record changes
// to that part's view. A view of a part the part definitions do not list is refused.
bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content);

}  // namespace fxengine
