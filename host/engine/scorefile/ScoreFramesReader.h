// The frames of a score file read into a frame store: staff, measure, layer, frame number and entries,
// each entry and note checked field by field. Entry numbers read are noted so that new ones stay unique.
#pragma once

#include <string>
#include <vector>

#include "FrameStore.h"
#include "JsonReader.h"
#include "ScoreFrameNumbering.h"

namespace fxengine {

// The frames of a version-1 file.
bool ReadScoreFrames(JsonValue value, JsonReader& reader, FrameStore& frames);

// The entries of a version-2 full-form frame at key: of each entry the fields that are not zero, the
// flags of the entry and its notes by name. An entry without "entryNumber" takes the next number; an
// elapsed position or actual duration given is kept as an override of the worked-out timing.
bool ReadFullFormEntries(JsonValue value, const JsonPlace& place, const FrameKey& key, JsonReader& reader,
                         FrameNumbering& numbering, std::vector<EXENTRY>& entries,
                         std::vector<TimingOverride>& overrides);

}  // namespace fxengine
