/*
 * Writes the document's measure-number regions and bookmarks as the arrays the reader reads. Each
 * well-formed record becomes an element: its named members carry some fields, those fields are
 * cleared, and what still differs from the record the reader would make goes under "settings". A
 * record whose size, inci or number is off, whose span is empty, or whose name text is missing,
 * unreadable or already used is left out. Each record that is written is also saved unchanged into
 * base, together with a bookmark's name text. An empty array adds no section to the file.
 */
#include "ScoreNumberingWriter.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "BookmarkLayouts.h"
#include "FXRecords.h"
#include "MeasureSpanText.h"
#include "NumberingRegions.h"
#include "RawTexts.h"
#include "ScoreNumbering.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

using namespace scorenumbering;

template <class T>
RecordBytes BytesOf(const T& value) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
    return RecordBytes(first, first + sizeof value);
}

// The settings of a record whose named parts are cleared: its fields that differ from made, what the
// reader makes without settings.
template <class T>
Json Settings(const T& record, const T& made) {
    return StructChangesToJson(LayoutOf<T>(), BytesOf(record), BytesOf(made));
}

// An affix as a text, cleared from the record, when its units up to the first 0 are followed by zeros only
// and read as UTF-8 (a lone surrogate does not).
void TakeAffix(eUniChar16 (&units)[48], const char* name, Json& listed) {
    const std::u16string_view all(units, std::size(units));
    const std::size_t length = std::min(all.find(u'\0'), all.size());
    // An empty affix, or one with nonzero units after its first 0, stays in the record and so
    // shows up in "settings" instead.
    if (length == 0 || all.find_first_not_of(u'\0', length) != std::u16string_view::npos) {
        return;
    }
    const auto text = platform::text::toUtf8(all.substr(0, length));
    if (!text) {
        return;
    }
    listed[name] = *text;
    // After clearing, the affix units match the zeroed record the reader makes, so they add
    // nothing to "settings".
    std::fill(std::begin(units), std::end(units), 0);
}

// Adds the element, with its settings when it has any, to the list.
template <class T>
void List(Json& list, Json listed, const T& record, const T& made = T{}) {
    Json settings = Settings(record, made);
    if (!settings.empty()) {
        listed["settings"] = std::move(settings);
    }
    list.push_back(std::move(listed));
}

}  // namespace

void WriteNumbering(const DocumentContent& content, DocumentContent& base, Json& file) {
    Json regions = Json::array();
    RegionIdentifiers identifiers(base.records);
    content.records.ForEachFrom(
        EDTMeasNumberRegion2012_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
            EDTMeasNumberRegion2012 region{};
            if (bytes.size() != sizeof region || key.inci != 0 || key.number < 1) {
                return true;
            }
            std::memcpy(&region, bytes.data(), sizeof region);
            // endMeasure is exclusive. An endMeasure of 0 gives -1 here and is skipped by the
            // check below.
            const std::int64_t last = std::int64_t{region.endMeasure} - 1;
            if (region.firstMeasure < 1 || last < region.firstMeasure) {
                return true;
            }
            Json listed = Json::object();
            listed["region"] = key.number;
            listed["measures"] = MeasureSpanText(region.firstMeasure, last);
            // Mirrors the reader's numberOffset = first - 1. For example, offset 0 is written as
            // first 1.
            listed["first"] = std::int64_t{region.numberOffset} + 1;
            // These fields are carried by "measures" and "first", so they are zeroed to keep them
            // out of "settings".
            region.firstMeasure = 0;
            region.endMeasure = 0;
            region.numberOffset = 0;
            // Only the first style that matches all three parts is named. Its parts are then
            // zeroed so the settings do not repeat them.
            for (const NamedStyle& style : kStyles) {
                if (region.digitZero == style.zero && region.base == style.base &&
                    (region.flags & kStyleBits) == style.flags) {
                    listed["style"] = style.name;
                    region.digitZero = 0;
                    region.base = 0;
                    region.flags = static_cast<std::uint8_t>(region.flags & ~kStyleBits);
                    break;
                }
            }
            TakeAffix(region.prefix, "prefix", listed);
            TakeAffix(region.suffix, "suffix", listed);
            // The reader gives the region a new region's identifier; only another one is written.
            EDTMeasNumberRegion2012 made{};
            // Fresh is called before Take, in the same order the reader uses. An identifier equal
            // to the fresh one therefore drops out of "settings".
            made.identifier = identifiers.Fresh();
            identifiers.Take(region.identifier);
            List(regions, std::move(listed), region, made);
            RecordKey same = key;
            // Base gets the record's original bytes, not the cleared copy.
            base.records.Save(EDTMeasNumberRegion2012_TAG, same, bytes);
            return true;
        });
    if (!regions.empty()) {
        file[kSection] = std::move(regions);
    }
}

void WriteBookmarks(const DocumentContent& content, DocumentContent& base, Json& file) {
    Json bookmarks = Json::array();
    // A second bookmark with the same text number is skipped entirely.
    std::set<twobyte> texts;
    content.records.ForEachFrom(EDTBookmark2012_TAG, {}, [&](const RecordKey& key, const RecordBytes& bytes) {
        EDTBookmark2012 bookmark{};
        if (bytes.size() != sizeof bookmark || key.inci != 0 || key.number < 1) {
            return true;
        }
        std::memcpy(&bookmark, bytes.data(), sizeof bookmark);
        RecordKey textKey{static_cast<std::uint32_t>(bookmark.textNumber), 0, 0};
        const RecordBytes* text =
            bookmark.textNumber > 0 ? content.records.Find(kBookmarkNameTag, textKey) : nullptr;
        const auto name = text ? RawTextUtf8(*text) : std::nullopt;
        if (!name || !texts.insert(bookmark.textNumber).second) {
            return true;
        }
        Json listed = Json::object();
        listed["bookmark"] = key.number;
        listed["name"] = *name;
        listed["text"] = bookmark.textNumber;
        // Cleared because "text" carries it. The record is compared with an all-zero bookmark,
        // which is the one the reader starts from.
        bookmark.textNumber = 0;
        List(bookmarks, std::move(listed), bookmark);
        RecordKey same = key;
        base.records.Save(EDTBookmark2012_TAG, same, bytes);
        base.records.Save(kBookmarkNameTag, textKey, *text);
        return true;
    });
    if (!bookmarks.empty()) {
        file[kBookmarks] = std::move(bookmarks);
    }
}

}  // namespace fxengine
