/*
 * Lists changed staff groups under their list and group numbers. Only a score record is listed,
 * and only when its id has three words with the third 0 and its present sides read as
 * EDTGroupSpec. Each becomes one line: "removed" alone, "added" with every field, or a changed
 * group with its differing fields.
 */
#include "GroupChanges.h"

#include <cstring>

#include "ChangedRecords.h"
#include "FXRecords.h"
#include "ScoreChangeValues.h"

namespace {

bool IsGroupSide(const FXSimRecordSide& side) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, "EDTGroupSpec") == 0);
}

}  // namespace

std::string GroupName(ufourbyte list, ufourbyte group) {
    return "group " + std::to_string(group) + " of list " + std::to_string(list);
}

bool IsListedGroup(const FXSimRecordChange& record) {
    // The id's first word is the list and the second the group, which is the order GroupLines
    // passes them to GroupName.
    return record.tag == EDTGroupSpec_TAG && record.part == 0 && record.idWords == 3 &&
           record.idValues[2] == 0 && IsGroupSide(record.before) && IsGroupSide(record.after);
}

std::vector<std::string> GroupLines(const FXSimChanges& changes) {
    std::vector<std::string> lines;
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, EDTGroupSpec_TAG)) {
        if (!IsListedGroup(record)) {
            continue;
        }
        const std::string name = GroupName(record.idValues[0], record.idValues[1]);
        if (!record.after.present) {
            lines.push_back(name + " removed");
            continue;
        }
        std::vector<std::string> fields;
        if (!record.before.present) {
            FieldValues(*record.after.layout, record.after.bytes, fields);
        } else {
            StructChanges(*record.after.layout, {.bytes = record.before.bytes}, {.bytes = record.after.bytes},
                          "", fields);
        }
        // Only an addition gets a suffix; a changed group's line is its name followed by the
        // fields that differ.
        lines.push_back(WithFields(name + (record.before.present ? "" : " added"), fields));
    }
    return lines;
}
