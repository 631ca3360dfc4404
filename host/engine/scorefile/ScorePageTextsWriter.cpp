/*
 * Writes the parts and page texts shorthands for records the document has beyond base. It applies
 * each written item to base as the reader would, so later items are compared with what the reader
 * would have made by then. Parts carry their number and a name. Page texts carry their pages, an
 * optional text, and the fields that differ from the reader's result under "block" and "settings".
 * Page texts go out in an order the reader can reproduce; those never reached that way are left
 * out.
 */
#include "ScorePageTextsWriter.h"

#include <cstdint>
#include <vector>

#include "RawTexts.h"
#include "RecordFields.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "ScorePageTexts.h"
#include "ScoreTexts.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// The records of the tag the document has and base lacks, in key order.
std::vector<std::pair<RecordKey, RecordBytes>> Added(const RecordStore& document, const RecordStore& base,
                                                     EXTAG tag, std::size_t size) {
    std::vector<std::pair<RecordKey, RecordBytes>> added;
    document.ForEachFrom(tag, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        // Keys base already has, and records of another size, are passed over.
        if (bytes.size() == size && !base.Find(tag, key)) {
            added.emplace_back(key, bytes);
        }
        return true;
    });
    return added;
}

// The pages a shorthand gives the page text at key, when it gives them.
std::optional<PageTextPages> PagesOf(const RecordKey& key, const EDTPageText& text) {
    if (key.number == 0) {
        const PageTextPages range{.page = 0, .start = text.startPage, .end = text.endPage};
        // A range is kept only when its text parses back. Example: start 3 with end 0 writes "3-",
        // but start 5 with end 2 gives nothing.
        return ParsePageRange(PageRangeText(range)) ? std::optional(range) : std::nullopt;
    }
    if (key.number > INT16_MAX) {
        return std::nullopt;
    }
    // A single page's start and end come from the key, so a record whose own start or end differs
    // carries them under settings.
    const auto page = static_cast<twobyte>(key.number);
    return PageTextPages{.page = static_cast<std::uint16_t>(page), .start = page, .end = page};
}

// The page text at key as its shorthand, with its text when given, applied to base as the reader applies
// it.
Json PageTextToWrite(const RecordStore& document, const RecordKey& key, const RecordBytes& bytes,
                     const std::optional<std::u16string>& text, RecordStore& base) {
    const auto record = ReadRecord<EDTPageText>(bytes);
    const PageTextPages pages = *PagesOf(key, record);
    Json item = Json::object();
    if (pages.page != 0) {
        item["page"] = pages.page;
    } else {
        item["pages"] = PageRangeText(pages);
    }
    twobyte block = 0;
    if (text) {
        item["text"] = *platform::text::toUtf8(*text);
        block = record.textNumber;
        const RecordKey blockKey{.number = static_cast<std::uint32_t>(block)};
        // Makes the raw text and block in base as the reader would. The block is then looked up at
        // the page text's own number, the number FreshShorthandBlockText was asked about.
        CreateShorthandBlock(base, *text);
        const RecordBytes& own = *document.Find(EDTTextBlock2004_TAG, blockKey);
        const RecordBytes& made = *base.Find(EDTTextBlock2004_TAG, blockKey);
        // The document block's differences from the freshly made block go under "block". Base then
        // takes the document's block, matching what "block" restores.
        if (Json changes = StructChangesToJson(*LayoutForRecord(EDTTextBlock2004_TAG, own.size()), own, made);
            !changes.empty()) {
            item["block"] = std::move(changes);
        }
        RecordKey at = blockKey;
        base.Save(EDTTextBlock2004_TAG, at, own);
    }
    // Without text the block stays 0, so a stored text number is carried under settings instead.
    const RecordBytes made = RecordBytesOf(ShorthandPageText(pages, block));
    if (Json changes = StructChangesToJson(*LayoutForRecord(EDTPageText_TAG, bytes.size()), bytes, made);
        !changes.empty()) {
        item["settings"] = std::move(changes);
    }
    RecordKey at = key;
    base.Save(EDTPageText_TAG, at, bytes);
    return item;
}

}  // namespace

void WriteParts(const DocumentContent& document, DocumentContent& base, Json& file) {
    Json list = Json::array();
    for (const auto& [key, bytes] :
         Added(document.records, base.records, EDTPartDefinition_TAG, sizeof(EDTPartDefinition))) {
        // The reader makes parts only from 1 to kLastPart at instance 0, so other keys are left
        // out.
        if (key.number < 1 || key.number > kLastPart || key.inci != 0) {
            continue;
        }
        const auto definition = ReadRecord<EDTPartDefinition>(bytes);
        Json item{{"part", key.number}};
        EDTPartDefinition made{};
        // A name is written only when FreshShorthandBlockText gives one within the name limit;
        // otherwise the part has no name and base gets name text 0.
        if (definition.nameText > 0) {
            if (const auto name = FreshShorthandBlockText(document.records, base.records,
                                                          static_cast<std::uint32_t>(definition.nameText),
                                                          scorelimits::kName)) {
                item["name"] = *platform::text::toUtf8(*name);
                made.nameText = static_cast<twobyte>(*CreateShorthandBlock(base.records, *name));
            }
        }
        RecordKey at = key;
        // Base gets the definition the reader would build from the written item.
        base.records.Save(EDTPartDefinition_TAG, at, RecordBytesOf(made));
        list.push_back(std::move(item));
    }
    if (!list.empty()) {
        file["parts"] = std::move(list);
    }
}

void WritePageTexts(const DocumentContent& document, DocumentContent& base, Json& file) {
    Json list = Json::array();
    std::vector<std::pair<RecordKey, RecordBytes>> remaining =
        Added(document.records, base.records, EDTPageText_TAG, sizeof(EDTPageText));
    // Each text is written when it is the next one appended at its page; among those, one whose text the
    // reader would make now comes first, so that texts made in the order of their numbers all get written
    // as texts.
    const auto ready = [&](const std::pair<RecordKey, RecordBytes>& text) {
        // A text is ready when its pages can be stated and its instance is the one the reader
        // would append next at that page in base. Example: with instances 0 and 1 on page 2, only
        // 0 is ready, and once it is saved to base, 1 becomes ready.
        const auto pages = PagesOf(text.first, ReadRecord<EDTPageText>(text.second));
        return pages && AppendedInci(base.records, EDTPageText_TAG, pages->page) == text.first.inci;
    };
    const auto textOf = [&](const RecordBytes& bytes) -> std::optional<std::u16string> {
        const twobyte block = ReadRecord<EDTPageText>(bytes).textNumber;
        return block > 0 ? FreshShorthandBlockText(document.records, base.records,
                                                   static_cast<std::uint32_t>(block), scorelimits::kTextBytes)
                         : std::nullopt;
    };
    // Each round writes one text, so texts at a page follow their instance order. The loop ends
    // when none is ready, and texts never reached, such as one after a gap, stay unwritten.
    while (true) {
        auto next = remaining.end();
        for (auto text = remaining.begin(); text != remaining.end(); ++text) {
            if (!ready(*text)) {
                continue;
            }
            if (textOf(text->second)) {
                next = text;
                break;
            }
            if (next == remaining.end()) {
                next = text;
            }
        }
        if (next == remaining.end()) {
            break;
        }
        list.push_back(
            PageTextToWrite(document.records, next->first, next->second, textOf(next->second), base.records));
        remaining.erase(next);
    }
    if (!list.empty()) {
        file["pageTexts"] = std::move(list);
    }
}

}  // namespace fxengine
