// Multimeasure rests as a score file lists them: the measures each spans and its settings by name.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// "rests": [{"measures": "5-7", "settings": {"shape": 1, "width": 240}}, ...] for each rest the form
// carries exactly (a record of the rest's size, from measure 1 on, ending after it starts), which is added
// to base; the records section lists the others.
void WriteRests(const DocumentContent& content, DocumentContent& base, Json& file);

}  // namespace fxengine
