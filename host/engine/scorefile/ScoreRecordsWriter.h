// The records of a document as a score file lists them.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "IdForm.h"
#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

// Records of one tag whose changes read alike share a line, with this many ids at most.
inline constexpr std::size_t kIdsPerSharedLine = 100;

// Whether records whose changes read alike share a line.
enum class RecordLines { OnePerRecord, Shared };

// Takes a record's line: a JSON object as one line of text; false to have no more.
using RecordLinePut = std::function<bool(std::string_view line)>;

// The id as a shared line lists it: its words in order (number, cmper2, inci) without an inci of 0, one
// word alone as a number.
Json CompactId(IdForm form, const RecordKey& key);
// Version 2: against the records read before them, each record that differs or is new (a struct record
// with the fields that differ, a raw text with its text, any other record as hex) and each the document
// lacks as deleted, handed to put in order as a line each until it answers false. Shared: within a tag,
// the records whose change is written the same are one line with their ids listed in "ids" (a compact id
// each, in key order, kIdsPerSharedLine at most, the group in the place of its first record); a record
// alone keeps "id".
void PutRecordChanges(const RecordStore& document, const RecordStore& before, RecordLines lines,
                      const RecordLinePut& put);
// The same, each line handed to put as its value.
inline void PutRecordChangeValues(const RecordStore& document, const RecordStore& before, RecordLines lines,
                                  const std::function<bool(Json)>& put) {
    PutRecordChanges(document, before, lines,
                     [&put](std::string_view line) { return put(Json::parse(line)); });
}

}  // namespace fxengine
