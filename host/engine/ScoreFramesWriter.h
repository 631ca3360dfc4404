// The frames of a document as a version-2 score file holds them.
#pragma once

#include <functional>

#include "DocumentContent.h"
#include "JsonReader.h"
#include "ScoreFormat.h"

namespace fxengine {

// Adds "music" (a line for each frame the notation can say, in the compact form)
// and "frames" (the full form of the others) to the file, and reads the frames into base as the reader
// will: their tuplet records and the numbers it works out.
void WriteFrames(const DocumentContent& document, DocumentContent& base, ScoreForm form, Json& file);

// The whole form of each frame (in full, every number written), handed to put in key order until it
// answers false.
void PutWholeFrames(const DocumentContent& document, const std::function<bool(const Json&)>& put);

}  // namespace fxengine
