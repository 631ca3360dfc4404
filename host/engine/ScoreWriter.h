// A document as the JSON of its score file.
#pragma once

#include "Document.h"
#include "JsonReader.h"

namespace fxengine {

Json ScoreToJson(const Document& document);

}  // namespace fxengine
