// The records of a document as a score file lists them.
#pragma once

#include "JsonReader.h"
#include "RecordStore.h"

namespace fxengine {

// Version 2: against the records read before them, each record that differs or is new (a struct record
// with the fields that differ, a raw text with its text, any other record as hex) and each the document
// lacks as deleted.
Json RecordChangesToJson(const RecordStore& document, const RecordStore& before);

}  // namespace fxengine
