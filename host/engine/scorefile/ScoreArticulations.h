// What the two directions of a score file's articulations and note-attached expressions share: the
// members' names and the flags the shorthands set.
#pragma once

#include <cstdint>

namespace fxengine::scorearticulations {

inline constexpr const char* kDefinitionsSection = "articulationDefinitions";
inline constexpr const char* kSection = "articulations";
inline constexpr const char* kExpressionsSection = "noteExpressions";

inline constexpr const char* kDefinition = "definition";
inline constexpr const char* kMain = "main";
inline constexpr const char* kAlternate = "alternate";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kShape = "shape";
inline constexpr const char* kFont = "font";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kStaff = "staff";
inline constexpr const char* kMeasure = "measure";
inline constexpr const char* kLayer = "layer";
inline constexpr const char* kEntry = "entry";
inline constexpr const char* kText = "text";
inline constexpr const char* kOffsets = "offsets";

// Definition numbers a file names: neither 0 nor the two the host keeps for itself.
inline constexpr std::int64_t kLastDefinition = 0xFFFD;
// The flags of a definition whose main or alternate form is a shape.
inline constexpr std::uint16_t kMainShapeFlag = 0x0002;
inline constexpr std::uint16_t kAltShapeFlag = 0x0004;
// The flag of a note-attached expression whose definition is a text expression.
inline constexpr std::uint16_t kTextExpressionFlag = 0x8000;

}  // namespace fxengine::scorearticulations
