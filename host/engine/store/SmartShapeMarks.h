// The marks that tie an entry-attached smart shape to its entries ('edEx', and 'edLx' over lyrics): word 0
// of each names the shape. From host word 0x0B00 on the host removes them with their shape.
#pragma once

#include <cstdint>

#include "FXTypes.h"
#include "RecordKey.h"
#include "RecordStore.h"

namespace fxengine {

inline constexpr EXTAG kSmartShapeTag = 'O\010Sx';
inline constexpr EXTAG kShapeMarkTag = 'edEx';
inline constexpr EXTAG kLyricShapeMarkTag = 'edLx';
inline constexpr std::uint16_t kShapeDeletesMarksHostWord = 0x0B00;

// After the shape at key was deleted: removes every mark naming it when the host of this version word
// does so. The number of marks removed.
std::size_t RemoveMarksOfDeletedShape(RecordStore& records, EXTAG tag, const RecordKey& key,
                                      std::uint16_t hostWord);

}  // namespace fxengine
