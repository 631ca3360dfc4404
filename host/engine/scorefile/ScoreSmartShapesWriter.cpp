/*
 * Writes the smart-shapes section: the custom lines that CustomLinesToWrite selects, then every
 * shape record the reader would rebuild exactly. For each record, ShapesWriter::Listed checks the
 * key and bytes, names both ends, and rebuilds the EDTSmartShape the reader would make from the
 * listed members. Only fields that differ from that rebuild go into the settings. Each listed
 * shape is saved into base together with its derived records, so whatever is left unlisted stays
 * for the records section. The section is written only when it has something in it.
 */
#include "ScoreSmartShapesWriter.h"

#include <optional>

#include "EntryPlaces.h"
#include "FXFrames.h"
#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreCustomLinesWriter.h"
#include "ScoreSmartShapes.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scoresmartshapes;

// m_content is the document being written and m_base collects what is listed. m_places finds
// entries of m_content's frames by entry number.
class ShapesWriter {
public:
    ShapesWriter(const DocumentContent& content, DocumentContent& base)
        : m_content(content), m_base(base), m_places(content.frames) {}

    // The listing of the shape, with its records added to base; nothing for a shape the form cannot say.
    std::optional<Json> Listed(const RecordKey& key, const RecordBytes& bytes) {
        // Only keys the reader can make are accepted: instance and second 0, a number from 1 to
        // kLastNumber, and bytes exactly one EDTSmartShape long.
        if (key.inci != 0 || key.second != 0 || key.number < 1 || key.number > kLastNumber ||
            bytes.size() != sizeof(EDTSmartShape)) {
            return std::nullopt;
        }
        const auto shape = ReadRecord<EDTSmartShape>(bytes);
        const bool atEntries = IsEntryAttached(shape);
        // A negative type or line fails the reader's ranges. A line of 0 is simply not written,
        // and a start measure after the end measure is refused.
        if (shape.shapeType < 0 || shape.customLine < 0 || shape.rightMeasure < shape.leftMeasure) {
            return std::nullopt;
        }
        const auto from = End(shape.leftStaff, shape.leftMeasure, shape.leftValue, atEntries);
        const auto to =
            from ? End(shape.rightStaff, shape.rightMeasure, shape.rightValue, atEntries) : std::nullopt;
        // This is the reader's ordering check, so any shape it would reject is left out here.
        if (!to || (shape.leftMeasure == shape.rightMeasure &&
                    (atEntries ? from->frame == to->frame && to->index < from->index
                               : shape.rightValue < shape.leftValue))) {
            return std::nullopt;
        }
        // What the reader makes of the members; the settings are what differs from it.
        EDTSmartShape made{};
        made.shapeType = shape.shapeType;
        made.flags = atEntries ? kEntryAttachedFlag : 0;
        made.customLine = shape.customLine;
        made.leftStaff = shape.leftStaff;
        made.leftMeasure = shape.leftMeasure;
        made.leftValue = shape.leftValue;
        made.rightStaff = shape.rightStaff;
        made.rightMeasure = shape.rightMeasure;
        made.rightValue = shape.rightValue;
        // Derived from m_base, the records as the reader would hold them at this point. AllKept
        // then requires the document to hold the same records.
        const auto records = ShapeRecords(m_base.records, static_cast<std::uint16_t>(key.number), shape);
        if (!records || !AllKept(*records)) {
            return std::nullopt;
        }
        Json listed = Json::object();
        listed[kNumber] = key.number;
        // A known type is written by name, and any other type as its number.
        if (const char* name = NameOfType(shape.shapeType)) {
            listed[kType] = name;
        } else {
            listed[kType] = shape.shapeType;
        }
        listed[kFrom] = from->place;
        listed[kTo] = to->place;
        if (shape.customLine != 0) {
            listed[kLine] = shape.customLine;
        }
        // Example: if the record has flag bits besides kEntryAttachedFlag, flags differs from the
        // rebuild and appears in the settings. A record equal to the rebuild gets no settings
        // member.
        if (Json settings = StructChangesToJson(LayoutOf<EDTSmartShape>(), bytes, RecordBytesOf(made));
            !settings.empty()) {
            listed[kSettings] = std::move(settings);
        }
        RecordKey same = key;
        // The original bytes are saved, so base holds exactly what the document holds for this
        // shape.
        m_base.records.Save(kShapeTag, same, bytes);
        for (const ShapeRecord& record : *records) {
            RecordKey at = record.key;
            m_base.records.Save(record.tag, at, record.bytes);
        }
        return listed;
    }

private:
    struct Named {
        Json place;
        std::optional<FrameKey> frame;
        std::size_t index = 0;
    };

    // An end as the reader reads it: an entry of a frame that carries the flag of marks, or a position in a
    // measure; both of a staff and a measure that exist by then.
    std::optional<Named> End(twobyte staff, twobyte measure, ufourbyte value, bool atEntry) const {
        // The staff and measure must be at least 1 and present in base, mirroring the reader's
        // lookup in the records it holds.
        if (staff < 1 || measure < 1 ||
            !m_base.records.Find(EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)}) ||
            !m_base.records.Find(EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)})) {
            return std::nullopt;
        }
        Named named;
        named.place = Json::object();
        named.place[kStaff] = staff;
        named.place[kMeasure] = measure;
        if (!atEntry) {
            if (value > static_cast<ufourbyte>(kLastPosition)) {
                return std::nullopt;
            }
            named.place[kPosition] = value;
            return named;
        }
        // The entry must be found by its number, lie in this staff and measure, and have a layer
        // that is not negative.
        const auto found = m_places.Find(value);
        if (!found || found->frame.staff != staff || found->frame.measure != measure ||
            found->frame.layer < 0) {
            return std::nullopt;
        }
        const Frame* frame = m_content.frames.Find(found->frame);
        // The reader flags every entry it uses as an end, so an entry without the flag would not
        // read back the same way.
        if ((frame->entries[found->index].secondFlags & kEntryHasMarks) == 0) {
            return std::nullopt;
        }
        // Layer 0 is left out because the reader treats the layer as optional.
        if (found->frame.layer != 0) {
            named.place[kLayer] = found->frame.layer;
        }
        // The file counts entries from 1, while the index is 0-based.
        named.place[kEntry] = found->index + 1;
        named.frame = found->frame;
        named.index = found->index;
        return named;
    }

    // Whether the document holds the records the reader makes: the measures' flags, and the others as they
    // are made.
    bool AllKept(const std::vector<ShapeRecord>& records) const {
        // A measure record carries more than shape data, so only its shapes flag is required.
        // Every other record must match byte for byte.
        for (const ShapeRecord& record : records) {
            const RecordBytes* held = m_content.records.Find(record.tag, record.key);
            if (!held) {
                return false;
            }
            if (record.tag == EDTMeasureSpec2005_TAG) {
                if (held->size() != sizeof(EDTMeasureSpec2005) ||
                    (ReadRecord<EDTMeasureSpec2005>(*held).flags1 & kMeasureHasShapes) == 0) {
                    return false;
                }
            } else if (*held != record.bytes) {
                return false;
            }
        }
        return true;
    }

    const DocumentContent& m_content;
    DocumentContent& m_base;
    EntryPlaces m_places;
};

}  // namespace

// The shape loop is skipped when there are no shape records. Every callback returns true, so all
// shapes are visited, and any shape Listed refuses is skipped without a message.
void PutSmartShapes(const DocumentContent& content, DocumentContent& base, JsonStream& stream) {
    Json section = Json::object();
    if (Json lines = CustomLinesToWrite(content.records, base.records); !lines.empty()) {
        section[kLines] = std::move(lines);
    }
    Json shapes = Json::array();
    if (!content.records.RecordsOf(kShapeTag).Empty()) {
        ShapesWriter writer(content, base);
        content.records.ForEachFrom(kShapeTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            if (auto listed = writer.Listed(key, bytes)) {
                shapes.push_back(std::move(*listed));
            }
            return true;
        });
    }
    if (!shapes.empty()) {
        section[kShapes] = std::move(shapes);
    }
    if (!section.empty()) {
        stream.Put(kSection, section);
    }
}

}  // namespace fxengine
