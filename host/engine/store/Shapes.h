// Shapes: a shape's data ('SOSD', {number, 0}) is a 66-byte header, then its instruction list and its
// path-data list at the offsets the header gives. A shape's header record ('otSD', {number, 0}) holds the
// counts of the two lists, both 0 for a shape with nothing to draw; the engine keeps it in step with the
// data.
#pragma once

#include <cstdint>
#include <optional>

#include "FXRecords.h"
#include "RecordKey.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr EXTAG kShapeTag = EDTShape_TAG;
inline constexpr std::size_t kShapeHeaderSize = sizeof(EDTShape);

// Where the lists of a shape's data lie.
struct ShapeLists {
    std::uint32_t instructionOffset = 0;
    std::uint32_t instructionCount = 0;
    std::uint32_t instructionSize = 0;
    std::uint32_t pathDataOffset = 0;
    std::uint32_t pathDataCount = 0;
    std::uint32_t pathDataSize = 0;
};

// The lists of a shape's data when its header's offsets and counts lie within its bytes and divide them
// into whole elements; nothing otherwise.
std::optional<ShapeLists> ShapeListsOf(const RecordBytes& bytes);

// Rewrites or removes the header record of the shape at key after its data was written or deleted.
void KeepShapeHeader(RecordStore& records, const RecordKey& key);

}  // namespace fxengine
