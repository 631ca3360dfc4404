// The frames of a version-2 score file: its lines of music (one per staff, measure and layer) and its
// full-form frames, read in the order of staff, measure and layer into the document read so far.
#pragma once

#include <cstdint>
#include <vector>

#include "DocumentContent.h"
#include "FrameTiming.h"
#include "JsonReader.h"
#include "ScoreFrameNumbering.h"

namespace fxengine {

// What the frames' timing waits for once they are read: the overrides that full-form entries give, and
// the frames whose lines worked it out already (lines without tuplets, whose timing no record changes),
// by the ordinals of their keys in ascending order (the order frames are read in).
struct TimingLeft {
    std::vector<TimingOverride> overrides;
    std::vector<std::uint64_t> lineTimed;
    // The tuplets of the lines that have them, with the ordinals of their frames' keys (in ascending order)
    // alongside: such a frame keeps the timing its line worked out while the records give every entry of it
    // that starts a tuplet the tuplet its line gave.
    std::vector<NumberedTuplet> lineTuplets;
    std::vector<std::uint64_t> lineTupletFrames;
};

// music and frames may be missing. Lines give their tuplets the records of new tuplets. Timing is left
// for when the records are read, as timing says.
bool ReadScoreMusicAndFrames(std::optional<JsonValue> music, std::optional<JsonValue> frames,
                             JsonReader& reader, DocumentContent& content, TimingLeft& timing);

// Works out the elapsed positions and actual durations of every frame but those timed by their lines from
// the document's records, then applies the overrides.
void WorkOutTiming(DocumentContent& content, const TimingLeft& timing);

}  // namespace fxengine
