/*
 * Maps the file's smart-shape type names to host shape types and back, tells whether a shape is
 * attached to entries, and computes the records the host keeps beside a shape. ShapeRecords only
 * reads the given store. It returns the measure flags, per-measure assignments, center shapes and
 * entry marks, keyed after what the store already holds. When any one of them cannot be made, it
 * returns nothing at all, so the result is either the whole set or none.
 */
#include "ScoreSmartShapes.h"

#include <cstring>

#include "RecordFields.h"
#include "ScoreFormat.h"

namespace fxengine::scoresmartshapes {
namespace {

constexpr utwobyte kNoteAttachedFlag = 0x1000;
constexpr twobyte kEntryTypes[] = {38, 39};

}  // namespace

// Both lookups scan kTypeNames in order. An unknown name gives nullopt, and an unknown type gives
// nullptr.
std::optional<twobyte> TypeOfName(std::string_view name) {
    for (const TypeName& known : kTypeNames) {
        if (name == known.name) {
            return known.type;
        }
    }
    return std::nullopt;
}

const char* NameOfType(twobyte type) {
    for (const TypeName& known : kTypeNames) {
        if (type == known.type) {
            return known.name;
        }
    }
    return nullptr;
}

bool IsEntryAttached(const EDTSmartShape& shape) {
    const twobyte type = shape.shapeType;
    // Either flag alone is enough, and the type test applies whatever the flags are.
    return (shape.flags & (kEntryAttachedFlag | kNoteAttachedFlag)) != 0 || type == kEntryTypes[0] ||
           type == kEntryTypes[1];
}

std::optional<std::vector<ShapeRecord>> ShapeRecords(const RecordStore& records, std::uint16_t number,
                                                     const EDTSmartShape& shape) {
    std::vector<ShapeRecord> made;
    const twobyte left = shape.leftMeasure;
    const twobyte right = shape.rightMeasure;
    // The center shapes are numbered on from the last one under the shape.
    std::uint32_t center = 1;
    // Before gives the last center shape keyed below number + 1. When that record belongs to this
    // shape, numbering continues after its second key, so a shape already holding centers 1 and 2
    // starts at 3; otherwise numbering starts at 1.
    if (const auto last = records.Before(EDTCenterShape_TAG, {.number = number + 1u});
        last && last->key.number == number) {
        center = last->key.second + 1u;
    }
    // No measure is visited when left exceeds right. A measure below 1, a missing spec, or a spec
    // whose size differs from the struct's makes the whole result empty.
    for (int measure = left; measure <= right; ++measure) {
        const RecordKey measureKey{.number = static_cast<std::uint32_t>(measure)};
        const RecordBytes* spec = measure >= 1 ? records.Find(EDTMeasureSpec2005_TAG, measureKey) : nullptr;
        if (!spec || spec->size() != sizeof(EDTMeasureSpec2005)) {
            return std::nullopt;
        }
        auto flagged = ReadRecord<EDTMeasureSpec2005>(*spec);
        flagged.flags1 = static_cast<utwobyte>(flagged.flags1 | kMeasureHasShapes);
        made.push_back({EDTMeasureSpec2005_TAG, measureKey, RecordBytesOf(flagged)});
        EDTSmartShapeMeas assigned{};
        assigned.shapeNumber = static_cast<twobyte>(number);
        // Only inner measures get a center shape: for measures 2 to 5, measures 3 and 4 get one.
        // Center numbers stop before 0xFFFE.
        if (measure != left && measure != right) {
            if (center >= 0xFFFE) {
                return std::nullopt;
            }
            EDTCenterShape middle{};
            std::memcpy(middle.shapeWords, shape.words20, sizeof middle.shapeWords);
            made.push_back({EDTCenterShape_TAG,
                            {.number = number, .second = static_cast<std::uint16_t>(center)},
                            RecordBytesOf(middle)});
            assigned.centerShapeNumber = static_cast<twobyte>(center);
            ++center;
        }
        // Each measure's record is appended after the store's existing ones for that measure. The
        // measures are all different, so their incis cannot collide.
        const auto inci = AppendedInci(records, EDTSmartShapeMeas_TAG, measureKey.number);
        if (!inci) {
            return std::nullopt;
        }
        made.push_back(
            {EDTSmartShapeMeas_TAG, {.number = measureKey.number, .inci = *inci}, RecordBytesOf(assigned)});
    }
    if (IsEntryAttached(shape)) {
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = static_cast<twobyte>(number);
        const auto leftInci = AppendedInci(records, kMarkTag, shape.leftValue);
        auto rightInci = AppendedInci(records, kMarkTag, shape.rightValue);
        // Both incis are computed against the store alone. When both ends name the same entry, the
        // right mark therefore takes the inci after the left one, as long as that stays at or
        // below 0xFFFE.
        if (rightInci && shape.rightValue == shape.leftValue) {
            rightInci = *rightInci < 0xFFFE ? std::optional(static_cast<std::uint16_t>(*rightInci + 1))
                                            : std::nullopt;
        }
        if (!leftInci || !rightInci) {
            return std::nullopt;
        }
        made.push_back({kMarkTag, {.number = shape.leftValue, .inci = *leftInci}, RecordBytesOf(mark)});
        made.push_back({kMarkTag, {.number = shape.rightValue, .inci = *rightInci}, RecordBytesOf(mark)});
    }
    return made;
}

}  // namespace fxengine::scoresmartshapes
