/*
 * Reads the "numbering" and "bookmarks" arrays of a score file into the document's record store.
 * Each element is checked member by member, with each step running only when the one before it
 * succeeded. The first failing element ends the array with false, and the elements before it stay
 * saved. A region starts zeroed with a fresh identifier, then takes its settings, and then its
 * named members overwrite the fields they carry. A bookmark saves both its own record and the
 * raw-text record of its name. Per-call sets reject numbers that an earlier element of the same
 * array gave.
 */
#include "ScoreNumberingReader.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include "BookmarkLayouts.h"
#include "FXRecords.h"
#include "MeasureSpanText.h"
#include "NumberingRegions.h"
#include "RawTexts.h"
#include "ScoreFormat.h"
#include "ScoreNumbering.h"
#include "StructJson.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

using namespace scorenumbering;

// Upper bounds for region and raw-text numbers. Bookmark numbers go up to 0xFFFE instead.
constexpr std::int64_t kLastRegion = 0x7FFF;
constexpr std::int64_t kLastText = 0x7FFF;

// The record under "settings", over what record holds.
template <class T>
bool ReadSettings(JsonValue value, const JsonPlace& place, JsonReader& reader, T& record) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(&record);
    // The settings are laid over the record's current bytes, so fields set before the call stay
    // unless named. The region's fresh identifier is one such field.
    RecordBytes bytes(first, first + sizeof record);
    if (const auto settings = JsonReader::Optional(value, "settings")) {
        if (!StructChangesFromJson(LayoutOf<T>(), *settings, MemberPlace(place, "settings"), reader, bytes)) {
            return false;
        }
    }
    std::memcpy(&record, bytes.data(), sizeof record);
    return true;
}

// A number member from 1 up to last that no earlier element gave.
std::optional<std::int64_t> UniqueNumber(JsonValue value, const JsonPlace& place, const char* name,
                                         std::int64_t last, JsonReader& reader,
                                         std::set<std::int64_t>& seen) {
    const auto member = reader.Required(value, place, name);
    const auto number = member ? reader.Integer(*member, MemberPlace(place, name), 1, last) : std::nullopt;
    // A number is remembered as soon as it is read, even if the rest of its element later fails.
    if (number && !seen.insert(*number).second) {
        reader.Fail(MemberPlace(place, name), std::to_string(*number) + " is listed already");
        return std::nullopt;
    }
    return number;
}

bool ReadAffix(JsonValue value, const JsonPlace& place, const char* name, JsonReader& reader,
               eUniChar16 (&units)[48]) {
    const auto member = JsonReader::Optional(value, name);
    // A missing affix leaves the units as the record already held them, whether zeroed or set by
    // the settings.
    if (!member) {
        return true;
    }
    const auto text = reader.String(*member, MemberPlace(place, name), scorelimits::kName);
    const auto converted = text ? platform::text::fromUtf8(*text) : std::nullopt;
    if (!converted || converted->empty() || converted->size() > std::size(units) ||
        converted->find(u'\0') != std::u16string::npos) {
        // When String gave nothing, this returns false without reporting a second failure.
        return text && reader.Fail(MemberPlace(place, name), "expected 1 to 48 UTF-16 units without a 0");
    }
    // Only the text's own units are written. Units after it keep what the record held.
    std::copy(converted->begin(), converted->end(), units);
    return true;
}

bool ReadRegion(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& seen,
                RegionIdentifiers& identifiers, RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place,
                            {"region", "measures", "first", "style", "prefix", "suffix", "settings"})) {
        return false;
    }
    const auto number = UniqueNumber(value, place, "region", kLastRegion, reader, seen);
    // Each member is read only if the member before it succeeded, so any failure in this chain
    // ends at the check below.
    const auto measures = number ? reader.Required(value, place, "measures") : std::nullopt;
    const auto text = measures ? reader.String(*measures, MemberPlace(place, "measures"), scorelimits::kName)
                               : std::nullopt;
    if (!text) {
        return false;
    }
    const auto span = ParseMeasureSpan(*text);
    // Keeping last at most 0xFFFE lets endMeasure, which is last + 1, fit in u16.
    if (!span || span->first < 1 || span->last < span->first || span->last > kLastMeasure) {
        return reader.Fail(
            MemberPlace(place, "measures"),
            "expected \"first-last\" with 1 <= first <= last <= " + std::to_string(kLastMeasure));
    }
    const auto firstMember = reader.Required(value, place, "first");
    // The range -0x7FFF to 0x8000 keeps numberOffset, which is first - 1, within twobyte (-0x8000
    // to 0x7FFF).
    const auto first = firstMember
                           ? reader.Integer(*firstMember, MemberPlace(place, "first"), -0x7FFF, 0x8000)
                           : std::nullopt;
    // The identifier a host gives a new region, unless the settings give another.
    EDTMeasNumberRegion2012 region{};
    // The identifier is set before the settings are read, so settings that name one replace it.
    region.identifier = identifiers.Fresh();
    if (!first || !ReadSettings(value, place, reader, region)) {
        return false;
    }
    if (const auto style = JsonReader::Optional(value, "style")) {
        const auto name = reader.String(*style, MemberPlace(place, "style"), scorelimits::kName);
        // If the string read failed, the iterator is left at the end, and the check below returns
        // false with no second message.
        const auto* named = name ? std::find_if(std::begin(kStyles), std::end(kStyles),
                                                [&](const NamedStyle& s) { return *name == s.name; })
                                 : std::end(kStyles);
        if (named == std::end(kStyles)) {
            return name &&
                   reader.Fail(MemberPlace(place, "style"), "unknown style \"" + std::string(*name) + "\"");
        }
        region.digitZero = named->zero;
        region.base = named->base;
        // Only the style bits are replaced. For example, flags 0x01 from the settings with
        // "repeated letters" give 0x21.
        region.flags = static_cast<std::uint8_t>((region.flags & ~kStyleBits) | named->flags);
    }
    if (!ReadAffix(value, place, "prefix", reader, region.prefix) ||
        !ReadAffix(value, place, "suffix", reader, region.suffix)) {
        return false;
    }
    // The measures and "first" overwrite anything the settings gave for these fields. For example,
    // "3-5" with first 1 gives firstMeasure 3, endMeasure 6 and numberOffset 0.
    region.firstMeasure = static_cast<utwobyte>(span->first);
    region.endMeasure = static_cast<utwobyte>(span->last + 1);
    region.numberOffset = static_cast<twobyte>(*first - 1);
    // Called with the identifier the region ends up with, and only once every check has passed.
    identifiers.Take(region.identifier);
    RecordKey key{static_cast<std::uint32_t>(*number), 0, 0};
    const auto* first8 = reinterpret_cast<const std::uint8_t*>(&region);
    records.Save(EDTMeasNumberRegion2012_TAG, key, RecordBytes(first8, first8 + sizeof region));
    return true;
}

bool ReadBookmark(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& seen,
                  std::set<std::int64_t>& texts, RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place, {"bookmark", "name", "text", "settings"})) {
        return false;
    }
    const auto number = UniqueNumber(value, place, "bookmark", 0xFFFE, reader, seen);
    // The texts set spans the whole array, so no two bookmarks can share a raw text.
    const auto textNumber =
        number ? UniqueNumber(value, place, "text", kLastText, reader, texts) : std::nullopt;
    const auto nameMember = textNumber ? reader.Required(value, place, "name") : std::nullopt;
    const auto name = nameMember ? reader.String(*nameMember, MemberPlace(place, "name"), scorelimits::kName)
                                 : std::nullopt;
    const auto units = name ? platform::text::fromUtf8(*name) : std::nullopt;
    // Only a 0 unit is rejected here. The length is bounded by the String call's limit.
    if (!units || units->find(u'\0') != std::u16string::npos) {
        return name && reader.Fail(MemberPlace(place, "name"), "expected a text without a 0");
    }
    RecordKey textKey{static_cast<std::uint32_t>(*textNumber), 0, 0};
    // The raw text must also be absent from the records already in the document, not just from
    // this array.
    if (records.Find(kBookmarkNameTag, textKey)) {
        return reader.Fail(MemberPlace(place, "text"),
                           "raw text " + std::to_string(*textNumber) + " exists already");
    }
    EDTBookmark2012 bookmark{};
    if (!ReadSettings(value, place, reader, bookmark)) {
        return false;
    }
    // The "text" member overwrites any text number the settings gave.
    bookmark.textNumber = static_cast<twobyte>(*textNumber);
    RecordKey key{static_cast<std::uint32_t>(*number), 0, 0};
    const auto* first = reinterpret_cast<const std::uint8_t*>(&bookmark);
    records.Save(EDTBookmark2012_TAG, key, RecordBytes(first, first + sizeof bookmark));
    // Both records are saved only after every check has passed, so a failing bookmark saves
    // neither.
    records.Save(kBookmarkNameTag, textKey, RawTextBytes(*units));
    return true;
}

}  // namespace

bool ReadNumbering(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, kSection, scorelimits::kListed)) {
        return false;
    }
    std::set<std::int64_t> seen;
    // Built from the records read so far, and shared by all of this array's regions.
    RegionIdentifiers identifiers(content.records);
    // Stops at the first element that fails. Regions saved before it remain in the records.
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadRegion(value[index], ElementPlace(kSection, index), reader, seen, identifiers,
                        content.records)) {
            return false;
        }
    }
    return true;
}

bool ReadBookmarks(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, kBookmarks, scorelimits::kListed)) {
        return false;
    }
    std::set<std::int64_t> seen;
    std::set<std::int64_t> texts;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadBookmark(value[index], ElementPlace(kBookmarks, index), reader, seen, texts,
                          content.records)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
