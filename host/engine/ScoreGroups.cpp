/*
 * Saves a staff group from its shorthand: ApplyGroup first creates a text block for each name the
 * group gives, then SaveGroup writes the group spec record with those block numbers.
 */
#include "ScoreGroups.h"

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreTexts.h"

namespace fxengine {
namespace {

// An absent name succeeds and leaves number as it was (0 in ApplyGroup); number changes only when
// CreateShorthandBlock gives a block, and false means it gave none.
bool NameBlock(RecordStore& records, const std::optional<std::u16string>& name, twobyte& number) {
    if (!name) {
        return true;
    }
    const auto block = CreateShorthandBlock(records, *name);
    if (block) {
        number = static_cast<twobyte>(*block);
    }
    return block.has_value();
}

}  // namespace

bool ApplyGroup(RecordStore& records, const GroupShorthand& group) {
    twobyte fullName = 0;
    twobyte abrvName = 0;
    if (!NameBlock(records, group.name, fullName) || !NameBlock(records, group.abbreviation, abrvName)) {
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
    // The record is keyed by the group's list as its number and the group as its second number.
    RecordKey key{.number = group.list, .second = group.group};
    records.Save(EDTGroupSpec_TAG, key, RecordBytesOf(record));
}

}  // namespace fxengine
