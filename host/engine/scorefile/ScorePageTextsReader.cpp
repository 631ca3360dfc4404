/*
 * Applies the parts and page texts shorthands to the records read so far. Each part becomes a
 * definition at instance 0 that names a newly made text block, and each page text is appended at
 * its page, optionally with a new text block. Page texts start from the bare record
 * ShorthandPageText gives; "block" and "settings" then change fields of the text block and the
 * page text through their struct layouts. Each list stops at its first failing element, leaving
 * what earlier elements made in the records.
 */
#include "ScorePageTextsReader.h"

#include <cstdint>
#include <string>

#include "RecordFields.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "ScorePageTexts.h"
#include "ScoreShorthandsReader.h"
#include "ScoreTexts.h"
#include "StructJson.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;

// Exactly one of page and pages is accepted. A single page is stored under its own number with
// start and end set to it, so page 2 gives {2, 2, 2}; a range is parsed from a string and stored
// under page 0.
std::optional<PageTextPages> ReadPages(JsonValue item, const JsonPlace& place, JsonReader& reader) {
    const auto page = JsonReader::Optional(item, "page");
    const auto pages = JsonReader::Optional(item, "pages");
    if (page.has_value() == pages.has_value()) {
        reader.Fail(place, "expected either \"page\" or \"pages\"");
        return std::nullopt;
    }
    if (page) {
        const auto number = reader.Integer(*page, MemberPlace(place, "page"), 1, kMaxTwobyte);
        if (!number) {
            return std::nullopt;
        }
        const auto on = static_cast<twobyte>(*number);
        return PageTextPages{.page = static_cast<std::uint16_t>(on), .start = on, .end = on};
    }
    const JsonPlace pagesPlace = MemberPlace(place, "pages");
    const auto text = reader.String(*pages, pagesPlace, scorelimits::kName);
    if (!text) {
        return std::nullopt;
    }
    const auto range = ParsePageRange(*text);
    if (!range) {
        reader.Fail(pagesPlace, Quoted(*text) + " is not a range of pages (\"3-\" or \"3-5\", from 1 to " +
                                    std::to_string(kMaxTwobyte) + ")");
    }
    return range;
}

// The struct's fields an optional member changes over bytes.
bool ReadFieldChanges(JsonValue item, const JsonPlace& place, const char* name, EXTAG tag, JsonReader& reader,
                      RecordBytes& bytes) {
    const auto fields = JsonReader::Optional(item, name);
    // The layout is chosen by tag and the current size of bytes. A missing member leaves bytes
    // unchanged and succeeds.
    return !fields || StructChangesFromJson(*LayoutForRecord(tag, bytes.size()), *fields,
                                            MemberPlace(place, name), reader, bytes);
}

bool ReadPageText(JsonValue item, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsObject(item, place) ||
        !reader.OnlyMembers(item, place, {"page", "pages", "text", "block", "settings"})) {
        return false;
    }
    const auto pages = ReadPages(item, place, reader);
    if (!pages) {
        return false;
    }
    // The instance is taken before any text is made, so a page with no instance left fails without
    // creating a raw text.
    const auto inci = AppendedInci(records, EDTPageText_TAG, pages->page);
    if (!inci) {
        return reader.Fail(place, "page " + std::to_string(pages->page) + " has no page text instance left");
    }
    const auto text = JsonReader::Optional(item, "text");
    // "block" only changes the text block that "text" makes, so it is refused without "text".
    if (!text && item.Contains("block")) {
        return reader.Fail(MemberPlace(place, "block"), "a page text without \"text\" makes no text block");
    }
    twobyte block = 0;
    if (text) {
        const JsonPlace textPlace = MemberPlace(place, "text");
        const auto units = ReadName(*text, textPlace, reader, scorelimits::kTextBytes, "text");
        if (!units) {
            return false;
        }
        const auto number = CreateShorthandBlock(records, *units);
        if (!number) {
            return reader.Fail(textPlace, "no raw text or text block number is left for the text");
        }
        block = static_cast<twobyte>(*number);
        const RecordKey blockKey{.number = *number};
        // The text block CreateShorthandBlock just made is copied, changed by "block", and saved
        // back under the same number.
        RecordBytes blockBytes = *records.Find(EDTTextBlock2004_TAG, blockKey);
        if (!ReadFieldChanges(item, place, "block", EDTTextBlock2004_TAG, reader, blockBytes)) {
            return false;
        }
        RecordKey at = blockKey;
        records.Save(EDTTextBlock2004_TAG, at, std::move(blockBytes));
    }
    RecordBytes bytes = RecordBytesOf(ShorthandPageText(*pages, block));
    // Settings are applied after the pages and block number are set, so any page text field they
    // name overrides what the shorthand gave.
    if (!ReadFieldChanges(item, place, "settings", EDTPageText_TAG, reader, bytes)) {
        return false;
    }
    RecordKey key{.number = pages->page, .inci = *inci};
    records.Save(EDTPageText_TAG, key, std::move(bytes));
    return true;
}

}  // namespace

bool ReadParts(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "parts", scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace place = ElementPlace("parts", index);
        JsonValue item = value[index];
        if (!reader.IsObject(item, place) || !reader.OnlyMembers(item, place, {"part", "name"})) {
            return false;
        }
        const auto part = reader.Required(item, place, "part");
        const auto number =
            part ? reader.Integer(*part, MemberPlace(place, "part"), 1, kLastPart) : std::nullopt;
        if (!number) {
            return false;
        }
        const RecordKey key{.number = static_cast<std::uint32_t>(*number)};
        // Only instance 0 is checked and written, so each part number can be given once.
        if (content.records.Find(EDTPartDefinition_TAG, key)) {
            return reader.Fail(MemberPlace(place, "part"),
                               "part " + std::to_string(*number) + " is defined already");
        }
        EDTPartDefinition definition{};
        if (const auto name = JsonReader::Optional(item, "name")) {
            const auto units = ReadName(*name, MemberPlace(place, "name"), reader);
            // The definition names the text block that shows the name.
            const auto block = units ? CreateShorthandBlock(content.records, *units) : std::nullopt;
            if (!block) {
                // When ReadName fails it has already reported, so the short-circuit returns false
                // without a second message; otherwise the missing block number is reported.
                return units && reader.Fail(MemberPlace(place, "name"),
                                            "no raw text or text block number is left for the name");
            }
            definition.nameText = static_cast<twobyte>(*block);
        }
        RecordKey at = key;
        // Fields other than the name text stay zero.
        content.records.Save(EDTPartDefinition_TAG, at, RecordBytesOf(definition));
    }
    return true;
}

bool ReadPageTexts(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "pageTexts", scorelimits::kRecords)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadPageText(value[index], ElementPlace("pageTexts", index), reader, content.records)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
