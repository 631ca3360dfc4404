// Staff styles in score files: each style ('SOSY', {style, 0}) with its name as text, its own full and
// abbreviated names (new raw texts and text blocks, as a staff's) and their positions ('otNy', 'otNY'),
// and each assignment of a style to a range of a staff ('O\x02Sy', {staff, inci}), appended after the
// staff's others.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "DocumentContent.h"
#include "FXRecords.h"
#include "JsonReader.h"
#include "JsonText.h"

namespace fxengine {

// UTF-16 units a style's name holds before its terminator.
inline constexpr std::size_t kStyleNameUnits = sizeof(EDTStaffStyle2012::name) / sizeof(eUniChar16) - 1;
// A position that stands for the end of the measure.
inline constexpr fourbyte kMeasureEnd = 0x7FFFFFFF;

struct StyleShorthand {
    twobyte style;
    std::u16string name = {};
    std::optional<std::u16string> fullName = std::nullopt;
    std::optional<std::u16string> abbreviation = std::nullopt;
    std::optional<RecordBytes> fullNamePosition = std::nullopt;
    std::optional<RecordBytes> abbreviationPosition = std::nullopt;
};

// Makes the style's names (full name first) and saves their positions; the style's record then holds
// the name, the names' text blocks and, in its second use mask, the bits of the names and positions given
// (0x0001, 0x0002, 0x0400, 0x0800), its other fields zero. Nothing when no raw text or block number is
// left.
std::optional<RecordBytes> ApplyStyleNames(RecordStore& records, const StyleShorthand& style);

// An assignment's record: the style, its start and its end, the other words zero.
EDTStaffStyleAssign AssignmentRecord(twobyte style, twobyte startMeasure, fourbyte startPosition,
                                     twobyte endMeasure, fourbyte endPosition);
// Sets the staff's has-assignments bit (+10 0x1000), which the framework keeps with a staff's assignments
// and looks at before it clears or copies them.
void MarkStaffAssigned(RecordStore& records, std::uint32_t staff);

// [{"style": 1, "name": "Solo", "fullName": "Violin solo", "abbreviation": "Solo", "fullNamePosition":
// {...}, "abbreviationPosition": {...}, "settings": {...}}, ...]: styles not defined yet, "settings"
// changing the record's fields over what the rest makes.
bool ReadStyles(JsonValue value, JsonReader& reader, DocumentContent& content);
// [{"staff": 4, "style": 1, "from": [5, 0], "to": [8, "end"]}, ...]: each appended after the staff's
// assignments, the staff marked as having assignments; a position "end" is the end of the measure
// (0x7FFFFFFF).
bool ReadStyleAssignments(JsonValue value, JsonReader& reader, DocumentContent& content);

// The styles base lacks, each with the names the reader, making them now, makes exactly.
void WriteStyles(const DocumentContent& document, DocumentContent& base, Json& file);
// The assignments base lacks that the shorthand gives at their place: on a staff of base, the instance
// appended there, the words between style and start zero. The staff's has-assignments bit is left to
// the reader; a staff without it has it cleared among the records.
void WriteStyleAssignments(const DocumentContent& document, DocumentContent& base, Json& file);

}  // namespace fxengine
