// Records as they were at the mark or are now, read from the changes where they hold the record and
// otherwise from the current document, the one the changes are of (the record did not change).
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FXSimChanges.h"

using RecordBytesRead = std::vector<unsigned char>;
// The changed records of a tag in the score's view, by their number.
using ChangedRecords = std::map<ufourbyte, const FXSimRecordChange*>;

// The score's own records of the tag that differ (part 0), in the order of their ids, found without
// reading the others: the list gives the score's records first, by tag.
std::span<const FXSimRecordChange> ScoreRecordsOf(const FXSimChanges& changes, EXTAG tag);
// The record as it was (before) or is now; nothing when it did not exist then. A detail's number is
// cmper1 x 0x10000 + cmper2.
std::optional<RecordBytesRead> ReadChangedRecord(const ChangedRecords& changed, EXTAG tag, ufourbyte number,
                                                 bool before, bool detail = false);
// The 16-bit word at offset; 0 beyond the bytes.
twobyte WordAt(const RecordBytesRead& bytes, std::size_t offset);
// UTF-16 units from offset up to the first 0 unit or the end, as UTF-8.
std::string UnitsAt(const RecordBytesRead& bytes, std::size_t offset);

// line, then ": " and the fields joined by ", "; line alone when there are none.
std::string WithFields(std::string line, const std::vector<std::string>& fields);
// A listed record's line from its description as it was (before) or is now: "<was> added", "<was> removed",
// or "<was> -> <now>" (the description alone when it reads the same).
std::string DescribedChange(const FXSimRecordChange& record,
                            const std::function<std::string(bool before)>& describe);
