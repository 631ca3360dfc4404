// The frames of a score file read into a frame store: staff, measure, layer, frame number and entries,
// each entry and note checked field by field. Entry numbers read are noted so that new ones stay unique.
#pragma once

#include "FrameStore.h"
#include "JsonReader.h"

namespace fxengine {

bool ReadScoreFrames(const Json& value, JsonReader& reader, FrameStore& frames);

}  // namespace fxengine
