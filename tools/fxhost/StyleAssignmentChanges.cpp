/*
 * Writes one line per staff style assignment in the change list. A line gives the style's number
 * and name, the staff and the range covered, on each side as DescribedChange joins them, followed
 * by the changed fields the range does not state. Style names are looked up through the changed
 * style records, so each side shows the style's name as it stands on that same side. Only records
 * that IsListedAssignment accepts are described.
 */
#include "StyleAssignmentChanges.h"

#include <cstring>

#include "ChangedRecords.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

// Marks a position at the measure's end. A start of 0 with an end of this value covers whole
// measures.
constexpr fourbyte kMeasureEnd = 0x7FFFFFFF;
constexpr std::size_t kStyleNameOffset = offsetof(EDTStaffStyle2012, name);

// A missing side passes, and a present one must carry the EDTStaffStyleAssign layout. Its size is
// not compared here, and AssignmentOf copies the struct's full size.
bool IsAssignmentSide(const FXSimRecordSide& side) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, "EDTStaffStyleAssign") == 0);
}

EDTStaffStyleAssign AssignmentOf(const FXSimRecordSide& side) {
    EDTStaffStyleAssign assignment{};
    std::memcpy(&assignment, side.bytes, sizeof assignment);
    return assignment;
}

// "measures 5 to 8", "measure 5", "measure 5 at 512 EDU to measure 8 at 1024 EDU".
std::string RangeText(const EDTStaffStyleAssign& assignment) {
    const twobyte start = assignment.startMeasure;
    const twobyte end = assignment.endMeasure;
    const fourbyte startPosition = assignment.startPosition;
    const fourbyte endPosition = assignment.endPosition;
    // Start 5, end 8, at positions 0 and kMeasureEnd gives "measures 5 to 8". Measure 5 at 512 to
    // measure 6 at kMeasureEnd gives "measure 5 at 512 EDU to measure 6", because a default
    // position is left out.
    if (startPosition == 0 && endPosition == kMeasureEnd) {
        return start == end ? "measure " + std::to_string(start)
                            : "measures " + std::to_string(start) + " to " + std::to_string(end);
    }
    const auto at = [](fourbyte position) {
        return position == kMeasureEnd ? std::string(" at its end")
                                       : " at " + std::to_string(position) + " EDU";
    };
    return "measure " + std::to_string(start) + (startPosition == 0 ? "" : at(startPosition)) +
           " to measure " + std::to_string(end) + (endPosition == kMeasureEnd ? "" : at(endPosition));
}

// The assignment on one side, with its style's name on that side.
std::string Describe(const ChangedRecords& styles, const FXSimRecordChange& record, bool before) {
    const FXSimRecordSide& side = before ? record.before : record.after;
    const EDTStaffStyleAssign assignment = AssignmentOf(side);
    // Cast through utwobyte so a negative style number keys as its unsigned 16-bit value: -1
    // becomes 65535, not 0xFFFFFFFF.
    const auto style = static_cast<ufourbyte>(static_cast<utwobyte>(assignment.style));
    const auto definition = ReadChangedRecord(styles, EDTStaffStyle2012_TAG, style, before);
    // Stays as shown when no style of that number is found on the side read.
    std::string name = "(not defined)";
    if (definition) {
        // Appended, not added to a literal: GCC at -O3 misreads the literal's copy as overlapping.
        name.assign(1, '"').append(UnitsAt(*definition, kStyleNameOffset)).append(1, '"');
    }
    return "style " + std::to_string(assignment.style) + " " + name + " on staff " +
           std::to_string(record.idValues[0]) + ", " + RangeText(assignment);
}

// The fields of the change that the range does not say.
std::vector<std::string> OtherFields(const FXSimRecordChange& record) {
    std::vector<std::string> fields;
    // An added assignment lists every field's value, a changed one lists only the fields that
    // differ, and a removed one lists none.
    if (!record.before.present) {
        FieldValues(*record.after.layout, record.after.bytes, fields);
    } else if (record.after.present) {
        StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes}, "",
                      fields);
    }
    // Each field string begins with its name, up to the first space. The five names that the style
    // number and range already show are dropped.
    std::erase_if(fields, [](const std::string& field) {
        const std::string name = field.substr(0, field.find(' '));
        return name == "style" || name == "startMeasure" || name == "startPosition" || name == "endMeasure" ||
               name == "endPosition";
    });
    return fields;
}

}  // namespace

bool IsListedAssignment(const FXSimRecordChange& record) {
    // Two id words are required, the first being the staff number Describe shows, and only part 0
    // is listed.
    return record.tag == EDTStaffStyleAssign_TAG && record.part == 0 && record.idWords == 2 &&
           IsAssignmentSide(record.before) && IsAssignmentSide(record.after);
}

std::vector<std::string> StyleAssignmentLines(const FXSimChanges& changes) {
    ChangedRecords styles;
    // Styles are keyed by number, so Describe can read a style's name on the same side as the
    // assignment.
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, EDTStaffStyle2012_TAG)) {
        if (record.idWords > 0) {
            styles[record.idValues[0]] = &record;
        }
    }
    std::vector<std::string> lines;
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, EDTStaffStyleAssign_TAG)) {
        if (!IsListedAssignment(record)) {
            continue;
        }
        lines.push_back(
            WithFields(DescribedChange(record, [&](bool before) { return Describe(styles, record, before); }),
                       OtherFields(record)));
    }
    return lines;
}
