/*
 * Builds shape records from the "shapes" array. Each element's header words, instruction lists and
 * path data lists are appended in that order to one byte buffer. The header's offset and count
 * fields are then written over bytes the header step left for them. One ShapeReader serves the
 * whole list, so m_seen refuses a shape number that an earlier element already used. Each saved
 * shape also gets its header record through KeepShapeHeader, and ReadShapes stops at the first
 * failure.
 */
#include "ScoreShapesReader.h"

#include <charconv>
#include <cstring>
#include <set>
#include <string>

#include "ScoreFormat.h"
#include "Shapes.h"

namespace fxengine {
namespace {

constexpr std::int64_t kLastShape = 0xFFFE;
// The listed header holds only the two-byte words ahead of instructionOffset; the offsets and
// counts from there on are worked out from the lists.
constexpr std::size_t kHeaderWords = offsetof(EDTShape, instructionOffset) / sizeof(twobyte);
// Used as the length limit handed to IsArray for each instruction and path datum.
constexpr std::size_t kElementWords = 0x8000;

template <class T>
void Append(RecordBytes& bytes, T value) {
    // Copies the value's bytes as they lie in memory, which is the same layout the writer's ReadAt
    // reads back.
    const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof value);
}

template <class T>
void WriteAt(RecordBytes& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

class ShapeReader {
public:
    ShapeReader(JsonReader& reader, RecordStore& records) : m_reader(reader), m_records(records) {}

    // The lookups are chained so that each one runs only when the one before it succeeded, which
    // means only the first missing member is reported.
    bool Read(JsonValue value, const JsonPlace& place) {
        if (!m_reader.IsObject(value, place) ||
            !m_reader.OnlyMembers(value, place, {"number", "header", "instructions", "pathData"})) {
            return false;
        }
        const auto number = m_reader.Required(value, place, "number");
        const auto id =
            number ? m_reader.Integer(*number, MemberPlace(place, "number"), 1, kLastShape) : std::nullopt;
        const auto header = id ? m_reader.Required(value, place, "header") : std::nullopt;
        const auto instructions = header ? m_reader.Required(value, place, "instructions") : std::nullopt;
        const auto pathData = instructions ? m_reader.Required(value, place, "pathData") : std::nullopt;
        if (!pathData) {
            return false;
        }
        const RecordKey key{.number = static_cast<std::uint32_t>(*id), .second = 0, .inci = 0};
        if (!m_seen.insert(key.number).second) {
            return m_reader.Fail(place, "shape " + std::to_string(*id) + " appears twice");
        }
        RecordBytes bytes;
        std::uint32_t instructionCount = 0;
        std::uint32_t pathDataCount = 0;
        // The order matters: the header fills the first kShapeHeaderSize bytes and the
        // instructions follow, so the size reached after them is where path data begins.
        if (!ReadHeader(*header, MemberPlace(place, "header"), bytes) ||
            !ReadInstructions(*instructions, MemberPlace(place, "instructions"), bytes, instructionCount)) {
            return false;
        }
        // A header of kShapeHeaderSize bytes followed by 3 instructions of 4 words each puts path
        // data at kShapeHeaderSize + 24.
        const auto pathDataOffset = static_cast<std::uint32_t>(bytes.size());
        if (!ReadPathData(*pathData, MemberPlace(place, "pathData"), bytes, pathDataCount)) {
            return false;
        }
        // Instructions always sit right after the header, which is the only placement the writer
        // accepts when it lists a shape again.
        WriteAt(bytes, offsetof(EDTShape, instructionOffset), static_cast<std::uint32_t>(kShapeHeaderSize));
        WriteAt(bytes, offsetof(EDTShape, pathDataOffset), pathDataOffset);
        WriteAt(bytes, offsetof(EDTShape, instructionCount), instructionCount);
        WriteAt(bytes, offsetof(EDTShape, pathDataCount), pathDataCount);
        RecordKey at = key;
        m_records.Save(kShapeTag, at, std::move(bytes));
        KeepShapeHeader(m_records, key);
        return true;
    }

private:
    bool ReadHeader(JsonValue value, const JsonPlace& place, RecordBytes& bytes) {
        if (!m_reader.IsArray(value, place, kHeaderWords)) {
            return false;
        }
        if (value.Size() != kHeaderWords) {
            return m_reader.Fail(
                place, "has " + std::to_string(value.Size()) + " words, not " + std::to_string(kHeaderWords));
        }
        // Word 0 is read as unsigned (0 to 65535) and the rest as signed, just as the writer puts
        // word 0 out unsigned.
        const auto first = m_reader.Integer(value[0], ElementPlace(place, 0), 0, UINT16_MAX);
        if (!first) {
            return false;
        }
        Append(bytes, static_cast<utwobyte>(*first));
        if (!Words(value, place, 1, bytes)) {
            return false;
        }
        // Pads the header from its listed words up to kShapeHeaderSize, which leaves room for the
        // offsets and counts that Read writes last.
        bytes.resize(kShapeHeaderSize);
        return true;
    }

    // The words of value from index from on.
    bool Words(JsonValue value, const JsonPlace& place, std::size_t from, RecordBytes& bytes) {
        for (std::size_t index = from; index < value.Size(); ++index) {
            const auto word =
                m_reader.Integer(value[index], ElementPlace(place, index), INT16_MIN, INT16_MAX);
            if (!word) {
                return false;
            }
            Append(bytes, static_cast<twobyte>(*word));
        }
        return true;
    }

    // A list whose elements are arrays of one length, at least least long; count takes their number.
    template <class ReadElement>
    bool List(JsonValue value, const JsonPlace& place, std::size_t least, std::uint32_t& count,
              ReadElement read) {
        if (!m_reader.IsArray(value, place, scorelimits::kRecords)) {
            return false;
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            const JsonPlace at = ElementPlace(place, index);
            JsonValue element = value[index];
            if (!m_reader.IsArray(element, at, kElementWords)) {
                return false;
            }
            // All elements share the first one's length, because the record keeps only offsets and
            // counts, with the elements laid end to end; value[0] exists here because the loop
            // runs only on a nonempty list.
            if (element.Size() < least || element.Size() != value[0].Size()) {
                return m_reader.Fail(at, "differs in length from the first or is too short");
            }
            if (!read(element, at)) {
                return false;
            }
        }
        // count is set only once every element has been read; an empty list gives 0.
        count = static_cast<std::uint32_t>(value.Size());
        return true;
    }

    bool ReadInstructions(JsonValue value, const JsonPlace& place, RecordBytes& bytes, std::uint32_t& count) {
        // Each instruction needs at least one word, and every word is a signed two-byte value.
        return List(value, place, 1, count, [&](JsonValue instruction, const JsonPlace& at) {
            return Words(instruction, at, 0, bytes);
        });
    }

    bool ReadPathData(JsonValue value, const JsonPlace& place, RecordBytes& bytes, std::uint32_t& count) {
        // A datum is [coordinate text, unsigned 32-bit word, signed words...], so it needs at
        // least two elements.
        return List(value, place, 2, count, [&](JsonValue datum, const JsonPlace& at) {
            const auto text = m_reader.String(datum[0], ElementPlace(at, 0), scorelimits::kName);
            if (!text) {
                return false;
            }
            float coordinate = 0;
            // The whole text must parse, so "1.5x" is refused; a coordinate kept as text comes
            // back as the exact float the writer printed.
            const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), coordinate);
            if (error != std::errc{} || end != text->data() + text->size()) {
                return m_reader.Fail(ElementPlace(at, 0), "is not a coordinate");
            }
            const auto word = m_reader.Integer(datum[1], ElementPlace(at, 1), 0, UINT32_MAX);
            if (!word) {
                return false;
            }
            // Lays out 4 bytes of float, 4 bytes of word and then the words, which are the offsets
            // +0, +4 and +8 the writer reads.
            Append(bytes, coordinate);
            Append(bytes, static_cast<std::uint32_t>(*word));
            return Words(datum, at, 2, bytes);
        });
    }

    JsonReader& m_reader;
    RecordStore& m_records;
    // Shape numbers already read from this list.
    std::set<std::uint32_t> m_seen;
};

}  // namespace

bool ReadShapes(JsonValue value, JsonReader& reader, RecordStore& records) {
    if (!reader.IsArray(value, "shapes", scorelimits::kRecords)) {
        return false;
    }
    ShapeReader shapes(reader, records);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!shapes.Read(value[index], ElementPlace("shapes", index))) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
