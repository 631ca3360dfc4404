/*
 * Turns a group shorthand into its group record: ApplyGroup makes the name blocks first and then
 * hands their numbers to SaveGroup, which the writer also calls directly with block numbers it
 * already has.
 */
#include "ScoreGroups.h"

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreTexts.h"

namespace fxengine {

bool ApplyGroup(RecordStore& records, const GroupShorthand& group) {
    twobyte fullName = 0;
    twobyte abrvName = 0;
    // Short-circuiting means a failing full name stops before the abbreviation is tried; when only
    // the abbreviation fails, the full name's block has already been created, and no record is
    // saved.
    if (!CreateNameBlock(records, group.name, fullName) ||
        !CreateNameBlock(records, group.abbreviation, abrvName)) {
        return false;
    }
    SaveGroup(records, group, fullName, abrvName);
    return true;
}

void SaveGroup(RecordStore& records, const GroupShorthand& group, twobyte fullName, twobyte abrvName) {
    EDTGroupSpec record{};
    record.startStaff = group.start;
    record.endStaff = group.end;
    record.firstMeasure = group.firstMeasure;
    record.lastMeasure = group.lastMeasure;
    record.fullNameText = fullName;
    record.abbrNameText = abrvName;
    RecordKey key{.number = group.list, .second = group.group};
    records.Save(EDTGroupSpec_TAG, key, RecordBytesOf(record));
}

}  // namespace fxengine
