/*
 * Lists a document's text definitions, shape definitions and score expressions in the file's
 * expressions section, keeping only those the reader would rebuild into the same records. Each
 * listed record is saved into base. For a text definition, its enclosure, text block and raw text
 * are saved into base too. Whatever base still lacks is left for the records section. Text
 * definitions are checked against base's next fresh block and raw-text numbers at that point in
 * the walk, so they depend on what earlier definitions saved. Staff lists, old placements and
 * metatools come from helpers, and only non-empty parts reach the file.
 */
#include "ScoreExpressionsWriter.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FXRecords.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"
#include "ScoreExpressions.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

using namespace scoreexpressions;

// Copies the two bytes at byte offset at, so an unaligned offset works; the caller must keep at +
// 2 within bytes, as nothing here checks it.
twobyte WordAt(const RecordBytes& bytes, std::size_t at) {
    twobyte word = 0;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    return word;
}

// The definition's words that differ from a new definition's (with the flags made beside them), by name;
// the flags unsigned.
Json SettingsOf(const RecordBytes& bytes, bool text, utwobyte flagsMade = 0) {
    Json settings = Json::object();
    for (const DefinitionWord& word : kWords) {
        const twobyte value = WordAt(bytes, word.at);
        // The baseline for each word is the given flags for the flags word, the new-text default
        // for a text definition, and 0 for everything else, including every shape-definition word.
        const twobyte made =
            word.at == kFlagsAt ? static_cast<twobyte>(flagsMade) : (text ? word.newText : 0);
        if (value != made) {
            // The word at byte 10 is listed unsigned, so a stored -1 there appears as 65535.
            settings[word.name] = word.at == 10 ? Json(static_cast<utwobyte>(value)) : Json(value);
        }
    }
    return settings;
}

// The description of a text definition, when its bytes are exactly a fixed part and a 0-terminated text.
std::optional<std::u16string> DescriptionOf(const RecordBytes& bytes) {
    // Needs at least one UTF-16 unit (the terminator) after the fixed part and an even remainder;
    // for example, kTextFixedSize + 6 bytes gives 3 units.
    if (bytes.size() < kTextFixedSize + 2 || (bytes.size() - kTextFixedSize) % 2 != 0) {
        return std::nullopt;
    }
    std::u16string units((bytes.size() - kTextFixedSize) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + kTextFixedSize, units.size() * 2);
    // The terminator must be the only 0 unit: a missing terminator or an embedded 0 gives nothing.
    // A lone terminator gives an empty description.
    if (units.back() != u'\0' || units.find(u'\0') != units.size() - 1) {
        return std::nullopt;
    }
    units.pop_back();
    return units;
}

// The listing of a text definition that the reader makes back to the same records, with its text block
// and raw text added to base as the reader would make them; nothing otherwise.
std::optional<Json> TextDefinition(const RecordStore& records, RecordStore& base, const RecordKey& key,
                                   const RecordBytes& bytes) {
    const auto description = DescriptionOf(bytes);
    // Only instance 0 of numbers from 1 is listed, with a well-formed description.
    if (key.inci != 0 || key.number < 1 || !description) {
        return std::nullopt;
    }
    const auto descriptionUtf8 = platform::text::toUtf8(*description);
    if (!descriptionUtf8) {
        return std::nullopt;
    }
    Json listed = Json::object();
    listed[kNumber] = key.number;
    // Word 0 is read unsigned so a block number above 32767 keeps its value; 0 means the
    // definition has no text.
    const auto block = static_cast<std::uint32_t>(static_cast<utwobyte>(WordAt(bytes, 0)));
    std::optional<RecordBytes> rawBytes;
    std::optional<RecordBytes> blockBytes;
    if (block != 0) {
        const auto freshBlock = base.NextFreshNumber(EDTTextBlock2004_TAG);
        const auto freshText = base.NextFreshNumber(kDefinitionTextTag);
        const RecordBytes* shown = records.Find(EDTTextBlock2004_TAG, {.number = block});
        // The shown block must carry exactly the number base would give the next block, and a raw
        // text must exist under the next fresh raw-text number.
        if (!freshBlock || !freshText || *freshBlock != block || !shown) {
            return std::nullopt;
        }
        EDTTextBlock2004 expected{};
        expected.textNumber = static_cast<twobyte>(*freshText);
        expected.textKind = kDefinitionTextKind;
        const RecordBytes* raw = records.Find(kDefinitionTextTag, {.number = *freshText});
        const auto utf8 = raw ? RawTextUtf8(*raw) : std::nullopt;
        // The block must equal, byte for byte, a zeroed block holding only that raw-text number
        // and the definition kind, and the raw text must convert to UTF-8.
        if (*shown != RecordBytesOf(expected) || !utf8) {
            return std::nullopt;
        }
        listed[kText] = *utf8;
        rawBytes = *raw;
        blockBytes = *shown;
    }
    if (!description->empty()) {
        listed[kDescription] = *descriptionUtf8;
    }
    // The enclosure the flag says the definition has.
    const RecordBytes* enclosure = records.Find(kEnclosureTag, {.number = key.number});
    // When the flag is set but the enclosure record is absent or the wrong size, the definition is
    // still listed. Its flag then differs from the 0 baseline and appears in settings.
    const bool enclosed = (WordAt(bytes, kFlagsAt) & kHasEnclosure) != 0 && enclosure &&
                          enclosure->size() == sizeof(EDTEnclosure);
    if (enclosed) {
        const std::vector<std::uint8_t> zeros(sizeof(EDTEnclosure));
        // Only the enclosure members that differ from zero are listed.
        listed[kEnclosure] = StructChangesToJson(LayoutOf<EDTEnclosure>(), *enclosure, zeros);
        RecordKey enclosureKey{.number = key.number};
        base.Save(kEnclosureTag, enclosureKey, *enclosure);
    }
    if (Json settings = SettingsOf(bytes, true, enclosed ? kHasEnclosure : 0); !settings.empty()) {
        listed[kSettings] = std::move(settings);
    }
    if (rawBytes) {
        RecordKey rawKey{
            .number = static_cast<std::uint32_t>(ReadRecord<EDTTextBlock2004>(*blockBytes).textNumber)};
        base.Save(kDefinitionTextTag, rawKey, *rawBytes);
        RecordKey blockKey{.number = block};
        base.Save(EDTTextBlock2004_TAG, blockKey, *blockBytes);
    }
    return listed;
}

std::optional<Json> ShapeDefinition(const RecordKey& key, const RecordBytes& bytes) {
    // Refuses any instance other than 0, number 0 and any size other than the current one.
    if (key.inci != 0 || key.number < 1 || bytes.size() != kShapeSize) {
        return std::nullopt;
    }
    Json listed = Json::object();
    listed[kNumber] = key.number;
    // Word 0 is the shape, listed only when non-zero.
    if (const twobyte shape = WordAt(bytes, 0); shape != 0) {
        listed[kShape] = shape;
    }
    if (Json settings = SettingsOf(bytes, false); !settings.empty()) {
        listed[kSettings] = std::move(settings);
    }
    return listed;
}

Json Placed(const RecordKey& key, const RecordBytes& bytes) {
    const auto expr = ReadRecord<EDTScoreExpression2009>(bytes);
    const std::vector<std::uint8_t> zeros(sizeof expr);
    Json settings = StructChangesToJson(LayoutOf<EDTScoreExpression2009>(), bytes, zeros);
    // These four members are listed under their own names, so they are dropped from settings to
    // avoid listing them twice.
    for (const char* named : {"definition", "singleStaff", "eduLow", "eduHigh"}) {
        settings.erase(named);
    }
    Json listed = Json::object();
    listed[kMeasure] = key.number;
    listed[kStaff] = expr.singleStaff;
    listed[kDefinition] = expr.definition;
    // Position joins the two halves: eduHigh 1 and eduLow 512 give 65536 + 512 = 66048.
    listed[kPosition] = (static_cast<std::uint32_t>(expr.eduHigh) << 16) | expr.eduLow;
    if (!settings.empty()) {
        listed[kSettings] = std::move(settings);
    }
    return listed;
}

}  // namespace

void WriteExpressions(const DocumentContent& content, DocumentContent& base, Json& file) {
    Json texts = Json::array();
    content.records.ForEachFrom(kTextDefinitionTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        if (auto listed = TextDefinition(content.records, base.records, key, bytes)) {
            texts.push_back(std::move(*listed));
            RecordKey same = key;
            // The definition is saved after its enclosure, block and raw text were added by
            // TextDefinition.
            base.records.Save(kTextDefinitionTag, same, bytes);
        }
        return true;
    });
    Json shapes = Json::array();
    content.records.ForEachFrom(kShapeDefinitionTag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        if (auto listed = ShapeDefinition(key, bytes)) {
            shapes.push_back(std::move(*listed));
            RecordKey same = key;
            base.records.Save(kShapeDefinitionTag, same, bytes);
        }
        return true;
    });
    Json staffLists = StaffListsToWrite(content.records, base.records);
    // A measure's expressions are listed while their instances follow on from 0: the reader appends them.
    Json placed = Json::array();
    // Per measure number, the instance the next listed expression must have.
    std::map<std::uint32_t, std::uint32_t> nextInci;
    content.records.ForEachFrom(
        EDTScoreExpression2009_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            // A measure seen for the first time starts expecting instance 0.
            auto [next, added] = nextInci.try_emplace(key.number, 0);
            // Refused are any second key, measures outside 1 to 32767, a wrong size, and an
            // instance out of sequence; for example, instances 0, 1 and 3 list 0 and 1.
            if (key.second != 0 || key.number < 1 || key.number > 0x7FFF ||
                bytes.size() != sizeof(EDTScoreExpression2009) || key.inci != next->second) {
                // After a refusal, the rest of that measure is compared against kUnassigned + 1
                // instead of a running count, so its later instances stay in the records section.
                next->second = kUnassigned + 1;
                return true;
            }
            ++next->second;
            placed.push_back(Placed(key, bytes));
            RecordKey same = key;
            base.records.Save(EDTScoreExpression2009_TAG, same, bytes);
            // Base's measure gets the has-expressions flag for each listed expression.
            FlagMeasureHasExpressions(base.records, key.number);
            return true;
        });
    Json oldPlaced = OldPlacedToWrite(content.records, base.records);
    Json metatools = MetatoolsToWrite(content.records, base.records);
    Json section = Json::object();
    if (!texts.empty()) {
        section[kTextDefinitions] = std::move(texts);
    }
    if (!shapes.empty()) {
        section[kShapeDefinitions] = std::move(shapes);
    }
    if (!staffLists.empty()) {
        section[kStaffLists] = std::move(staffLists);
    }
    if (!placed.empty()) {
        section[kPlaced] = std::move(placed);
    }
    if (!oldPlaced.empty()) {
        section[kOldPlaced] = std::move(oldPlaced);
    }
    if (!metatools.empty()) {
        section[kMetatools] = std::move(metatools);
    }
    // The section is only added when at least one of its lists is non-empty.
    if (!section.empty()) {
        file[kSection] = std::move(section);
    }
}

}  // namespace fxengine
