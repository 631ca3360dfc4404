// What the two directions of a score file's smart-shape section share: the members' names, the shape types
// the file names, and the records the host keeps beside a shape, which the reader makes and the writer
// leaves out where they are what the shape implies.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "FXRecords.h"
#include "RecordStore.h"

namespace fxengine::scoresmartshapes {

inline constexpr const char* kSection = "smartShapes";
inline constexpr const char* kLines = "lines";
inline constexpr const char* kShapes = "shapes";
inline constexpr const char* kNumber = "number";
inline constexpr const char* kType = "type";
inline constexpr const char* kFrom = "from";
inline constexpr const char* kTo = "to";
inline constexpr const char* kLine = "line";
inline constexpr const char* kTexts = "texts";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kStaff = "staff";
inline constexpr const char* kMeasure = "measure";
inline constexpr const char* kLayer = "layer";
inline constexpr const char* kEntry = "entry";
inline constexpr const char* kPosition = "position";

inline constexpr EXTAG kShapeTag = 'O\010Sx';
inline constexpr EXTAG kMarkTag = 'edEx';
inline constexpr EXTAG kLineTextTag = 'txss';
// Shape and custom line numbers a file gives: the host's numbers from 1, as signed words.
inline constexpr std::int64_t kLastNumber = 0x7FFF;
// The last position a measure-attached end gives, EDU.
inline constexpr std::int64_t kLastPosition = 0x7FFFFFFF;
// The flag an entry-attached end sets, which makes a shape entry-attached on every host.
inline constexpr utwobyte kEntryAttachedFlag = 0x4000;
// The measure flag (+8 of 'SOMS') of a measure that has shapes, and the entry flag (second flags) of an
// entry that carries shape marks.
inline constexpr utwobyte kMeasureHasShapes = 0x2000;
inline constexpr utwobyte kEntryHasMarks = 0x0020;
// The fields a shape's own members give, which its settings may not.
inline constexpr const char* kEndFields[] = {"shapeType",  "leftStaff",    "leftMeasure", "leftValue",
                                             "rightStaff", "rightMeasure", "rightValue",  "customLine"};

// The types the file names: the slurs by their direction, and the custom line.
struct TypeName {
    twobyte type;
    const char* name;
};
inline constexpr TypeName kTypeNames[] = {
    {0, "slur down"}, {1, "slur up"}, {15, "slur"}, {29, "custom line"}};

std::optional<twobyte> TypeOfName(std::string_view name);
const char* NameOfType(twobyte type);

// Whether the shape's ends name entries (a current host's rule: flag 0x4000 or 0x1000, or type 38 or 39).
bool IsEntryAttached(const EDTSmartShape& shape);

// A record the host keeps beside a shape, at the key it gets.
struct ShapeRecord {
    EXTAG tag;
    RecordKey key;
    RecordBytes bytes;
};

// The records the host makes when the shape numbered number is first committed into records: the flag of
// every measure from its left to its right measure, one 'otMx' record appended in each, a center shape
// for each inner measure (numbered on under the shape), and for an entry-attached shape a mark appended
// on its left entry and one on its right entry. Nothing when a measure does not exist or an instance is
// left to none.
std::optional<std::vector<ShapeRecord>> ShapeRecords(const RecordStore& records, std::uint16_t number,
                                                     const EDTSmartShape& shape);

}  // namespace fxengine::scoresmartshapes
