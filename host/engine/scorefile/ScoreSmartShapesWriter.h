// Custom line definitions and smart shapes as a score file lists them.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// "smartShapes", after the frames: each custom line definition whose texts are the next fresh raw texts,
// and each shape whose ends the file can name (entries of the frames that carry the flag of marks, or
// positions in existing measures, the end not before the start) and whose measure records, center shapes
// and entry marks are exactly what the reader makes for it; what is listed, with those records, is added
// to base. The records section lists the rest.
void PutSmartShapes(const DocumentContent& content, DocumentContent& base, JsonStream& stream);

}  // namespace fxengine
