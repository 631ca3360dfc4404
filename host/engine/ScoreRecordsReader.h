// The records of a score file read into a record store: each record's tag, id and bytes (its struct's
// fields by name, or hex) checked before it is stored.
#pragma once

#include "JsonReader.h"
#include "RecordStore.h"

namespace fxengine {

bool ReadScoreRecords(const Json& value, JsonReader& reader, RecordStore& records);

}  // namespace fxengine
