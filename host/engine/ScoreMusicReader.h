// The frames of a version-2 score file: its lines of music (one per staff, measure and layer) and its
// full-form frames, read in the order of staff, measure and layer into the document read so far.
#pragma once

#include <vector>

#include "DocumentContent.h"
#include "JsonReader.h"
#include "ScoreFrameNumbering.h"

namespace fxengine {

// music and frames may be missing. Lines give their tuplets the records of new tuplets. Timing is left
// for when the records are read; overrides receives what full-form entries give of it.
bool ReadScoreMusicAndFrames(std::optional<JsonValue> music, std::optional<JsonValue> frames,
                             JsonReader& reader, DocumentContent& content,
                             std::vector<TimingOverride>& overrides);

// Works out the elapsed positions and actual durations of every frame from the document's records, then
// applies the overrides.
void WorkOutTiming(DocumentContent& content, const std::vector<TimingOverride>& overrides);

}  // namespace fxengine
