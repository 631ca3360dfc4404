// Names as score files carry them: the full names of staves and the names of staff groups, each a raw text
// 'txbl' and a text block showing it, which the reader creates with fresh numbers.
#pragma once

#include <optional>
#include <string>

#include "FXTypes.h"
#include "JsonReader.h"
#include "RecordStore.h"

namespace fxengine {

// A name of a file: well-formed UTF-8 without 0 characters.
std::optional<std::u16string> ReadName(JsonValue value, const JsonPlace& place, JsonReader& reader);
// A new raw text holding the name and a new text block showing it; the block's number, or nothing when
// no number is left.
std::optional<twobyte> CreateNameBlock(RecordStore& records, const std::u16string& name);
// The name the block shows, when the reader, naming it now, would create exactly its raw text and block.
std::optional<std::u16string> NameToWrite(const RecordStore& document, const RecordStore& base,
                                          twobyte block);

}  // namespace fxengine
