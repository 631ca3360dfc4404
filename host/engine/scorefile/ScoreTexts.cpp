/*
 * Makes the raw texts and text blocks that the score file's shorthands stand for. It also checks,
 * for the writer, whether a document's text is one the reader would make at that point. The checks
 * compare a number with base's NextFreshNumber, so they hold only when base has been kept in step
 * with every text the reader makes before.
 */
#include "ScoreTexts.h"

#include "IdForm.h"
#include "RawTexts.h"
#include "RecordFields.h"

namespace fxengine {
namespace {

// The shorthands' raw texts are stored under the raw-text tag's high half combined with the 'bl'
// kind.
constexpr EXTAG kShorthandTextTag = (kRawTextTagHigh << 16) | kShorthandTextKind;

}  // namespace

std::optional<std::uint32_t> CreateShorthandText(RecordStore& records, const std::u16string& text) {
    // kUnassigned makes Create choose a fresh number, which it writes back into key.
    RecordKey key{.number = kUnassigned};
    if (!records.Create(kShorthandTextTag, key, RawTextBytes(text))) {
        return std::nullopt;
    }
    return key.number;
}

EDTTextBlock2004 ShorthandBlock(std::uint32_t rawText) {
    EDTTextBlock2004 block{};
    block.textKind = kShorthandTextKind;
    block.textNumber = static_cast<twobyte>(rawText);
    return block;
}

std::optional<std::uint32_t> CreateShorthandBlock(RecordStore& records, const std::u16string& text) {
    const auto raw = CreateShorthandText(records, text);
    // If the raw text is made but the block fails, the raw text stays in records.
    RecordKey key{.number = kUnassigned, .inci = 0};
    if (!raw || !records.Create(EDTTextBlock2004_TAG, key, RecordBytesOf(ShorthandBlock(*raw)))) {
        return std::nullopt;
    }
    return key.number;
}

bool CreateNameBlock(RecordStore& records, const std::optional<std::u16string>& name, twobyte& block) {
    if (!name) {
        return true;
    }
    const auto number = CreateShorthandBlock(records, *name);
    if (number) {
        block = static_cast<twobyte>(*number);
    }
    return number.has_value();
}

std::optional<std::u16string> FreshShorthandText(const RecordStore& document, const RecordStore& base,
                                                 std::uint32_t number, std::size_t maxBytes) {
    const RecordBytes* text = document.Find(kShorthandTextTag, {.number = number});
    // Only the number base would give next qualifies, because that is the number the reader lands
    // on when it makes this text now.
    if (number == 0 || !text || base.NextFreshNumber(kShorthandTextTag) != number) {
        return std::nullopt;
    }
    // Only a text the reader would store byte for byte: nothing after its terminator.
    std::u16string units = RawTextUnits(*text);
    const auto utf8 = RawTextUtf8(*text);
    // maxBytes bounds the UTF-8 form as the reader bounds it, and re-encoding the units must give
    // the stored bytes exactly.
    if (!utf8 || utf8->size() > maxBytes || RawTextBytes(units) != *text) {
        return std::nullopt;
    }
    return units;
}

std::optional<std::u16string> FreshShorthandBlockText(const RecordStore& document, const RecordStore& base,
                                                      std::uint32_t block, std::size_t maxBytes) {
    const RecordBytes* bytes = document.Find(EDTTextBlock2004_TAG, {.number = block});
    if (block == 0 || !bytes || bytes->size() != sizeof(EDTTextBlock2004) ||
        base.NextFreshNumber(EDTTextBlock2004_TAG) != block) {
        return std::nullopt;
    }
    const auto shown = ReadRecord<EDTTextBlock2004>(*bytes);
    // Only the block's kind and text number are checked here. Its other fields are left to the
    // caller's comparison.
    if (shown.textKind != kShorthandTextKind || shown.textNumber <= 0) {
        return std::nullopt;
    }
    return FreshShorthandText(document, base, static_cast<std::uint32_t>(shown.textNumber), maxBytes);
}

}  // namespace fxengine
