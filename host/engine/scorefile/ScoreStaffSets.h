// The scroll view's eight numbered sets of staves in a score file, and the set the window shows. A set is
// the instrument list 65499 + n ('SOIu' rows {list, slot - 1}) of the score.
#pragma once

#include <optional>

#include "FXTypes.h"
#include "JsonReader.h"
#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr const char* kStaffSetsSection = "staffSets";
// The window's member naming the set scroll view shows: 0 = all staves (not written), 1..8 = set n.
inline constexpr const char* kStaffSetShown = "staffSet";

// [{"set": 3, "staves": [{"staff": 2, "distance": -100}, {"staff": 4, "distance": -350}]}, ...]: each set
// (1-8) once with its staves in slot order, each staff once, with its distance from the system's top (EVPU,
// negative downward). A set given here has no rows in the document yet.
bool ReadStaffSets(JsonValue value, JsonReader& reader, RecordStore& records);
// Lists every set whose rows are plain (staff and distance, every other field as a new row has it, slots
// 1, 2, ... without a gap, each staff once), adds their rows to base, and leaves any other set to the
// records section.
void WriteStaffSets(const RecordStore& records, RecordStore& base, Json& file);

// The window's staffSet member: 0 when it is absent.
std::optional<twobyte> ReadStaffSetShown(JsonValue window, JsonReader& reader);

}  // namespace fxengine
