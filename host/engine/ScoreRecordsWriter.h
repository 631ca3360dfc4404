// The records of a document as a score file lists them.
#pragma once

#include <functional>

#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

// Version 2: against the records read before them, each record that differs or is new (a struct record
// with the fields that differ, a raw text with its text, any other record as hex) and each the document
// lacks as deleted, handed to put in order until it answers false.
void PutRecordChanges(const RecordStore& document, const RecordStore& before,
                      const std::function<bool(const Json&)>& put);

}  // namespace fxengine
