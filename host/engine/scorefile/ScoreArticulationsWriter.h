// Articulation definitions, articulations and note-attached expressions as a score file lists them.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// "articulationDefinitions": each definition the form carries exactly (a record of the definition's size
// under a number from 1 up to 65533), which is added to base; the records section lists the others.
void WriteArticulationDefinitions(const DocumentContent& content, DocumentContent& base, Json& file);
// "articulations" and "noteExpressions", after the frames: each record on an entry of the frames that
// carries the flag saying it has them, of its struct's size and at the instance that appending it gives,
// added to base. The records section lists the others.
void PutArticulations(const DocumentContent& content, DocumentContent& base, JsonStream& stream);

}  // namespace fxengine
