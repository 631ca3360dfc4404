// The linked parts' own views (pages, systems, slot lists, staff reductions) as a score file lists them.
#pragma once

#include <functional>

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// Each listed part whose view differs from the one a layout makes for it from the shared records, in
// part order: {"part": id, "records": [the records that differ, as the records section writes them]},
// handed to put until it answers false.
void PutViewChanges(const DocumentContent& content, const std::function<bool(const Json&)>& put);
// The same as the member "views" of the object open, one view a line; nothing when no view differs.
void PutViewChanges(const DocumentContent& content, JsonStream& stream);

}  // namespace fxengine
