// A document as the JSON of its score file (version 2).
#pragma once

#include "Document.h"
#include "JsonText.h"
#include "ScoreFormat.h"

namespace fxengine {

// The score file's text (the compact form): the base the document's staves and measures make, the
// shorthands, lines of music where the notation can say the frames, and the records that differ, each on
// one line; reading the file gives back exactly the document.
// Written to sink as it is made, so that it is never held whole.
bool WriteScoreText(const Document& document, const TextSink& sink);

// The whole form, for comparing two states: no base, every record and frame in full with every number.
// Written to sink frame by frame and record by record, so that it is never held whole.
bool WriteWholeScoreText(const Document& document, const TextSink& sink);

}  // namespace fxengine
