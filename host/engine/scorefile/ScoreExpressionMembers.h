// The members of a score file's expressions section beside the definitions and current score expressions:
// staff lists, an older host's score expressions with their individual positions, and metatools. Each
// reader reads one list of the section into a document's records; each writer lists what its form carries
// exactly, adds it to base, and leaves the rest to the records section.
#pragma once

#include <cstdint>

#include "JsonReader.h"
#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

// [{"list": 1, "score": [1, 3, -1], "parts": [2], "name": "Strings"}, ...]: each list (1-32767) once, its
// staves in the score ('otCs') and in the parts ('otCp'), six to a record, and its name ('osCL').
bool ReadStaffLists(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records);
Json StaffListsToWrite(const RecordStore& records, RecordStore& base);

// [{"measure": 3, "staff": 2, "definition": 1, "position": 480, "positions": [{"staff": 2, "offsets": [0,
// -12]}], "settings": {...}}, ...]: each an older host's score expression ('otDY') appended to its
// measure, for a single staff ("staff") or a staff list ("staffList"); "positions" its individual
// positions ('otDI'), appended to the measure under a new identifier.
bool ReadOldPlaced(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records);
Json OldPlacedToWrite(const RecordStore& records, RecordStore& base);

// Sets the flag of measure's record (+10 0x4000) that says it has score expressions, as the host keeps it
// for every measure that holds one; nothing when the measure has no record.
void FlagMeasureHasExpressions(RecordStore& records, std::uint32_t measure);

// [{"key": 49, "text": 1}, {"key": 50, "shape": 2}, ...]: each metatool ('ot&d') once, placing a text or
// a shape definition.
bool ReadMetatools(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records);
Json MetatoolsToWrite(const RecordStore& records, RecordStore& base);

}  // namespace fxengine
