/*
 * Reads a score file's expressions section into a document's records: text and shape definitions,
 * staff lists, placed score expressions, an older host's placed ones, and metatools.
 * ReadExpressions reads the lists in that order and stops at the first that fails. A definition's
 * bytes start from the new-definition values in kWords, and settings overwrite the named words.
 * The text, shape and enclosure members fill the parts that settings cannot name. Each placed
 * expression is appended to its measure, which is then flagged as having expressions.
 */
#include "ScoreExpressionsReader.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "FXRecords.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"
#include "ScoreExpressions.h"
#include "ScoreFormat.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

using namespace scoreexpressions;

// Definition, measure, text and text block numbers must all fit a signed 16-bit field.
constexpr std::int64_t kLastNumber = 0x7FFF;

// Writes a 16-bit word at byte offset at. Every offset used, up to 32, lies inside a definition's
// 34-byte fixed part.
void PutWord(RecordBytes& bytes, std::size_t at, twobyte word) {
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

// The named words of a definition's settings over its bytes.
bool ReadSettings(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordBytes& bytes) {
    const auto settings = JsonReader::Optional(value, kSettings);
    if (!settings) {
        return true;
    }
    const JsonPlace settingsPlace = MemberPlace(place, kSettings);
    if (!reader.IsObject(*settings, settingsPlace)) {
        return false;
    }
    for (const JsonMember member : settings->Members()) {
        const DefinitionWord* word = nullptr;
        // Names are matched against kWords. Word 0 is not among them; it is filled from the
        // definition's own "text" or "shape" member.
        for (const DefinitionWord& known : kWords) {
            if (member.name == known.name) {
                word = &known;
            }
        }
        if (!word) {
            return reader.Fail(settingsPlace, "unknown member " + Quoted(member.name));
        }
        // Both the signed and the unsigned form of a word are accepted: 65535 and -1 store the
        // same bits.
        const auto number =
            reader.Integer(member.value, MemberPlace(settingsPlace, word->name), -0x8000, 0xFFFF);
        if (!number) {
            return false;
        }
        PutWord(bytes, word->at, static_cast<twobyte>(static_cast<utwobyte>(*number)));
    }
    return true;
}

// A failed String has already reported itself, and text that is not UTF-8 is reported here. Either
// way nothing is returned.
std::optional<std::u16string> ReadText(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                       const char* name) {
    const JsonPlace textPlace = MemberPlace(place, name);
    const auto text = reader.String(value, textPlace, scorelimits::kTextBytes);
    const auto units = text ? platform::text::fromUtf8(*text) : std::nullopt;
    if (text && !units) {
        reader.Fail(textPlace, "expected UTF-8 text");
    }
    return units;
}

std::optional<RecordKey> ReadNumber(JsonValue value, const JsonPlace& place, JsonReader& reader, EXTAG tag,
                                    const RecordStore& records, const char* what) {
    // Used by both definition kinds. The number is required, must be from 1 to 0x7FFF, and must
    // have no record of tag yet, so a number given twice fails.
    const auto number = reader.Required(value, place, kNumber);
    const auto id =
        number ? reader.Integer(*number, MemberPlace(place, kNumber), 1, kLastNumber) : std::nullopt;
    if (!id) {
        return std::nullopt;
    }
    const RecordKey key{.number = static_cast<std::uint32_t>(*id)};
    if (records.Find(tag, key)) {
        reader.Fail(MemberPlace(place, kNumber),
                    std::string(what) + " " + std::to_string(*id) + " is defined twice");
        return std::nullopt;
    }
    return key;
}

bool ReadTextDefinition(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {kNumber, kText, kDescription, kEnclosure, kSettings})) {
        return false;
    }
    auto key = ReadNumber(value, place, reader, kTextDefinitionTag, records, "text expression");
    if (!key) {
        return false;
    }
    std::u16string description;
    if (const auto given = JsonReader::Optional(value, kDescription)) {
        const auto units = ReadText(*given, place, reader, kDescription);
        if (!units) {
            return false;
        }
        description = *units;
    }
    // The description is stored 0-terminated, so a 0 inside it would cut it short.
    if (description.find(u'\0') != std::u16string::npos) {
        return reader.Fail(MemberPlace(place, kDescription), "a description holds no 0 character");
    }
    // The bytes are zero-filled, so the terminator is already in place. Example: a description of
    // 2 units gives 34 + 2 * 3 = 40 bytes.
    RecordBytes bytes(kTextFixedSize + 2 * (description.size() + 1), 0);
    // New-text values are written first, so settings given in the file override them.
    for (const DefinitionWord& word : kWords) {
        PutWord(bytes, word.at, word.newText);
    }
    std::memcpy(bytes.data() + kTextFixedSize, description.data(), description.size() * 2);
    if (!ReadSettings(value, place, reader, bytes)) {
        return false;
    }
    // The enclosure record starts zeroed, takes its fields from the enclosure object, and is saved
    // at the definition's number.
    if (const auto enclosure = JsonReader::Optional(value, kEnclosure)) {
        RecordBytes drawn(sizeof(EDTEnclosure), 0);
        if (!StructChangesFromJson(LayoutOf<EDTEnclosure>(), *enclosure, MemberPlace(place, kEnclosure),
                                   reader, drawn)) {
            return false;
        }
        // The has-enclosure bit is set after the settings, so settings cannot clear it while an
        // enclosure is given.
        twobyte flags = 0;
        std::memcpy(&flags, bytes.data() + kFlagsAt, sizeof flags);
        PutWord(bytes, kFlagsAt, static_cast<twobyte>(flags | kHasEnclosure));
        RecordKey enclosureKey{.number = key->number};
        records.Save(kEnclosureTag, enclosureKey, std::move(drawn));
    }
    if (const auto given = JsonReader::Optional(value, kText)) {
        const auto units = ReadText(*given, place, reader, kText);
        if (!units) {
            return false;
        }
        // The text becomes a raw text, then a text block of the definition kind that points at it.
        // The block's number goes into word 0.
        RecordKey raw{.number = kUnassigned};
        RecordKey block{.number = kUnassigned};
        if (!records.Create(kDefinitionTextTag, raw, RawTextBytes(*units))) {
            return reader.Fail(MemberPlace(place, kText), "no raw text number is left");
        }
        EDTTextBlock2004 shown{};
        shown.textNumber = static_cast<twobyte>(raw.number);
        shown.textKind = kDefinitionTextKind;
        // Both numbers must fit the signed 16-bit fields that hold them.
        if (raw.number > static_cast<std::uint32_t>(kLastNumber) ||
            !records.Create(EDTTextBlock2004_TAG, block, RecordBytesOf(shown)) ||
            block.number > static_cast<std::uint32_t>(kLastNumber)) {
            return reader.Fail(MemberPlace(place, kText), "no text block number is left");
        }
        PutWord(bytes, 0, static_cast<twobyte>(block.number));
    }
    return records.Save(kTextDefinitionTag, *key, std::move(bytes));
}

bool ReadShapeDefinition(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kNumber, kShape, kSettings})) {
        return false;
    }
    auto key = ReadNumber(value, place, reader, kShapeDefinitionTag, records, "shape expression");
    if (!key) {
        return false;
    }
    // A shape definition starts all zero. "shape" goes into word 0, and settings go into the named
    // words.
    RecordBytes bytes(kShapeSize, 0);
    if (const auto shape = JsonReader::Optional(value, kShape)) {
        const auto number = reader.Integer(*shape, MemberPlace(place, kShape), -0x8000, 0x7FFF);
        if (!number) {
            return false;
        }
        PutWord(bytes, 0, static_cast<twobyte>(*number));
    }
    return ReadSettings(value, place, reader, bytes) &&
           records.Save(kShapeDefinitionTag, *key, std::move(bytes));
}

bool ReadPlaced(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    static constexpr const char* kNames[] = {kMeasure, kStaff, kDefinition, kPosition};
    // Ranges in the order of kNames: measure from 1 to 0x7FFF, staff and definition as signed
    // 16-bit values, and position as an unsigned 32-bit value.
    static constexpr std::int64_t kRanges[][2] = {
        {1, kLastNumber}, {-0x8000, 0x7FFF}, {-0x8000, 0x7FFF}, {0, 0xFFFFFFFF}};
    std::int64_t values[4]{};
    if (!reader.IntegerMembers(value, place, kNames, kRanges, values, {kSettings})) {
        return false;
    }
    RecordBytes bytes(sizeof(EDTScoreExpression2009), 0);
    if (const auto settings = JsonReader::Optional(value, kSettings)) {
        const JsonPlace settingsPlace = MemberPlace(place, kSettings);
        if (!reader.IsObject(*settings, settingsPlace)) {
            return false;
        }
        // These fields come from the members, which overwrite them after the settings, so naming
        // them in settings is refused.
        for (const char* named : {"definition", "singleStaff", "eduLow", "eduHigh"}) {
            if (JsonReader::Optional(*settings, named)) {
                return reader.Fail(settingsPlace, Quoted(named) + " is given outside the settings");
            }
        }
        if (!StructChangesFromJson(LayoutOf<EDTScoreExpression2009>(), *settings, settingsPlace, reader,
                                   bytes)) {
            return false;
        }
    }
    auto expr = ReadRecord<EDTScoreExpression2009>(bytes);
    expr.singleStaff = static_cast<twobyte>(values[1]);
    expr.definition = static_cast<twobyte>(values[2]);
    const auto position = static_cast<std::uint32_t>(values[3]);
    // The position is split into two halves. Example: 70000 gives eduLow 4464 and eduHigh 1.
    expr.eduLow = static_cast<utwobyte>(position & 0xFFFF);
    expr.eduHigh = static_cast<utwobyte>(position >> 16);
    // An unassigned instance lets Create give the expression the measure's next instance.
    RecordKey key{.number = static_cast<std::uint32_t>(values[0]), .inci = kUnassigned};
    if (!records.Create(EDTScoreExpression2009_TAG, key, RecordBytesOf(expr))) {
        return reader.Fail(place, "no instance is left in measure " + std::to_string(values[0]));
    }
    // The measure is flagged after each expression is placed; this does nothing when the bit is
    // already set.
    FlagMeasureHasExpressions(records, key.number);
    return true;
}

// An absent list is accepted. A present list must be an array of at most kRecords elements, read
// in order until one fails.
template <class ReadOne>
bool ReadList(JsonValue section, const JsonPlace& sectionPlace, const char* name, JsonReader& reader,
              ReadOne readOne) {
    const auto list = JsonReader::Optional(section, name);
    if (!list) {
        return true;
    }
    const JsonPlace place = MemberPlace(sectionPlace, name);
    if (!reader.IsArray(*list, place, scorelimits::kRecords)) {
        return false;
    }
    for (std::size_t index = 0; index < list->Size(); ++index) {
        if (!readOne((*list)[index], ElementPlace(place, index))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadExpressions(JsonValue value, JsonReader& reader, DocumentContent& content) {
    const JsonPlace place(kSection);
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(
            value, place,
            {kTextDefinitions, kShapeDefinitions, kStaffLists, kPlaced, kOldPlaced, kMetatools})) {
        return false;
    }
    // A list the other members' readers read whole.
    const auto member = [&](const char* name, auto read) {
        const auto list = JsonReader::Optional(value, name);
        return !list || read(*list, MemberPlace(place, name), reader, content.records);
    };
    RecordStore& records = content.records;
    // && stops at the first list that fails, and the records read before it stay in place.
    return ReadList(value, place, kTextDefinitions, reader,
                    [&](JsonValue item, const JsonPlace& at) {
                        return ReadTextDefinition(item, at, reader, records);
                    }) &&
           ReadList(value, place, kShapeDefinitions, reader,
                    [&](JsonValue item, const JsonPlace& at) {
                        return ReadShapeDefinition(item, at, reader, records);
                    }) &&
           member(kStaffLists, ReadStaffLists) &&
           ReadList(
               value, place, kPlaced, reader,
               [&](JsonValue item, const JsonPlace& at) { return ReadPlaced(item, at, reader, records); }) &&
           member(kOldPlaced, ReadOldPlaced) && member(kMetatools, ReadMetatools);
}

}  // namespace fxengine
