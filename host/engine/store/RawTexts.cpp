/*
 * Converts raw texts between record bytes and UTF-16, follows a text block to its raw text, and
 * finds or strips caret commands. Decoding stops at the first 0 unit, so RawTextUtf8 re-encodes
 * what it decoded and accepts the bytes only when both match exactly.
 */
#include "RawTexts.h"

#include <cstring>

#include "FXRecords.h"
#include "RecordFields.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

bool IsAsciiLetter(char16_t unit) {
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

}  // namespace

std::optional<CaretCommand> CaretCommandAt(std::u16string_view text) {
    if (text.empty() || text[0] != u'^') {
        return std::nullopt;
    }
    std::size_t at = 1;
    while (at < text.size() && IsAsciiLetter(text[at])) {
        ++at;
    }
    // at == 1 rejects a '^' with no letters, as in "^(x)"; text that ends after the letters, or a
    // letter run followed by anything but '(', also starts no command.
    if (at == 1 || at == text.size() || text[at] != u'(') {
        return std::nullopt;
    }
    const std::size_t close = text.find(u')', at + 1);
    if (close == std::u16string_view::npos) {
        return std::nullopt;
    }
    // For "^size(12)" the letters end at 5 and ')' is at 8, giving name "size", argument "12" and
    // length 9.
    return CaretCommand{
        .name = text.substr(1, at - 1), .argument = text.substr(at + 1, close - at - 1), .length = close + 1};
}

std::u16string RawTextUnits(const RecordBytes& bytes) {
    std::u16string units;
    // at + 1 < size leaves out an odd last byte.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char16_t unit;
        std::memcpy(&unit, bytes.data() + at, sizeof unit);
        if (unit == 0) {
            break;
        }
        units.push_back(unit);
    }
    return units;
}

RecordBytes RawTextBytes(std::u16string_view text) {
    RecordBytes bytes((text.size() + 1) * sizeof(char16_t), 0);
    if (!text.empty()) {
        std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
    }
    return bytes;
}

std::optional<std::string> RawTextUtf8(const RecordBytes& bytes) {
    const std::u16string units = RawTextUnits(bytes);
    // Trailing bytes after the 0 unit, a missing terminator or an odd length all re-encode
    // differently and give nothing.
    return RawTextBytes(units) == bytes ? platform::text::toUtf8(units) : std::nullopt;
}

std::optional<std::u16string> TextOfBlock(const RecordStore& records, CMPER block) {
    const RecordBytes* blockBytes = records.Find(EDTTextBlock2004_TAG, {.number = block});
    if (!blockBytes) {
        return std::nullopt;
    }
    const auto textBlock = ReadRecord<EDTTextBlock2004>(*blockBytes);
    // Raw text number 0 marks a block without a text.
    if (textBlock.textNumber == 0) {
        return std::nullopt;
    }
    // The block's text kind fills the low half of the tag, so each kind has its own tag of raw
    // texts.
    const EXTAG rawTag = (kRawTextTagHigh << 16) | textBlock.textKind;
    const RecordBytes* text = records.Find(rawTag, {.number = static_cast<utwobyte>(textBlock.textNumber)});
    if (!text) {
        return std::nullopt;
    }
    return RawTextUnits(*text);
}

std::u16string WithoutCaretCommands(std::u16string_view text) {
    std::u16string plain;
    for (std::size_t at = 0; at < text.size();) {
        if (const auto command = CaretCommandAt(text.substr(at))) {
            // A command is skipped whole; otherwise one unit is kept, so a stray '^' is copied and
            // the next unit tried.
            at += command->length;
        } else {
            plain.push_back(text[at++]);
        }
    }
    return plain;
}

}  // namespace fxengine
