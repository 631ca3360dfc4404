/*
 * Turns shape records into lines from which the shapes reader can rebuild the same bytes.
 * PutShapes walks the shapes in key order and skips any whose bytes equal base's. ShapeLine
 * renders each remaining shape as its number, header words, instruction word lists and path data,
 * and refuses any layout the reader could not rebuild exactly. Listed shapes go into base with
 * their header record. The stream overload opens "shapes" only when the first shape arrives.
 */
#include "ScoreShapesWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "Shapes.h"

namespace fxengine {
namespace {

template <class T>
T ReadAt(const RecordBytes& bytes, std::size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

Json Words(const RecordBytes& bytes, std::size_t from, std::size_t to) {
    Json words = Json::array();
    // Steps two bytes at a time up to, but not including, to; callers pass even spans, so no
    // partial word is read.
    for (std::size_t at = from; at < to; at += sizeof(twobyte)) {
        words.push_back(ReadAt<twobyte>(bytes, at));
    }
    return words;
}

// The shortest text that reads back to the same float; nothing for a NaN, whose bits no text keeps.
std::optional<std::string> CoordinateText(float value) {
    if (std::isnan(value)) {
        return std::nullopt;
    }
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    // to_chars without a format gives the shortest text that reads back to the same float; if it
    // fails, the shape is not listed.
    return error == std::errc{} ? std::optional(std::string(text, end)) : std::nullopt;
}

// The shape as a line lists it, when its layout lets a list show every byte.
std::optional<Json> ShapeLine(const RecordKey& key, const RecordBytes& bytes) {
    const auto lists = ShapeListsOf(bytes);
    // Each condition mirrors the reader: it keys shapes with inci 0, puts instructions right after
    // the header, builds elements from two-byte words, and starts every datum with a 4-byte float
    // and a 4-byte word.
    if (key.inci != 0 || !lists || lists->instructionOffset != kShapeHeaderSize ||
        lists->instructionSize % 2 != 0 || lists->pathDataSize % 2 != 0 ||
        (lists->pathDataCount != 0 && lists->pathDataSize < 8)) {
        return std::nullopt;
    }
    Json instructions = Json::array();
    for (std::uint32_t k = 0; k < lists->instructionCount; ++k) {
        // Widening k before the multiply keeps the offset from wrapping in 32 bits.
        const std::size_t at = lists->instructionOffset + std::size_t{k} * lists->instructionSize;
        instructions.push_back(Words(bytes, at, at + lists->instructionSize));
    }
    Json pathData = Json::array();
    for (std::uint32_t k = 0; k < lists->pathDataCount; ++k) {
        const std::size_t at = lists->pathDataOffset + std::size_t{k} * lists->pathDataSize;
        auto coordinate = CoordinateText(ReadAt<float>(bytes, at));
        if (!coordinate) {
            return std::nullopt;
        }
        // The float at +0 and the unsigned word at +4 lead the datum, and the signed words from +8
        // follow them.
        Json datum = Json::array({std::move(*coordinate), ReadAt<std::uint32_t>(bytes, at + 4)});
        for (Json& word : Words(bytes, at + 8, at + lists->pathDataSize)) {
            datum.push_back(std::move(word));
        }
        pathData.push_back(std::move(datum));
    }
    Json header = Words(bytes, 0, offsetof(EDTShape, instructionOffset));
    // Word 0 is replaced with its unsigned reading, because the reader accepts 0 to 65535 there.
    header[0] = ReadAt<utwobyte>(bytes, 0);
    return Json{{"number", key.number},
                {"header", std::move(header)},
                {"instructions", std::move(instructions)},
                {"pathData", std::move(pathData)}};
}

}  // namespace

void PutShapes(const DocumentContent& content, RecordStore& base,
               const std::function<bool(const Json&)>& put) {
    content.records.ForEachFrom(kShapeTag, RecordKey{}, [&](const RecordKey& key, const RecordBytes& bytes) {
        const RecordBytes* before = base.Find(kShapeTag, key);
        // A shape whose bytes match base's is unchanged and gets no line.
        if (before && *before == bytes) {
            return true;
        }
        const auto line = ShapeLine(key, bytes);
        if (!line) {
            return true;
        }
        // The reader stores the shape with its header record, as the engine keeps them.
        RecordKey at = key;
        base.Save(kShapeTag, at, bytes);
        KeepShapeHeader(base, key);
        // put's answer goes back to the walk, so answering false ends the listing.
        return put(*line);
    });
}

void PutShapes(const DocumentContent& content, RecordStore& base, JsonStream& stream) {
    bool listed = false;
    PutShapes(content, base, [&](const Json& shape) {
        if (!listed) {
            // The member is opened only when the first shape arrives, so a document with no
            // listable shape writes nothing.
            stream.OpenListOfLines("shapes");
            listed = true;
        }
        stream.Put({}, shape);
        return stream.Going();
    });
    if (listed) {
        stream.Close();
    }
}

}  // namespace fxengine
