// What the two directions of a score file's expressions section share: the definitions' words by name and
// the values a new definition starts with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "FXTypes.h"

namespace fxengine::scoreexpressions {

inline constexpr const char* kSection = "expressions";
inline constexpr const char* kTextDefinitions = "texts";
inline constexpr const char* kShapeDefinitions = "shapes";
inline constexpr const char* kPlaced = "placed";
inline constexpr const char* kNumber = "number";
inline constexpr const char* kText = "text";
inline constexpr const char* kDescription = "description";
inline constexpr const char* kShape = "shape";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kMeasure = "measure";
inline constexpr const char* kStaff = "staff";
inline constexpr const char* kDefinition = "definition";
inline constexpr const char* kPosition = "position";
inline constexpr const char* kEnclosure = "enclosure";
inline constexpr const char* kStaffLists = "staffLists";
inline constexpr const char* kOldPlaced = "oldPlaced";
inline constexpr const char* kMetatools = "metatools";

inline constexpr EXTAG kTextDefinitionTag = 'SODT';
inline constexpr EXTAG kShapeDefinitionTag = 'O\003DO';
inline constexpr EXTAG kDefinitionTextTag = 'txxp';
inline constexpr utwobyte kDefinitionTextKind = 'xp';
// A text definition's enclosure ({definition, 0}), and the flag (+10) that says the definition has one.
inline constexpr EXTAG kEnclosureTag = 'otDe';
inline constexpr utwobyte kHasEnclosure = 0x0800;
inline constexpr std::size_t kFlagsAt = 10;
// A text definition's fixed part; its description (UTF-16, 0-terminated) follows.
inline constexpr std::size_t kTextFixedSize = 34;
// The shape definition a current host keeps.
inline constexpr std::size_t kShapeSize = 34;

// The words of a definition from +2 up to its fixed part's end, by name, and a new text definition's
// values (a shape definition's are all 0).
struct DefinitionWord {
    std::size_t at;
    const char* name;
    twobyte newText;
};
inline constexpr std::array<DefinitionWord, 16> kWords{{{2, "word2", 0},
                                                        {4, "shapeValue", 0},
                                                        {6, "word6", 0},
                                                        {8, "word8", 0},
                                                        {10, "flags", 0},
                                                        {12, "alignment", 3},
                                                        {14, "word14", 0},
                                                        {16, "word16", 0},
                                                        {18, "word18", 1},
                                                        {20, "word20", 0},
                                                        {22, "word22", 0},
                                                        {24, "word24", 2},
                                                        {26, "word26", 0},
                                                        {28, "word28", 3},
                                                        {30, "word30", 0},
                                                        {32, "word32", 0}}};

}  // namespace fxengine::scoreexpressions
