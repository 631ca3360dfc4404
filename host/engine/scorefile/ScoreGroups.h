// Staff groups in score files: each group of an instrument list with its staves, its measures and its
// full and abbreviated names, written where the reader recreates it (the group's other settings follow
// among the records that differ).
#pragma once

#include <optional>
#include <string>

#include "DocumentContent.h"
#include "FXTypes.h"
#include "JsonReader.h"
#include "JsonText.h"

namespace fxengine {

struct GroupShorthand {
    utwobyte list;
    utwobyte group;
    twobyte start;
    twobyte end;
    twobyte firstMeasure;
    twobyte lastMeasure;
    std::optional<std::u16string> name = std::nullopt;
    std::optional<std::u16string> abbreviation = std::nullopt;
};

// The group record {list, group, 0}, with its names as new raw texts and blocks. False when no raw text
// or block number is left.
bool ApplyGroup(RecordStore& records, const GroupShorthand& group);
// The group record {list, group, 0} naming the blocks given (0: none).
void SaveGroup(RecordStore& records, const GroupShorthand& group, twobyte fullName, twobyte abrvName);
bool ReadGroups(JsonValue value, JsonReader& reader, DocumentContent& content);
void WriteGroups(const DocumentContent& document, DocumentContent& base, Json& file);

}  // namespace fxengine
