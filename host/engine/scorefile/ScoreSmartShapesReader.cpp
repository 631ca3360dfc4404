/*
 * Reads the smart-shapes section into the document's records: first the optional custom lines,
 * then each element of the optional shapes array in order, stopping at the first failure. For each
 * shape, ShapesReader checks the number, the type and both ends, builds an EDTSmartShape from
 * those members, lets the settings overwrite its other fields, and then saves the shape with the
 * extra records ShapeRecords derives for it. Entries used as ends are collected per frame in
 * m_marked. FlagEntries sets the marks flag on them only once every shape has been read, so it
 * must run after the last ReadShape.
 */
#include "ScoreSmartShapesReader.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FXFrames.h"
#include "RecordFields.h"
#include "ScoreCustomLinesReader.h"
#include "ScoreFormat.h"
#include "ScoreNamedEntry.h"
#include "ScoreSmartShapes.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scoresmartshapes;

// Upper bound for values kept in twobyte fields: staff, measure and a numeric type.
constexpr std::int64_t kMaxTwobyte = INT16_MAX;

// One end of a shape as the file gives it.
struct End {
    twobyte staff = 0;
    twobyte measure = 0;
    ufourbyte value = 0;            // the entry number or the position
    std::optional<FrameKey> frame;  // the entry's frame, for an end at an entry
    std::size_t index = 0;          // the entry's place in it, 0-based
};

// Lives for one section, so m_marked and m_made gather across all of its shapes.
class ShapesReader {
public:
    ShapesReader(JsonReader& reader, DocumentContent& content) : m_reader(reader), m_content(content) {}

    // Each failure is reported through m_reader and returns false. The shape and its records are
    // saved only after every check has passed.
    bool ReadShape(JsonValue value, const JsonPlace& place) {
        if (!m_reader.IsObject(value, place) ||
            !m_reader.OnlyMembers(value, place, {kNumber, kType, kFrom, kTo, kLine, kSettings})) {
            return false;
        }
        const auto numberValue = m_reader.Required(value, place, kNumber);
        // Shape numbers run from 1 to kLastNumber.
        const auto number = numberValue
                                ? m_reader.Integer(*numberValue, MemberPlace(place, kNumber), 1, kLastNumber)
                                : std::nullopt;
        if (!number) {
            return false;
        }
        const RecordKey key{.number = static_cast<std::uint32_t>(*number)};
        // The record store is the duplicate check, so a number already held, whether from this
        // section or from earlier content, is rejected.
        if (m_content.records.Find(kShapeTag, key)) {
            return m_reader.Fail(MemberPlace(place, kNumber),
                                 "shape " + std::to_string(*number) + " is given already");
        }
        const auto type = ReadType(value, place);
        // Each step runs only when the previous one succeeded, so only the first problem is
        // reported.
        const auto fromValue = type ? m_reader.Required(value, place, kFrom) : std::nullopt;
        const auto toValue = fromValue ? m_reader.Required(value, place, kTo) : std::nullopt;
        if (!toValue) {
            return false;
        }
        const JsonPlace fromPlace = MemberPlace(place, kFrom);
        const JsonPlace toPlace = MemberPlace(place, kTo);
        // The start alone decides the kind of both ends: a from object with an "entry" member
        // makes the to end be read as an entry too, and a "position" in it then fails the member
        // check.
        const bool atEntries =
            m_reader.IsObject(*fromValue, fromPlace) && JsonReader::Optional(*fromValue, kEntry).has_value();
        const auto from = ReadEnd(*fromValue, fromPlace, atEntries);
        const auto to = from ? ReadEnd(*toValue, toPlace, atEntries) : std::nullopt;
        if (!to) {
            return false;
        }
        // Example: from measure 3 and to measure 2 fails. In one measure, positions 512 then 256
        // fail, while equal values pass. Entry ends are ordered by index only when they share a
        // frame, so ends in different layers of one measure are not compared.
        if (to->measure < from->measure ||
            (to->measure == from->measure &&
             (atEntries ? to->frame == from->frame && to->index < from->index : to->value < from->value))) {
            return m_reader.Fail(toPlace, "the shape ends before it starts");
        }
        // Zeroed, so every field the members do not set starts at 0 before the settings apply.
        EDTSmartShape shape{};
        shape.shapeType = *type;
        shape.flags = atEntries ? kEntryAttachedFlag : 0;
        if (const auto line = JsonReader::Optional(value, kLine)) {
            const auto lineNumber = m_reader.Integer(*line, MemberPlace(place, kLine), 1, kLastNumber);
            if (!lineNumber) {
                return false;
            }
            shape.customLine = static_cast<twobyte>(*lineNumber);
        }
        // The settings are applied to the raw bytes and then read back, so they can change any
        // field, including the flags.
        RecordBytes bytes = RecordBytesOf(shape);
        if (!ReadSettings(value, place, bytes)) {
            return false;
        }
        shape = ReadRecord<EDTSmartShape>(bytes);
        // The check follows the settings because they can change the flags, and the message says
        // the type can also make a shape entry-attached.
        if (IsEntryAttached(shape) != atEntries) {
            return m_reader.Fail(
                place, atEntries ? "the flags make the shape measure-attached, but its ends are entries"
                                 : "the flags or the type make the shape entry-attached, but its "
                                   "ends are positions");
        }
        // The ends are written after the settings so that nothing in the settings can replace
        // them; ReadSettings also rejects end fields outright.
        shape.leftStaff = from->staff;
        shape.leftMeasure = from->measure;
        shape.leftValue = from->value;
        shape.rightStaff = to->staff;
        shape.rightMeasure = to->measure;
        shape.rightValue = to->value;
        // The extra records come from ShapeRecords using the records held at this point; an empty
        // result means no instance was left for them.
        const auto made = ShapeRecords(m_content.records, static_cast<std::uint16_t>(*number), shape);
        if (!made) {
            return m_reader.Fail(place, "no instance is left for the shape's measure records or entry marks");
        }
        // m_made sums the extra records across all shapes of the section, so the limit applies to
        // the section as a whole.
        m_made += made->size();
        if (m_made > scorelimits::kRecords) {
            return m_reader.Fail(place, "the shapes span more than " + std::to_string(scorelimits::kRecords) +
                                            " measure records");
        }
        RecordKey shapeKey = key;
        m_content.records.Save(kShapeTag, shapeKey, RecordBytesOf(shape));
        for (const ShapeRecord& record : *made) {
            RecordKey at = record.key;
            m_content.records.Save(record.tag, at, record.bytes);
        }
        // A set per frame means an entry shared by several shapes is flagged only once.
        if (atEntries) {
            m_marked[*from->frame].insert(from->index);
            m_marked[*to->frame].insert(to->index);
        }
        return true;
    }

    // Sets the flag on every entry that got marks.
    void FlagEntries() {
        // One vector is reused: each frame's entries are expanded into it, the listed indexes are
        // flagged, and it is assigned back. The frame keys come from entries that ReadNamedEntry
        // found, and the map visits frames in FrameKey order.
        std::vector<EXENTRY> entries;
        for (const auto& [key, indexes] : m_marked) {
            Frame* frame = m_content.frames.Find(key);
            frame->entries.ExpandInto(entries);
            for (const std::size_t index : indexes) {
                entries[index].secondFlags =
                    static_cast<utwobyte>(entries[index].secondFlags | kEntryHasMarks);
            }
            frame->entries.Assign(entries);
        }
    }

private:
    // A string must be a known type name; anything else must be an integer from 0 to kMaxTwobyte.
    // An unknown name is reported and yields nothing.
    std::optional<twobyte> ReadType(JsonValue value, const JsonPlace& place) {
        const auto type = m_reader.Required(value, place, kType);
        if (!type) {
            return std::nullopt;
        }
        const JsonPlace typePlace = MemberPlace(place, kType);
        if (type->IsString()) {
            const auto named = TypeOfName(type->Text());
            if (!named) {
                m_reader.Fail(typePlace, "unknown shape type " + Quoted(type->Text()));
            }
            return named;
        }
        const auto number = m_reader.Integer(*type, typePlace, 0, kMaxTwobyte);
        return number ? std::optional(static_cast<twobyte>(*number)) : std::nullopt;
    }

    // An end at an entry, or at a position, as the start says for both ends.
    std::optional<End> ReadEnd(JsonValue value, const JsonPlace& place, bool atEntry) {
        // The allowed members depend on the kind of end, so a position end cannot carry a layer or
        // an entry.
        if (!m_reader.IsObject(value, place) ||
            !(atEntry ? m_reader.OnlyMembers(value, place, {kStaff, kMeasure, kLayer, kEntry})
                      : m_reader.OnlyMembers(value, place, {kStaff, kMeasure, kPosition}))) {
            return std::nullopt;
        }
        const auto staffNumber = IntegerMember(m_reader, value, place, kStaff, 1, kMaxTwobyte);
        const auto measureNumber =
            staffNumber ? IntegerMember(m_reader, value, place, kMeasure, 1, kMaxTwobyte) : std::nullopt;
        if (!measureNumber) {
            return std::nullopt;
        }
        const std::int64_t staff = *staffNumber;
        const std::int64_t measure = *measureNumber;
        // Staff and measure must already exist as records, so the sections that make them have to
        // be read before this one.
        if (!m_content.records.Find(EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)})) {
            m_reader.Fail(MemberPlace(place, kStaff), "staff " + std::to_string(staff) + " does not exist");
            return std::nullopt;
        }
        if (!m_content.records.Find(EDTMeasureSpec2005_TAG,
                                    {.number = static_cast<std::uint32_t>(measure)})) {
            m_reader.Fail(MemberPlace(place, kMeasure),
                          "measure " + std::to_string(measure) + " does not exist");
            return std::nullopt;
        }
        End end;
        end.staff = static_cast<twobyte>(staff);
        end.measure = static_cast<twobyte>(measure);
        if (!atEntry) {
            // Positions run from 0 to kLastPosition and are stored directly in value.
            const auto position = IntegerMember(m_reader, value, place, kPosition, 0, kLastPosition);
            if (!position) {
                return std::nullopt;
            }
            end.value = static_cast<ufourbyte>(*position);
            return end;
        }
        // The entry is looked up in this staff and measure. Its number becomes the stored value,
        // and its frame and index are kept for the ordering check and for flagging.
        const auto entry = ReadNamedEntry(m_reader, m_content.frames, value, place, end.staff, end.measure);
        if (!entry) {
            return std::nullopt;
        }
        end.frame = entry->frame;
        end.index = entry->index;
        end.value = entry->number;
        return end;
    }

    // The record's other fields, over what the members make; not the ones the members give.
    bool ReadSettings(JsonValue value, const JsonPlace& place, RecordBytes& bytes) {
        // Without settings the bytes keep exactly what the members made.
        const auto settings = JsonReader::Optional(value, kSettings);
        if (!settings) {
            return true;
        }
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!m_reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // End fields come only from "from" and "to", so naming any of them in the settings fails.
        for (const char* named : kEndFields) {
            if (JsonReader::Optional(*settings, named)) {
                return m_reader.Fail(settingsPlace, Quoted(named) + " is given outside the settings");
            }
        }
        return StructChangesFromJson(LayoutOf<EDTSmartShape>(), *settings, settingsPlace, m_reader, bytes);
    }

    JsonReader& m_reader;
    DocumentContent& m_content;
    // Frame key to the 0-based indexes of its entries that are shape ends, consumed by
    // FlagEntries.
    std::map<FrameKey, std::set<std::size_t>> m_marked;
    std::size_t m_made = 0;  // records made beside the shapes
};

}  // namespace

// Custom lines are read before the shapes. The shapes array may hold up to scorelimits::kListed
// elements, and entries are flagged only when every shape has been read.
bool ReadSmartShapes(JsonValue value, JsonReader& reader, DocumentContent& content) {
    const JsonPlace place(kSection);
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kLines, kShapes})) {
        return false;
    }
    if (const auto lines = JsonReader::Optional(value, kLines);
        lines && !ReadCustomLines(*lines, MemberPlace(place, kLines), reader, content.records)) {
        return false;
    }
    const auto shapes = JsonReader::Optional(value, kShapes);
    if (!shapes) {
        return true;
    }
    const JsonPlace shapesPlace = MemberPlace(place, kShapes);
    if (!reader.IsArray(*shapes, shapesPlace, scorelimits::kListed)) {
        return false;
    }
    ShapesReader shapesReader(reader, content);
    for (std::size_t index = 0; index < shapes->Size(); ++index) {
        if (!shapesReader.ReadShape((*shapes)[index], ElementPlace(shapesPlace, index))) {
            return false;
        }
    }
    shapesReader.FlagEntries();
    return true;
}

}  // namespace fxengine
