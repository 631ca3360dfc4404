// The records of a score file read into a record store: each record's tag, id and bytes (its struct's
// fields by name, or hex) checked before it is stored.
#pragma once

#include <optional>

#include "IdForm.h"
#include "JsonReader.h"
#include "RecordKey.h"
#include "RecordStore.h"

namespace fxengine {

// The records of a version-1 file, into an empty store.
bool ReadScoreRecords(JsonValue value, JsonReader& reader, RecordStore& records);

// The records of a version-2 file, each what differs from the store read so far: a struct record gives
// the fields that differ (the others keep the stored record's values when it is of that struct, else are
// zero), a raw text its whole text, any other record its whole hex; "deleted": true removes a stored record.
// A record names itself in "id", or a line lists in "ids" the compact ids of records of its tag that take
// the same change.
bool ReadRecordChanges(JsonValue value, JsonReader& reader, RecordStore& records);
// An id as a line of records lists it in "ids": a number (the other words 0), or its words in order with an
// inci of 0 left out; nothing, and the reader's error, for any other value.
std::optional<RecordKey> ReadCompactId(JsonValue value, const JsonPlace& place, IdForm form,
                                       JsonReader& json);

}  // namespace fxengine
