/*
 * Converts text expression definitions between the older inline form and the stored form.
 * StoredTextExpression parses the older bytes and writes the font, size and effects as caret
 * commands ahead of the text in a raw text record. It reuses or creates a text block for that raw
 * text and returns the stored definition with the block's number and the flags.
 * OldFormOfTextExpression goes the other way: it reads the block's text and folds its leading
 * font, size and effects commands back into the fixed words. IsOldTextExpressionForm picks the
 * direction from the layout version.
 */
#include "TextExpressionLayouts.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "FXRecords.h"
#include "RawTexts.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// Compared with a version's high 16 bits: 0x08FFxxxx counts as the older form, 0x0900xxxx as the
// stored one.
constexpr ufourbyte kStoredFormHigh = 0x0900;
constexpr std::size_t kFlagsAt = 10;
constexpr std::size_t kAlignmentAt = 12;
constexpr std::size_t kOldTextAt = 12;
// The stored form's fixed part and its empty description.
constexpr std::size_t kStoredSize = 38;
// A new definition's alignment (a position in the measure allowed) and compatibility words.
constexpr twobyte kNewAlignment = 3;
// Byte offsets and the words written there in a new definition.
constexpr std::pair<std::size_t, twobyte> kCompatibility[] = {{18, 1}, {24, 2}, {28, 3}};

twobyte WordAt(const RecordBytes& bytes, std::size_t at) {
    twobyte word = 0;
    // A word past the end reads as 0; an 11-byte record gives 0 at offset 10, which needs 12
    // bytes.
    if (bytes.size() >= at + sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
    }
    return word;
}

void PutWord(RecordBytes& bytes, std::size_t at, twobyte word) {
    // There is no size check, so callers keep at + 2 within the bytes; the offsets used here lie
    // inside 38 bytes or inside the older form's 12-byte head.
    std::memcpy(bytes.data() + at, &word, sizeof word);
}

std::u16string Units(const std::string& ascii) {
    // Widens each char into one UTF-16 unit.
    return std::u16string(ascii.begin(), ascii.end());
}

// The number a command's argument holds, nothing for another argument.
std::optional<int> NumberIn(std::u16string_view argument) {
    std::string digits;
    for (const char16_t unit : argument) {
        // Example: "12" gives 12, while "12pt" or "" give nothing, since from_chars must consume
        // the whole argument.
        if (unit > 0x7F) {
            return std::nullopt;
        }
        digits.push_back(static_cast<char>(unit));
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsOldTextExpressionForm(EXTAG tag, fourbyte version) {
    // The unsigned cast keeps a negative version's shift from extending its sign.
    return tag == kTextExpressionTag && (static_cast<ufourbyte>(version) >> 16) < kStoredFormHigh;
}

std::optional<RecordBytes> StoredTextExpression(RecordStore& records, const FontTable& fonts,
                                                const RecordKey& key, const RecordBytes& old) {
    const twobyte fontWord = WordAt(old, 0);
    // Example: font word 0x0C05 gives font 5 and size 12.
    const twobyte font = static_cast<twobyte>(fontWord & 0xFF);
    const twobyte size = static_cast<twobyte>((fontWord >> 8) & 0xFF);
    const twobyte effects = WordAt(old, 2);
    std::string utf8;
    if (old.size() > kOldTextAt) {
        const auto* first = reinterpret_cast<const char*>(old.data()) + kOldTextAt;
        // strnlen stops at the record's end when the text has no terminating 0.
        utf8.assign(first, strnlen(first, old.size() - kOldTextAt));
    }
    const auto text = platform::text::fromUtf8(utf8);
    // Invalid UTF-8 returns before any record is saved, so the store is left unchanged.
    if (!text) {
        return std::nullopt;
    }
    std::u16string raw;
    // A name that would end the command early is left out; the size and effects still apply.
    const std::string* name = fonts.NameOf(font);
    if (name && name->find_first_of("),") == std::string::npos) {
        raw += u"^font(" + Units(*name) + u")";
    }
    // Example: size 12 and effects 0 give "^size(12)^nfx(0)" followed by the text.
    raw += u"^size(" + Units(std::to_string(size)) + u")^nfx(" + Units(std::to_string(effects)) + u")";
    raw += *text;

    RecordBytes stored(kStoredSize, 0);
    if (const RecordBytes* existing = records.Find(kTextExpressionTag, key)) {
        // An existing definition keeps its first 38 bytes, including the block number at +0;
        // longer bytes are cut to 38.
        std::copy_n(existing->begin(), std::min(existing->size(), kStoredSize), stored.begin());
    } else {
        PutWord(stored, kAlignmentAt, kNewAlignment);
        for (const auto& [at, word] : kCompatibility) {
            PutWord(stored, at, word);
        }
    }
    // The text block the definition names already, and its raw text, are kept; otherwise both are new.
    RecordKey blockKey{static_cast<std::uint16_t>(WordAt(stored, 0)), 0, 0};
    EDTTextBlock2004 block{};
    const RecordBytes* existingBlock =
        blockKey.number != 0 ? records.Find(EDTTextBlock2004_TAG, blockKey) : nullptr;
    // Bytes of the wrong size leave the block zeroed, so the kind test below fails and new numbers
    // are taken.
    if (existingBlock && existingBlock->size() == sizeof block) {
        std::memcpy(&block, existingBlock->data(), sizeof block);
    }
    RecordKey textKey{static_cast<std::uint16_t>(block.textNumber), 0, 0};
    if (!existingBlock || block.textKind != kExpressionTextKind || textKey.number == 0 ||
        !records.Find(kExpressionTextTag, textKey)) {
        const auto freshText = records.NextFreshNumber(kExpressionTextTag);
        const auto freshBlock = records.NextFreshNumber(EDTTextBlock2004_TAG);
        // Numbers above 0x7FFF are refused because they are written into twobyte words.
        if (!freshText || *freshText > 0x7FFF || !freshBlock || *freshBlock > 0x7FFF) {
            return std::nullopt;
        }
        textKey.number = *freshText;
        blockKey.number = *freshBlock;
        block = EDTTextBlock2004{};
        block.textNumber = static_cast<twobyte>(textKey.number);
        block.textKind = kExpressionTextKind;
        RecordKey saved = blockKey;
        records.Save(EDTTextBlock2004_TAG, saved,
                     RecordBytes(reinterpret_cast<const std::uint8_t*>(&block),
                                 reinterpret_cast<const std::uint8_t*>(&block) + sizeof block));
    }
    // The raw text is saved every time, over any text already at textKey.
    records.Save(kExpressionTextTag, textKey, RawTextBytes(raw));
    PutWord(stored, 0, static_cast<twobyte>(blockKey.number));
    PutWord(stored, kFlagsAt, WordAt(old, kFlagsAt));
    return stored;
}

RecordBytes OldFormOfTextExpression(const RecordStore& records, const FontTable& fonts,
                                    const RecordBytes& stored) {
    std::u16string text;
    // Without a block text the text stays empty, and the result holds only the fixed words and the
    // flags.
    if (const auto shown = TextOfBlock(records, static_cast<CMPER>(WordAt(stored, 0)))) {
        text = *shown;
    }
    twobyte font = 0;
    twobyte size = 0;
    twobyte effects = 0;
    std::u16string_view rest = text;
    // The leading font commands become the older form's font; the rest stays text.
    while (const auto command = CaretCommandAt(rest)) {
        if (command->name == u"font") {
            // Only the part before the first comma names the font.
            const std::u16string_view argument = command->argument.substr(0, command->argument.find(u','));
            font = fonts.NumberOf(std::string(argument.begin(), argument.end()));
        } else if (const auto number = NumberIn(command->argument); number && command->name == u"size") {
            size = static_cast<twobyte>(*number);
        } else if (number && command->name == u"nfx") {
            effects = static_cast<twobyte>(*number);
        } else {
            break;
        }
        rest.remove_prefix(command->length);
    }
    const std::string utf8 = platform::text::toUtf8(rest).value_or(std::string());
    // The extra zeroed byte terminates the UTF-8 text.
    RecordBytes old(kOldTextAt + utf8.size() + 1, 0);
    // Each value is masked to one byte; a size of 300 is stored as 44.
    PutWord(old, 0, static_cast<twobyte>((font & 0xFF) | ((size & 0xFF) << 8)));
    PutWord(old, 2, effects);
    PutWord(old, kFlagsAt, WordAt(stored, kFlagsAt));
    std::copy(utf8.begin(), utf8.end(), old.begin() + kOldTextAt);
    return old;
}

}  // namespace fxengine
