/*
 * Turns multimeasure-rest records of a change list into readable lines. A rest is shown by the
 * measures it spans rather than by its raw end field, followed by its other fields by name.
 * IsListedRest picks the records these lines cover, and RestLines builds one line per such record:
 * removed, added with its settings, or changed with the fields that differ.
 */
#include "RestChanges.h"

#include <algorithm>
#include <cstring>

#include "ChangedRecords.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

constexpr const char* kEndField = "endMeasure";

// A missing side counts as a rest, so an added or a removed rest still qualifies when its other
// side reads as the struct.
bool IsRestSide(const FXSimRecordSide& side) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, "EDTMultimeasureRest") == 0);
}

// The measures a rest from first up to its end (exclusive) spans.
std::string Measures(long first, const FXSimRecordSide& side) {
    // The struct starts zeroed and at most its own size is copied, so a shorter record leaves the
    // later fields zero.
    EDTMultimeasureRest rest{};
    std::memcpy(&rest, side.bytes, std::min(side.size, sizeof rest));
    // endMeasure is one past the last measure. With first 5, an endMeasure of 8 gives "measures
    // 5-7" and an endMeasure of 6 gives "measure 5".
    const long last = long{rest.endMeasure} - 1;
    return last == first ? "measure " + std::to_string(first)
                         : "measures " + std::to_string(first) + "-" + std::to_string(last);
}

// The lines about the settings, without the end measure, which the range shows.
std::vector<std::string> Settings(std::vector<std::string> lines) {
    // rfind with a start of 0 only matches at position 0, so this is a prefix test on "endMeasure
    // ".
    std::erase_if(lines,
                  [](const std::string& line) { return line.rfind(std::string(kEndField) + " ", 0) == 0; });
    return lines;
}

}  // namespace

bool IsListedRest(const FXSimRecordChange& record) {
    return record.tag == EDTMultimeasureRest_TAG && record.part == 0 && IsRestSide(record.before) &&
           IsRestSide(record.after);
}

std::vector<std::string> RestLines(const FXSimChanges& changes) {
    std::vector<std::string> lines;
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, EDTMultimeasureRest_TAG)) {
        if (!IsListedRest(record)) {
            continue;
        }
        // The record's first id value is taken as the first measure of the rest.
        const long first = static_cast<long>(record.idValues[0]);
        if (!record.after.present) {
            lines.push_back(Measures(first, record.before) + " removed");
            continue;
        }
        std::vector<std::string> fields;
        if (!record.before.present) {
            FieldValues(*record.after.layout, record.after.bytes, fields);
            lines.push_back(WithFields(Measures(first, record.after) + " added", Settings(fields)));
            continue;
        }
        StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes}, "",
                      fields);
        const std::string was = Measures(first, record.before);
        const std::string is = Measures(first, record.after);
        // Only the range after the first word is appended. For example, "measures 3-10" becoming
        // "measures 3-4" gives "measures 3-10 now 3-4"; an unchanged range appends nothing.
        lines.push_back(
            WithFields(was + (was == is ? "" : " now " + is.substr(is.find(' ') + 1)), Settings(fields)));
    }
    return lines;
}
