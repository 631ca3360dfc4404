// The linked parts' own views of a score file read into a document's content.
#pragma once

#include <cstddef>

#include "DocumentContent.h"
#include "JsonReader.h"

namespace fxengine {

// Lays the parts out from the shared records read so far, then applies each listed view's pages shorthand
// and record changes to that part's view, both optional. A view of a part the part definitions do not list is
// refused.
// The views' blank pages are taken from blankPagesLeft (ScorePagesReader.h).
bool ReadViewChanges(JsonValue value, JsonReader& reader, DocumentContent& content,
                     std::size_t& blankPagesLeft);

}  // namespace fxengine
