// The frames of a document as a version-2 score file holds them.
#pragma once

#include <functional>

#include "DocumentContent.h"
#include "JsonText.h"
#include "ScoreFormat.h"

namespace fxengine {

// Writes "music" (a line for each frame the notation can say) and "frames" (the full form of the others) as
// members of the object open in the stream, and reads into base what the reader takes from them besides the
// frames themselves (which are the document's): their tuplet records.
void WriteFrames(const DocumentContent& document, DocumentContent& base, JsonStream& stream);

// The whole form of each frame (in full, every number written), handed to put in key order until it
// answers false.
void PutWholeFrames(const DocumentContent& document, const std::function<bool(const Json&)>& put);

}  // namespace fxengine
