// Expression definitions and score expressions as a score file lists them.
#pragma once

#include "DocumentContent.h"
#include "JsonText.h"

namespace fxengine {

// "expressions": {"texts": [{"number": 1, "text": "pp", "settings": {...}}], "shapes": [{"number": 2,
// "shape": 4}], "placed": [{"measure": 3, "staff": 2, "definition": 1, "position": 512}]}: each text
// definition whose text block and raw text are the next fresh ones, each shape definition of a current
// host's size, and each score expression whose instance follows the ones listed before it in its measure;
// what is listed is added to base, the records section lists the rest.
void WriteExpressions(const DocumentContent& content, DocumentContent& base, Json& file);

}  // namespace fxengine
