/*
 * Turns the change list's smart shape records into one readable line each. A record is kept only
 * when each side is either absent or carries the EDTSmartShape layout at exactly that struct's
 * size; each present side's bytes are copied into the struct, and its line names the shape's kind
 * and where its ends stand. Ends attached to entries are named through one EntryFinder shared by
 * every line of the call, and other ends by value, measure and staves. Whether a line says added,
 * removed, or now and was depends on which sides are present.
 */
#include "SmartShapeChanges.h"

#include <algorithm>
#include <cstring>

#include "ChangedRecords.h"
#include "EntryFinder.h"
#include "FXRecords.h"

namespace {

constexpr EXTAG kShapeTag = 'O\010Sx';
constexpr utwobyte kEntryAttachedFlags = 0x4000 | 0x1000;
constexpr twobyte kCustomLineType = 29;
constexpr twobyte kEntryTypes[] = {38, 39};
// Read as a mask: bit n set marks shape type n as a slur. Kind tests only types 0 to 16 against
// it, which keeps the shift inside the mask's width.
constexpr unsigned long kSlurTypes = 0x18303;

// A missing side passes. A present side needs the layout named EDTSmartShape and exactly that
// struct's size, so Description copies a whole struct.
bool IsShapeSide(const FXSimRecordSide& side) {
    return !side.present || (side.layout && std::strcmp(side.layout->name, "EDTSmartShape") == 0 &&
                             side.size == sizeof(EDTSmartShape));
}

std::string Kind(const EDTSmartShape& shape) {
    const twobyte type = shape.shapeType;
    if (type >= 0 && type <= 16 && ((kSlurTypes >> type) & 1) != 0) {
        return "a slur";
    }
    if (type == kCustomLineType) {
        return "a custom line of definition " + std::to_string(shape.customLine);
    }
    return "a shape of type " + std::to_string(type);
}

std::string Staves(twobyte left, twobyte right) {
    return left == right ? "staff " + std::to_string(left)
                         : "staves " + std::to_string(left) + "-" + std::to_string(right);
}

// "from entry 2 to entry 7 of staff 1, measure 1" for ends in one frame, else each end named whole.
std::string EntryEnds(ufourbyte left, ufourbyte right, EntryFinder& finder) {
    const auto from = finder.Find(left);
    const auto to = finder.Find(right);
    // When both ends lie in one staff, measure and layer, they share a frame, so the frame is
    // named once, after the second end. Indices show 1-based: index 1 reads as entry 2.
    if (from && to && from->staff == to->staff && from->measure == to->measure && from->layer == to->layer) {
        return "from entry " + std::to_string(from->index + 1) + " to entry " +
               std::to_string(to->index + 1) + " " + EntryFinder::FrameOf(*to);
    }
    return "from " + finder.Describe(left) + " to " + finder.Describe(right);
}

// What the shape is and where its ends stand.
std::string Description(const FXSimRecordSide& side, EntryFinder& finder) {
    EDTSmartShape shape{};
    // Copies at most the struct's size; any part a shorter side does not reach stays zero from the
    // value initialization.
    std::memcpy(&shape, side.bytes, std::min(side.size, sizeof shape));
    // Ends count as entries when either flag bit of kEntryAttachedFlags is set or the type is in
    // kEntryTypes. Otherwise leftValue and rightValue are shown as plain numbers within their
    // measures.
    const bool entries =
        (shape.flags & kEntryAttachedFlags) != 0 ||
        std::find(std::begin(kEntryTypes), std::end(kEntryTypes), shape.shapeType) != std::end(kEntryTypes);
    std::string text = Kind(shape);
    if (entries) {
        text += ' ';
        text += EntryEnds(shape.leftValue, shape.rightValue, finder);
    } else {
        text += " from " + std::to_string(shape.leftValue) + " in measure " +
                std::to_string(shape.leftMeasure) + " to " + std::to_string(shape.rightValue) +
                " in measure " + std::to_string(shape.rightMeasure) + " on " +
                Staves(shape.leftStaff, shape.rightStaff);
    }
    return text;
}

}  // namespace

// Part 0 only, and both sides must pass IsShapeSide, so a record with a side of another layout
// stays among the records' lines.
bool IsListedSmartShape(const FXSimRecordChange& record) {
    return record.tag == kShapeTag && record.part == 0 && IsShapeSide(record.before) &&
           IsShapeSide(record.after);
}

std::vector<std::string> SmartShapeLines(const FXSimChanges& changes) {
    std::vector<std::string> lines;
    EntryFinder finder;
    for (const FXSimRecordChange& record : ScoreRecordsOf(changes, kShapeTag)) {
        if (!IsListedSmartShape(record)) {
            continue;
        }
        const std::string shape = "shape " + std::to_string(record.idValues[0]);
        // A missing after side means removed and a missing before side means added. With both
        // present, the new form comes first and the old one after "was".
        if (!record.after.present) {
            lines.push_back(shape + " removed: " + Description(record.before, finder));
        } else if (!record.before.present) {
            lines.push_back(shape + " added: " + Description(record.after, finder));
        } else {
            lines.push_back(shape + " now: " + Description(record.after, finder) + ", was " +
                            Description(record.before, finder));
        }
    }
    return lines;
}
