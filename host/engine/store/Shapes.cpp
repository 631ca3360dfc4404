/*
 * Reads where a shape's data record keeps its two lists and keeps the separate shape header record
 * in step with that data. ShapeListsOf checks the header's offsets and counts against the record's
 * size and works out each element's size. KeepShapeHeader, given the key of a shape just written
 * or deleted, erases the header record when the data is gone and otherwise rewrites it with the
 * two counts, capped at kLargestCount.
 */
#include "Shapes.h"

#include <algorithm>
#include <cstring>

namespace fxengine {
namespace {

constexpr std::uint32_t kLargestCount = 0x7FFF;

// memcpy reads the word in host byte order without an aligned load; the callers' offsets lie
// inside the header, which the size check guarantees.
std::uint32_t WordAt(const RecordBytes& bytes, std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

}  // namespace

std::optional<ShapeLists> ShapeListsOf(const RecordBytes& bytes) {
    // Capping the size at UINT32_MAX lets it be cast to 32 bits below without loss.
    if (bytes.size() < kShapeHeaderSize || bytes.size() > UINT32_MAX) {
        return std::nullopt;
    }
    ShapeLists lists{.instructionOffset = WordAt(bytes, offsetof(EDTShape, instructionOffset)),
                     .instructionCount = WordAt(bytes, offsetof(EDTShape, instructionCount)),
                     .pathDataOffset = WordAt(bytes, offsetof(EDTShape, pathDataOffset)),
                     .pathDataCount = WordAt(bytes, offsetof(EDTShape, pathDataCount))};
    const auto size = static_cast<std::uint32_t>(bytes.size());
    // Requires header ≤ instruction list ≤ path data ≤ end, so both spans below are non-negative.
    if (lists.instructionOffset < kShapeHeaderSize || lists.instructionOffset > lists.pathDataOffset ||
        lists.pathDataOffset > size) {
        return std::nullopt;
    }
    const std::uint32_t instructionBytes = lists.pathDataOffset - lists.instructionOffset;
    const std::uint32_t pathDataBytes = size - lists.pathDataOffset;
    // A count of 0 accepts only an empty span; otherwise each element must be non-zero in size and
    // fill the span exactly. With 40 bytes, a count of 5 gives 8 each, 3 fails (not exact), 50
    // fails (0 each), and 0 fails (bytes left over).
    const auto divides = [](std::uint32_t total, std::uint32_t count, std::uint32_t& each) {
        each = count == 0 ? 0 : total / count;
        return count == 0 ? total == 0 : each != 0 && total % count == 0;
    };
    if (!divides(instructionBytes, lists.instructionCount, lists.instructionSize) ||
        !divides(pathDataBytes, lists.pathDataCount, lists.pathDataSize)) {
        return std::nullopt;
    }
    return lists;
}

void KeepShapeHeader(RecordStore& records, const RecordKey& key) {
    // Only the inci 0 record carries a shape's data and header.
    if (key.inci != 0) {
        return;
    }
    const RecordKey headerKey{.number = key.number, .second = 0, .inci = 0};
    const RecordBytes* data = records.Find(kShapeTag, key);
    if (!data) {
        records.Erase(EDTRawShape_TAG, headerKey);
        return;
    }
    // Data whose lists cannot be read still has something to draw.
    const auto lists = ShapeListsOf(*data);
    // Unreadable lists count as kLargestCount in both slots, so the header is non-zero; 0x10000 is
    // also capped to 0x7FFF.
    EDTRawShape header{};
    const auto count = [](std::optional<std::uint32_t> listed) {
        return static_cast<twobyte>(std::min(listed.value_or(kLargestCount), kLargestCount));
    };
    header.sizes[0] = count(lists ? std::optional(lists->instructionCount) : std::nullopt);
    header.sizes[1] = count(lists ? std::optional(lists->pathDataCount) : std::nullopt);
    const auto* first = reinterpret_cast<const std::uint8_t*>(&header);
    RecordKey at = headerKey;
    // The header's raw struct bytes are saved at {number, 0, 0}.
    records.Save(EDTRawShape_TAG, at, RecordBytes(first, first + sizeof header));
}

}  // namespace fxengine
