// A document as the JSON of its score file (version 2).
#pragma once

#include "Document.h"
#include "JsonReader.h"
#include "ScoreFormat.h"

namespace fxengine {

// Compact: the base the document's staves and measures make, the shorthands, lines of music where they
// read back to exactly the frames, and the records that differ; reading the file gives back exactly the
// document. Whole: no base, every record and frame in full with every number.
Json ScoreToJson(const Document& document, ScoreForm form = ScoreForm::Compact);

}  // namespace fxengine
