/*
 * Reads three sections of a score file from JSON into the document's records: articulation
 * definitions, articulations and note-attached expressions. Each section is an array read element
 * by element through ReadEach, and the first element that fails stops the section; failures are
 * reported through the JsonReader at the place of the offending value. Definitions are saved under
 * their own number. Articulations and expressions are appended as records to the entry that their
 * staff, measure, layer and entry members name. Only once the whole section has been read does an
 * Entries object give each named entry the section's flag, once.
 */
#include "ScoreArticulationsReader.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FXFrames.h"
#include "FXRecords.h"
#include "FrameStore.h"
#include "ScoreArticulations.h"
#include "ScoreFormat.h"
#include "ScoreNamedEntry.h"
#include "StructJson.h"

namespace fxengine {
namespace {

using namespace scorearticulations;

// Upper bounds for values stored in signed and unsigned two-byte fields.
constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;

// The record bytes of a struct.
template <class EDT>
RecordBytes BytesOf(const EDT& record) {
    // Copies the struct's bytes as they lie in memory; settings later change these bytes, not the
    // struct.
    RecordBytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// A definition's form: {"character": c, "font": f} or {"shape": s, "font": f}.
bool ReadForm(JsonValue value, const JsonPlace& place, JsonReader& reader, ufourbyte& character,
              twobyte& font, twobyte& shape, bool& isShape) {
    // Any member other than these three makes the form fail.
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kCharacter, kShape, kFont})) {
        return false;
    }
    const auto characterValue = JsonReader::Optional(value, kCharacter);
    const auto shapeValue = JsonReader::Optional(value, kShape);
    // Exactly one of character and shape must be given; both or neither is refused.
    if (characterValue.has_value() == shapeValue.has_value()) {
        return reader.Fail(place, "expected either \"character\" or \"shape\"");
    }
    // Only the field of the given form is written. The other field, and the font when absent, keep
    // what the caller put there; the callers start from a value-initialized record.
    isShape = shapeValue.has_value();
    if (isShape) {
        const auto number = reader.Integer(*shapeValue, MemberPlace(place, kShape), 0, kMaxTwobyte);
        if (!number) {
            return false;
        }
        shape = static_cast<twobyte>(*number);
    } else {
        // A character may be any 32-bit unsigned code; a shape runs from 0 to INT16_MAX and a font
        // over the whole signed 16-bit range.
        const auto code = reader.Integer(*characterValue, MemberPlace(place, kCharacter), 0, UINT32_MAX);
        if (!code) {
            return false;
        }
        character = static_cast<ufourbyte>(*code);
    }
    if (const auto fontValue = JsonReader::Optional(value, kFont)) {
        const auto number = reader.Integer(*fontValue, MemberPlace(place, kFont), INT16_MIN, kMaxTwobyte);
        if (!number) {
            return false;
        }
        font = static_cast<twobyte>(*number);
    }
    return true;
}

bool ReadDefinition(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& seen,
                    RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {kDefinition, kMain, kAlternate, kSettings})) {
        return false;
    }
    const auto numberValue = reader.Required(value, place, kDefinition);
    // Each step runs only if the one before succeeded, so only the first problem in an element is
    // reported. The number runs from 1 to kLastDefinition, and main is required.
    const auto number =
        numberValue ? reader.Integer(*numberValue, MemberPlace(place, kDefinition), 1, kLastDefinition)
                    : std::nullopt;
    const auto main = number ? reader.Required(value, place, kMain) : std::nullopt;
    if (!main) {
        return false;
    }
    // seen spans the whole section, so a number given twice fails at its second definition.
    if (!seen.insert(*number).second) {
        return reader.Fail(MemberPlace(place, kDefinition),
                           "definition " + std::to_string(*number) + " is given already");
    }
    EDTArticulationDefinition2012 definition{};
    bool mainShape = false;
    if (!ReadForm(*main, MemberPlace(place, kMain), reader, definition.mainCharacter, definition.mainFont,
                  definition.mainShape, mainShape)) {
        return false;
    }
    bool altShape = false;
    if (const auto alternate = JsonReader::Optional(value, kAlternate);
        alternate && !ReadForm(*alternate, MemberPlace(place, kAlternate), reader, definition.altCharacter,
                               definition.altFont, definition.altShape, altShape)) {
        return false;
    }
    // The flags are written before settings are read onto the bytes, so settings start from the
    // forms and flags already in place.
    definition.flags =
        static_cast<utwobyte>((mainShape ? kMainShapeFlag : 0) | (altShape ? kAltShapeFlag : 0));
    RecordBytes bytes = BytesOf(definition);
    if (const auto settings = JsonReader::Optional(value, kSettings);
        settings && !StructChangesFromJson(LayoutOf<EDTArticulationDefinition2012>(), *settings,
                                           MemberPlace(place, kSettings), reader, bytes)) {
        return false;
    }
    // A definition is keyed by its number alone.
    RecordKey key{static_cast<std::uint32_t>(*number), 0, 0};
    records.Save(EDTArticulationDefinition2012_TAG, key, std::move(bytes));
    return true;
}

// The entries the articulations and expressions are on, and the flags they get once all are read.
class Entries {
public:
    Entries(JsonReader& reader, DocumentContent& content) : m_reader(reader), m_content(content) {}

    // The number of the entry {"staff", "measure", "layer" (optional), "entry" (from 1)} names.
    std::optional<std::uint32_t> Read(JsonValue value, const JsonPlace& place) {
        // Staff and measure run from 1 to INT16_MAX; ReadNamedEntry then finds the named entry
        // among the frames of that staff and measure.
        const auto staff = IntegerMember(m_reader, value, place, kStaff, 1, kMaxTwobyte);
        const auto measure =
            staff ? IntegerMember(m_reader, value, place, kMeasure, 1, kMaxTwobyte) : std::nullopt;
        const auto entry = measure
                               ? ReadNamedEntry(m_reader, m_content.frames, value, place,
                                                static_cast<twobyte>(*staff), static_cast<twobyte>(*measure))
                               : std::nullopt;
        if (!entry) {
            return std::nullopt;
        }
        // A set per frame, so an entry named by several elements is flagged once; frames are
        // visited in key order.
        m_pending[entry->frame].insert(entry->index);
        return entry->number;
    }

    // Sets the flag (or the second flag) on every entry read.
    void SetFlags(FLAG_32 flag, utwobyte secondFlag) {
        // One vector is reused for every frame: ExpandInto fills it with that frame's entries, the
        // flags are ORed into the named ones, and Assign stores them back.
        std::vector<EXENTRY> entries;
        for (const auto& [key, indexes] : m_pending) {
            Frame* frame = m_content.frames.Find(key);
            frame->entries.ExpandInto(entries);
            for (const std::size_t index : indexes) {
                entries[index].flags |= flag;
                // The cast is needed because | yields int, not utwobyte.
                entries[index].secondFlags = static_cast<utwobyte>(entries[index].secondFlags | secondFlag);
            }
            frame->entries.Assign(entries);
        }
    }

private:
    JsonReader& m_reader;
    DocumentContent& m_content;
    std::map<FrameKey, std::set<std::size_t>> m_pending;
};

// Appends a record of tag to the entry.
bool Append(EXTAG tag, std::uint32_t entryNumber, RecordBytes bytes, const JsonPlace& place,
            JsonReader& reader, RecordStore& records) {
    // AppendedInci gives the next free place among the entry's records of this tag; when none is
    // left the element fails.
    const auto inci = AppendedInci(records, tag, entryNumber);
    if (!inci) {
        return reader.Fail(place, "the entry has no room for another record");
    }
    RecordKey key{entryNumber, 0, *inci};
    records.Save(tag, key, std::move(bytes));
    return true;
}

bool ReadArticulation(JsonValue value, const JsonPlace& place, JsonReader& reader, Entries& entries,
                      RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {kStaff, kMeasure, kLayer, kEntry, kDefinition, kSettings})) {
        return false;
    }
    const auto entry = entries.Read(value, place);
    // The entry is read first, so a bad staff, measure, layer or entry is reported before the
    // definition.
    const auto numberValue = entry ? reader.Required(value, place, kDefinition) : std::nullopt;
    // Here a definition number may be anything from 0 to UINT16_MAX, unlike the 1 to
    // kLastDefinition range that definitions themselves take.
    const auto number = numberValue
                            ? reader.Integer(*numberValue, MemberPlace(place, kDefinition), 0, kMaxUtwobyte)
                            : std::nullopt;
    if (!number) {
        return false;
    }
    EDTArticulation articulation{};
    articulation.definition = static_cast<twobyte>(*number);
    RecordBytes bytes = BytesOf(articulation);
    if (const auto settings = JsonReader::Optional(value, kSettings);
        settings && !StructChangesFromJson(LayoutOf<EDTArticulation>(), *settings,
                                           MemberPlace(place, kSettings), reader, bytes)) {
        return false;
    }
    return Append(EDTArticulation_TAG, *entry, std::move(bytes), place, reader, records);
}

bool ReadNoteExpression(JsonValue value, const JsonPlace& place, JsonReader& reader, Entries& entries,
                        RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place,
                            {kStaff, kMeasure, kLayer, kEntry, kText, kShape, kOffsets, kSettings})) {
        return false;
    }
    const auto entry = entries.Read(value, place);
    if (!entry) {
        return false;
    }
    const auto text = JsonReader::Optional(value, kText);
    const auto shape = JsonReader::Optional(value, kShape);
    // Exactly one of text or shape; its number is the definition of that kind, and a text sets
    // kTextExpressionFlag.
    if (text.has_value() == shape.has_value()) {
        return reader.Fail(place, "expected either \"text\" or \"shape\"");
    }
    const char* kind = text ? kText : kShape;
    const auto number = reader.Integer(text ? *text : *shape, MemberPlace(place, kind), 0, kMaxUtwobyte);
    if (!number) {
        return false;
    }
    EDTStaffExpression expression{};
    expression.definition = static_cast<twobyte>(*number);
    expression.flags = text ? kTextExpressionFlag : 0;
    if (const auto offsets = JsonReader::Optional(value, kOffsets)) {
        const JsonPlace offsetsPlace = MemberPlace(place, kOffsets);
        // Anything but an array of exactly two elements fails with the same message.
        if (!reader.IsArray(*offsets, offsetsPlace, 2) || offsets->Size() != 2) {
            return reader.Fail(offsetsPlace, "expected [horizontal, vertical]");
        }
        // Each offset must fit in signed 16 bits, and y is read only if x succeeded. Without
        // offsets both stay 0.
        const auto x = reader.Integer((*offsets)[0], ElementPlace(offsetsPlace, 0), INT16_MIN, kMaxTwobyte);
        const auto y =
            x ? reader.Integer((*offsets)[1], ElementPlace(offsetsPlace, 1), INT16_MIN, kMaxTwobyte)
              : std::nullopt;
        if (!y) {
            return false;
        }
        expression.xOffset = static_cast<twobyte>(*x);
        expression.yOffset = static_cast<twobyte>(*y);
    }
    RecordBytes bytes = BytesOf(expression);
    if (const auto settings = JsonReader::Optional(value, kSettings);
        settings && !StructChangesFromJson(LayoutOf<EDTStaffExpression>(), *settings,
                                           MemberPlace(place, kSettings), reader, bytes)) {
        return false;
    }
    return Append(EDTStaffExpression_TAG, *entry, std::move(bytes), place, reader, records);
}

// Reads each element of a section with read.
template <class Read>
bool ReadEach(JsonValue value, const char* section, JsonReader& reader, Read read) {
    // The array's length is limited by scorelimits::kListed. Each element's place is the section
    // name with its index, which is used in messages.
    if (!reader.IsArray(value, section, scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!read(value[index], ElementPlace(section, index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadArticulationDefinitions(JsonValue value, JsonReader& reader, DocumentContent& content) {
    // seen lives for this call only, so duplicates are checked within this section.
    std::set<std::int64_t> seen;
    return ReadEach(value, kDefinitionsSection, reader, [&](JsonValue element, const JsonPlace& place) {
        return ReadDefinition(element, place, reader, seen, content.records);
    });
}

bool ReadArticulations(JsonValue value, JsonReader& reader, DocumentContent& content) {
    // A fresh Entries for each section, so the flag reaches only the entries named in that
    // section.
    Entries entries(reader, content);
    const bool read = ReadEach(value, kSection, reader, [&](JsonValue element, const JsonPlace& place) {
        return ReadArticulation(element, place, reader, entries, content.records);
    });
    // If any element fails, no entry's flags are touched, although records already saved for
    // earlier elements are not taken back.
    if (read) {
        entries.SetFlags(FX_ENTRY_ARTICULATIONS, 0);
    }
    return read;
}

bool ReadNoteExpressions(JsonValue value, JsonReader& reader, DocumentContent& content) {
    Entries entries(reader, content);
    const bool read =
        ReadEach(value, kExpressionsSection, reader, [&](JsonValue element, const JsonPlace& place) {
            return ReadNoteExpression(element, place, reader, entries, content.records);
        });
    if (read) {
        // Expressions set a bit in the second flags, whereas articulations set one in the first.
        entries.SetFlags(0, FX_ENTRY2_EXPRESSIONS);
    }
    return read;
}

}  // namespace fxengine
