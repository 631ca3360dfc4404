/*
 * Lists articulation definitions into the file object, and the articulations and expressions
 * attached to entries into the stream, in the forms the articulations reader reads back. Each
 * record is compared with what the reader would build from its listed members: a zeroed struct
 * with just those fields set. StructChangesToJson puts every field that differs under "settings".
 * A record the form cannot carry is skipped. Each listed record is saved into base at its key, so
 * the records section leaves it out.
 */
#include "ScoreArticulationsWriter.h"

#include <cstring>
#include <vector>

#include "EntryPlaces.h"
#include "FXFrames.h"
#include "FXRecords.h"
#include "ScoreArticulations.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scorearticulations;

// Copies a struct as it lies in memory into bytes of its size, the form StructChangesToJson
// compares a stored record with.
template <class EDT>
RecordBytes BytesOf(const EDT& record) {
    RecordBytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// A form holds either a shape number or a character. The font goes in only when it is non-zero,
// since the reader takes 0 for a font left out.
Json FormToJson(bool isShape, ufourbyte character, twobyte shape, twobyte font) {
    Json form = Json::object();
    if (isShape) {
        form[kShape] = shape;
    } else {
        form[kCharacter] = character;
    }
    if (font != 0) {
        form[kFont] = font;
    }
    return form;
}

// A form the reader reads back: a shape number it accepts.
bool Writable(bool isShape, twobyte shape) {
    return !isShape || shape >= 0;
}

// The entry's place, as the reader reads it, and whether it carries the flag.
struct Placed {
    Json place;
    bool flagged = false;
};

// An entry number the places do not know, or a frame outside the file's numbering, gives a default
// Placed that is not flagged, so ListOnEntries skips the record. Passing 0 for a flag leaves that
// flag out of the test.
Placed PlaceOf(const EntryPlaces& places, const FrameStore& frames, std::uint32_t entryNumber, FLAG_32 flag,
               utwobyte secondFlag) {
    const auto found = places.Find(entryNumber);
    // Frames of a file lie in staves and measures from 1 and layers from 0.
    if (!found || found->frame.staff < 1 || found->frame.measure < 1 || found->frame.layer < 0) {
        return {};
    }
    const Frame* frame = frames.Find(found->frame);
    const EXENTRY entry = frame->entries[found->index];
    Placed placed;
    placed.flagged = (flag != 0 && (entry.flags & flag) != 0) ||
                     (secondFlag != 0 && (entry.secondFlags & secondFlag) != 0);
    placed.place = Json::object();
    placed.place[kStaff] = found->frame.staff;
    placed.place[kMeasure] = found->frame.measure;
    // Layer 0 is left out, since the reader takes a missing layer as the first.
    if (found->frame.layer != 0) {
        placed.place[kLayer] = found->frame.layer;
    }
    // Entries are counted from 1 within their frame, so index 3 is written as entry 4.
    placed.place[kEntry] = found->index + 1;
    return placed;
}

// Lists the records of tag on entries: describe gives the element for a record (its members after the
// place) and the bytes the reader makes of them, or nothing for a record the form cannot carry.
template <class EDT, class Describe>
Json ListOnEntries(EXTAG tag, const DocumentContent& content, DocumentContent& base,
                   const EntryPlaces& places, FLAG_32 flag, utwobyte secondFlag, Describe describe) {
    Json listed = Json::array();
    // Records come in key order, so one entry's instances come together. These two track the
    // instance that the reader's appending would give next.
    std::uint32_t entryNumber = 0;
    std::uint16_t nextInci = 0;
    content.records.ForEachFrom(tag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        if (key.number != entryNumber || key.inci == 0) {
            entryNumber = key.number;
            nextInci = 0;
        }
        // Appending gives the next instance only while none is missing before it.
        if (key.inci != nextInci || bytes.size() != sizeof(EDT)) {
            // Example: with instances 0, 1 and 3, instance 3 is not the expected 2. Setting 0xFFFF
            // then keeps it and the entry's later instances out, because reading them back would
            // append them at lower instances.
            nextInci = 0xFFFF;
            return true;
        }
        const Placed placed = PlaceOf(places, content.frames, key.number, flag, secondFlag);
        // An entry without its flag takes no such records back on reading, so none of its
        // instances is listed.
        if (!placed.flagged) {
            nextInci = 0xFFFF;
            return true;
        }
        EDT record{};
        std::memcpy(&record, bytes.data(), sizeof record);
        Json element = placed.place;
        if (!describe(record, bytes, element)) {
            nextInci = 0xFFFF;
            return true;
        }
        ++nextInci;
        listed.push_back(std::move(element));
        RecordKey same = key;
        base.records.Save(tag, same, bytes);
        return true;
    });
    return listed;
}

}  // namespace

// Lists the definition records that are of the right size, sit at {number, inci 0, second 0} with
// a number from 1 to kLastDefinition, and have forms the reader accepts. The list goes into file
// only when it is not empty.
void WriteArticulationDefinitions(const DocumentContent& content, DocumentContent& base, Json& file) {
    const StructLayout& layout = LayoutOf<EDTArticulationDefinition2012>();
    Json definitions = Json::array();
    content.records.ForEachFrom(
        EDTArticulationDefinition2012_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            EDTArticulationDefinition2012 d{};
            if (bytes.size() != sizeof d || key.inci != 0 || key.second != 0 || key.number < 1 ||
                key.number > kLastDefinition) {
                return true;
            }
            std::memcpy(&d, bytes.data(), sizeof d);
            const bool mainShape = (d.flags & kMainShapeFlag) != 0;
            const bool altShape = (d.flags & kAltShapeFlag) != 0;
            if (!Writable(mainShape, d.mainShape) || !Writable(altShape, d.altShape)) {
                return true;
            }
            // What the reader makes of the forms; the settings are what differs from it.
            EDTArticulationDefinition2012 made{};
            // Only the two shape bits are kept in made, so any other flag bits end up among the
            // settings.
            made.flags = static_cast<utwobyte>(d.flags & (kMainShapeFlag | kAltShapeFlag));
            made.mainFont = d.mainFont;
            made.altFont = d.altFont;
            if (mainShape) {
                made.mainShape = d.mainShape;
            } else {
                made.mainCharacter = d.mainCharacter;
            }
            if (altShape) {
                made.altShape = d.altShape;
            } else {
                made.altCharacter = d.altCharacter;
            }
            Json listed = Json::object();
            listed[kDefinition] = key.number;
            listed[kMain] = FormToJson(mainShape, d.mainCharacter, d.mainShape, d.mainFont);
            // The alternate is left out only when it is character 0 with font 0, which is what the
            // reader makes of a missing alternate.
            if (altShape || d.altCharacter != 0 || d.altFont != 0) {
                listed[kAlternate] = FormToJson(altShape, d.altCharacter, d.altShape, d.altFont);
            }
            Json settings = StructChangesToJson(layout, bytes, BytesOf(made));
            if (!settings.empty()) {
                listed[kSettings] = std::move(settings);
            }
            definitions.push_back(std::move(listed));
            RecordKey same = key;
            base.records.Save(EDTArticulationDefinition2012_TAG, same, bytes);
            return true;
        });
    if (!definitions.empty()) {
        file[kDefinitionsSection] = std::move(definitions);
    }
}

// Both lists share one EntryPlaces built from the frames. Articulations are put in the stream
// before note expressions.
void PutArticulations(const DocumentContent& content, DocumentContent& base, JsonStream& stream) {
    const EntryPlaces places(content.frames);
    Json articulations = ListOnEntries<EDTArticulation>(
        EDTArticulation_TAG, content, base, places, FX_ENTRY_ARTICULATIONS, 0,
        [](const EDTArticulation& record, const RecordBytes& bytes, Json& element) {
            // The reader sets only the definition, so every other differing field goes to the
            // settings.
            EDTArticulation made{};
            made.definition = record.definition;
            element[kDefinition] = static_cast<utwobyte>(record.definition);
            Json settings = StructChangesToJson(LayoutOf<EDTArticulation>(), bytes, BytesOf(made));
            if (!settings.empty()) {
                element[kSettings] = std::move(settings);
            }
            return true;
        });
    if (!articulations.empty()) {
        stream.Put(kSection, articulations);
    }
    Json expressions = ListOnEntries<EDTStaffExpression>(
        EDTStaffExpression_TAG, content, base, places, 0, FX_ENTRY2_EXPRESSIONS,
        [](const EDTStaffExpression& record, const RecordBytes& bytes, Json& element) {
            // The text flag chooses whether the definition is named under "text" or "shape". made
            // carries that flag and the offsets, because the reader sets them from these members.
            const bool text = (record.flags & kTextExpressionFlag) != 0;
            EDTStaffExpression made{};
            made.definition = record.definition;
            made.flags = text ? kTextExpressionFlag : 0;
            made.xOffset = record.xOffset;
            made.yOffset = record.yOffset;
            element[text ? kText : kShape] = static_cast<utwobyte>(record.definition);
            // Offsets are listed only when one of them is non-zero. made copies them either way,
            // so they never reach the settings.
            if (record.xOffset != 0 || record.yOffset != 0) {
                element[kOffsets] = Json::array({record.xOffset, record.yOffset});
            }
            Json settings = StructChangesToJson(LayoutOf<EDTStaffExpression>(), bytes, BytesOf(made));
            if (!settings.empty()) {
                element[kSettings] = std::move(settings);
            }
            return true;
        });
    if (!expressions.empty()) {
        stream.Put(kExpressionsSection, expressions);
    }
}

}  // namespace fxengine
