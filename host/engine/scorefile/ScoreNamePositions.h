// Where a name is placed, in score files: the 12-byte position record of a staff's full or abbreviated
// name ('otNS', 'otns', {staff, 0}) or of a staff style's ('otNy', 'otNY', {style, 0}), written
// {"positioned": true, "settings": {...}}: the flag 0x0008 (placed by hand) and the record's other fields
// that are not zero.
#pragma once

#include <optional>

#include "JsonReader.h"
#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr EXTAG kStaffFullNamePositionTag = 'otNS';
inline constexpr EXTAG kStaffAbbrNamePositionTag = 'otns';
inline constexpr EXTAG kStyleFullNamePositionTag = 'otNy';
inline constexpr EXTAG kStyleAbbrNamePositionTag = 'otNY';

// The record the member gives; nothing (the place named) when it is not such an object.
std::optional<RecordBytes> ReadNamePosition(JsonValue value, const JsonPlace& place, JsonReader& reader);
// The member that gives the record back; nothing for a record of another size.
std::optional<Json> NamePositionToJson(const RecordBytes& bytes);

}  // namespace fxengine
