// The frames of a document as a version-2 score file holds them.
#pragma once

#include <functional>

#include "DocumentContent.h"
#include "JsonText.h"
#include "ScoreFormat.h"

namespace fxengine {

// Writes "music" (a line for each frame the notation can say) and "frames" (the
// full form of the others) as members of the object open in the stream, and reads the frames into base as
// the reader will: their tuplet records and the numbers it works out.
void WriteFrames(const DocumentContent& document, DocumentContent& base, JsonStream& stream);

// The whole form of each frame (in full, every number written), handed to put in key order until it
// answers false.
void PutWholeFrames(const DocumentContent& document, const std::function<bool(const Json&)>& put);

}  // namespace fxengine
