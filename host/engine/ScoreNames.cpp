/*
 * Moves names between file text and records: ReadName checks a name's text, CreateNameBlock stores
 * it as a raw text plus a text block that points at it, and NameToWrite returns a name only when
 * CreateNameBlock, run on base now, would produce exactly the document's records.
 */
#include "ScoreNames.h"

#include <cstdint>

#include "FXRecords.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

constexpr utwobyte kNameBlockKind = 'bl';
// The raw-text tag for names: kRawTextTagHigh in the high 16 bits and the block kind in the low 16
// bits.
constexpr EXTAG kNameTextTag = (kRawTextTagHigh << 16) | kNameBlockKind;

RecordKey NumberKey(int number) {
    return {.number = static_cast<std::uint32_t>(number)};
}

}  // namespace

std::optional<std::u16string> ReadName(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    const auto text = reader.String(value, place, scorelimits::kName);
    if (!text) {
        return std::nullopt;
    }
    // fromUtf8 gives nothing for malformed UTF-8, and a 0 unit is refused as well.
    auto units = platform::text::fromUtf8(*text);
    if (!units || units->find(u'\0') != std::u16string::npos) {
        reader.Fail(place, "is not a name (well-formed UTF-8 without 0 characters)");
        return std::nullopt;
    }
    return units;
}

std::optional<twobyte> CreateNameBlock(RecordStore& records, const std::u16string& name) {
    RecordKey text{.number = kUnassigned};
    EDTTextBlock2004 block{};
    block.textKind = kNameBlockKind;
    // Create fills in the number in the key; the raw text is created first because the block
    // stores that number.
    if (!records.Create(kNameTextTag, text, RawTextBytes(name))) {
        return std::nullopt;
    }
    block.textNumber = static_cast<twobyte>(text.number);
    RecordKey shown{.number = kUnassigned, .inci = 0};
    if (!records.Create(EDTTextBlock2004_TAG, shown, RecordBytesOf(block))) {
        return std::nullopt;
    }
    return static_cast<twobyte>(shown.number);
}

std::optional<std::u16string> NameToWrite(const RecordStore& document, const RecordStore& base,
                                          twobyte block) {
    const RecordBytes* blockBytes = document.Find(EDTTextBlock2004_TAG, NumberKey(block));
    // Both numbers must be the next fresh ones in base, as CreateNameBlock run on base would hand
    // them out; the block is checked first, then its kind and text number, then the text itself.
    if (block <= 0 || !blockBytes ||
        base.NextFreshNumber(EDTTextBlock2004_TAG) != static_cast<std::uint32_t>(block)) {
        return std::nullopt;
    }
    const auto shown = ReadRecord<EDTTextBlock2004>(*blockBytes);
    const RecordBytes* text = document.Find(kNameTextTag, NumberKey(shown.textNumber));
    if (shown.textKind != kNameBlockKind || shown.textNumber <= 0 || !text ||
        base.NextFreshNumber(kNameTextTag) != static_cast<std::uint32_t>(shown.textNumber)) {
        return std::nullopt;
    }
    std::u16string units = RawTextUnits(*text);
    const auto utf8 = platform::text::toUtf8(units);
    // The text must turn back into the same bytes and fit within kName bytes as UTF-8, the same
    // limit ReadName applies.
    if (RawTextBytes(units) != *text || !utf8 || utf8->size() > scorelimits::kName) {
        return std::nullopt;
    }
    return units;
}

}  // namespace fxengine
