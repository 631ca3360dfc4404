/*
 * Reads the JSON array of a score file's records into a record store, checking each record's tag,
 * id and bytes before it is stored and stopping at the first failure, which the JsonReader is told
 * of. One RecordsReader serves one array: ReadRecords walks its elements, ReadRecord checks a
 * line's members and tag and reads its "id" or its list of compact "ids", and ReadOne stores,
 * deletes or reuses bytes for each key. In change mode a line is applied over what the store
 * already holds and may delete records; otherwise a key already in the store counts as a repeat.
 * After a version-1 read, clef definitions read as records of their own are moved into the packed
 * clef table.
 */
#include "ScoreRecordsReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FXRecords.h"
#include "FileTags.h"
#include "Formatting.h"
#include "Measures.h"
#include "NumberSet.h"
#include "PackedRecords.h"
#include "RawTexts.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "ScoreShorthandsReader.h"
#include "StructJson.h"
#include "platform/HexText.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// Upper bound for the 16-bit words of an id; an Entry-form number may instead reach UINT32_MAX.
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;
// Instance 0xFFFF asks the store to append; a stored record never has it.
constexpr std::int64_t kMaxInci = 0xFFFE;

// Its state lasts one array: the line-bytes cache is emptied for each line, while the keys listed
// per tag and the last struct looked up carry from line to line.
class RecordsReader {
public:
    // Changes are read over the store's records; otherwise the store starts empty and holds each once.
    RecordsReader(JsonReader& json, bool changes) : m_json(json), m_changes(changes) {}

    // The first element that fails stops the read; records saved from earlier elements stay in the
    // store.
    bool ReadRecords(JsonValue value, RecordStore& records) {
        if (!m_json.IsArray(value, "records", scorelimits::kRecords)) {
            return false;
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            if (!ReadRecord(value[index], ElementPlace("records", index), records)) {
                return false;
            }
        }
        return true;
    }

private:
    // Reads the long-form id object. The number may reach UINT32_MAX for the Entry form and 65535
    // otherwise, the second number 65535, and inci 0xFFFE. Each member the form has is required,
    // so an object that leaves out inci is refused here even though the compact form allows it.
    std::optional<RecordKey> ReadId(JsonValue value, const JsonPlace& place, IdForm form) {
        const IdFormTraits traits = TraitsOf(form);
        const char* numberName = IdNumberName(form);
        if (!m_json.IsObject(value, place)) {
            return std::nullopt;
        }
        // Every name is checked before any value is read, so a misspelt member is reported as
        // unknown rather than as a missing required one.
        for (const JsonMember member : value.Members()) {
            const bool known = member.name == numberName ||
                               (traits.hasSecondNumber && member.name == kIdSecondName) ||
                               (traits.hasInci && member.name == kIdInciName);
            if (!known) {
                m_json.Fail(place, "unknown member " + Quoted(member.name) + " for this tag's id");
                return std::nullopt;
            }
        }
        RecordKey key;
        const auto number = m_json.Required(value, place, numberName);
        const auto numberValue =
            number ? m_json.Integer(*number, MemberPlace(place, numberName), 0,
                                    form == IdForm::Entry ? std::int64_t{UINT32_MAX} : kMaxUtwobyte)
                   : std::nullopt;
        if (!numberValue) {
            return std::nullopt;
        }
        key.number = static_cast<std::uint32_t>(*numberValue);
        if (traits.hasSecondNumber) {
            const auto second = m_json.Required(value, place, kIdSecondName);
            const auto secondValue =
                second ? m_json.Integer(*second, MemberPlace(place, kIdSecondName), 0, kMaxUtwobyte)
                       : std::nullopt;
            if (!secondValue) {
                return std::nullopt;
            }
            key.second = static_cast<std::uint16_t>(*secondValue);
        }
        if (traits.hasInci) {
            const auto inci = m_json.Required(value, place, kIdInciName);
            const auto inciValue =
                inci ? m_json.Integer(*inci, MemberPlace(place, kIdInciName), 0, kMaxInci) : std::nullopt;
            if (!inciValue) {
                return std::nullopt;
            }
            key.inci = static_cast<std::uint16_t>(*inciValue);
        }
        return key;
    }

    // Two digits make each byte, high digit first: "1f" gives 1 * 16 + 15 = 31. The text limit is
    // twice the byte limit, so at most kRecordBytes bytes come out.
    std::optional<RecordBytes> ReadHex(JsonValue value, const JsonPlace& place) {
        const auto text = m_json.String(value, place, scorelimits::kRecordBytes * 2);
        if (!text) {
            return std::nullopt;
        }
        if (text->size() % 2 != 0) {
            m_json.Fail(place, "has an odd number of hex digits");
            return std::nullopt;
        }
        RecordBytes bytes(text->size() / 2);
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            const auto high = platform::hex_text::digitValue((*text)[2 * index]);
            const auto low = platform::hex_text::digitValue((*text)[2 * index + 1]);
            if (!high || !low) {
                m_json.Fail(place, "expected hex digits, found " + Quoted(text->substr(2 * index, 2)));
                return std::nullopt;
            }
            bytes[index] = static_cast<std::uint8_t>(*high * 16 + *low);
        }
        return bytes;
    }

    // The UTF-8 string is converted to 16-bit units and then to record bytes by RawTextBytes; an
    // invalid sequence or a 0 unit is refused first.
    std::optional<RecordBytes> ReadText(JsonValue value, const JsonPlace& place) {
        const auto text = m_json.String(value, place, scorelimits::kTextBytes);
        if (!text) {
            return std::nullopt;
        }
        const auto units = platform::text::fromUtf8(*text);
        if (!units) {
            m_json.Fail(place, "is not well-formed UTF-8");
            return std::nullopt;
        }
        if (std::find(units->begin(), units->end(), u'\0') != units->end()) {
            m_json.Fail(place, "holds a 0 character, which would end the text");
            return std::nullopt;
        }
        return RawTextBytes(*units);
    }

    // The bytes of a record from the one member that holds them: "hex", "struct" with "fields", or
    // "text" for a raw text.
    std::optional<RecordBytes> ReadBytes(EXTAG tag, IdForm form, const RecordBytes* stored, JsonValue record,
                                         const JsonPlace& place) {
        // hasFields is set by either struct member alone, so a record with only "struct" or only
        // "fields" still goes to ReadFields, which then requires both.
        const bool hasHex = record.Contains("hex");
        const bool hasFields = record.Contains("fields") || record.Contains("struct");
        if (const auto text = JsonReader::Optional(record, "text")) {
            if (form != IdForm::RawText) {
                m_json.Fail(MemberPlace(place, "text"), "only raw texts ('tx..' tags) are written as text");
                return std::nullopt;
            }
            if (hasHex || hasFields) {
                m_json.Fail(place, "expected either \"text\" or \"hex\"");
                return std::nullopt;
            }
            return ReadText(*text, MemberPlace(place, "text"));
        }
        // Equal flags mean both ways are present or neither is, and either case is refused.
        if (hasHex == hasFields) {
            m_json.Fail(place, "expected either \"hex\" or \"struct\" with \"fields\"");
            return std::nullopt;
        }
        return hasHex ? ReadHex(*JsonReader::Optional(record, "hex"), MemberPlace(place, "hex"))
                      : ReadFields(tag, stored, record, place);
    }

    // A version-1 record fills a zeroed buffer of the layout's size. A change starts from the
    // stored bytes only when they have the layout's size, else from zeros, and sets just the
    // fields listed.
    std::optional<RecordBytes> ReadFields(EXTAG tag, const RecordBytes* stored, JsonValue record,
                                          const JsonPlace& place) {
        const auto structName = m_json.Required(record, place, "struct");
        const auto fields = structName ? m_json.Required(record, place, "fields") : std::nullopt;
        // The struct name is read only once both members are known to be there.
        const auto name = fields
                              ? m_json.String(*structName, MemberPlace(place, "struct"), scorelimits::kName)
                              : std::nullopt;
        if (!name) {
            return std::nullopt;
        }
        const StructLayout* layout = LayoutOfStruct(tag, *name);
        if (!layout) {
            m_json.Fail(MemberPlace(place, "struct"), Quoted(*name) + " is not a struct of " + TagText(tag));
            return std::nullopt;
        }
        if (!m_changes) {
            RecordBytes bytes(layout->size);
            if (!StructFromJson(*layout, *fields, MemberPlace(place, "fields"), m_json, bytes)) {
                return std::nullopt;
            }
            return bytes;
        }
        RecordBytes bytes = stored && stored->size() == layout->size ? *stored : RecordBytes(layout->size);
        if (!StructChangesFromJson(*layout, *fields, MemberPlace(place, "fields"), m_json, bytes)) {
            return std::nullopt;
        }
        return bytes;
    }

    // The layout of a struct named in a record of the tag: the one found last when a line names the same.
    const StructLayout* LayoutOfStruct(EXTAG tag, std::string_view name) {
        // A null layout is cached too, so the next record naming the same unknown struct fails
        // without a second lookup.
        if (!m_structNamed || m_structNamed->tag != tag || m_structNamed->name != name) {
            m_structNamed = {tag, std::string(name), LayoutNamed(tag, name)};
        }
        return m_structNamed->layout;
    }

    bool ReadRecord(JsonValue record, const JsonPlace& place, RecordStore& records) {
        // The cache only applies within one line, so it is emptied first, before any check can
        // fail.
        m_lineBytes.clear();
        if (!m_json.IsObject(record, place)) {
            return false;
        }
        // Only change files may carry "ids" or "deleted"; a version-1 record with either fails
        // here.
        const bool known =
            m_changes ? m_json.OnlyMembers(record, place,
                                           {"tag", "id", "ids", "struct", "fields", "hex", "text", "deleted"})
                      : m_json.OnlyMembers(record, place, {"tag", "id", "struct", "fields", "hex", "text"});
        if (!known) {
            return false;
        }
        const auto tag = ReadTag(record, place);
        if (!tag) {
            return false;
        }
        const IdForm form = IdFormOf(*tag);
        const auto deleted = m_changes ? JsonReader::Optional(record, "deleted") : std::nullopt;
        const auto ids = JsonReader::Optional(record, "ids");
        if (!ids) {
            const auto id = m_json.Required(record, place, "id");
            const auto key = id ? ReadId(*id, MemberPlace(place, "id"), form) : std::nullopt;
            // A single "id" is read in the long object form; "ids" holds compact ids instead.
            return key && ReadOne(*tag, *key, record, deleted, place, place, records);
        }
        const JsonPlace idsPlace = MemberPlace(place, "ids");
        if (record.Contains("id")) {
            return m_json.Fail(place, "expected either \"id\" or \"ids\"");
        }
        if (!m_json.IsArray(*ids, idsPlace, scorelimits::kRecords)) {
            return false;
        }
        // An empty list is refused so that every line changes at least one record.
        if (ids->Size() == 0) {
            return m_json.Fail(idsPlace, "lists no id");
        }
        for (std::size_t index = 0; index < ids->Size(); ++index) {
            const JsonPlace idPlace = ElementPlace(idsPlace, index);
            // Ids are read and applied one at a time; a bad id or a repeat stops the line with the
            // ids before it already stored.
            const auto key = ReadCompactId((*ids)[index], idPlace, form, m_json);
            if (!key || !ReadOne(*tag, *key, record, deleted, place, idPlace, records)) {
                return false;
            }
        }
        return true;
    }

    std::optional<EXTAG> ReadTag(JsonValue record, const JsonPlace& place) {
        const auto tagText = m_json.Required(record, place, "tag");
        const auto text =
            tagText ? m_json.String(*tagText, MemberPlace(place, "tag"), scorelimits::kName) : std::nullopt;
        if (!text) {
            return std::nullopt;
        }
        const auto tag = TagFromFileText(*text);
        if (!tag) {
            m_json.Fail(MemberPlace(place, "tag"),
                        Quoted(*text) + " is not four characters (write other bytes as \\xNN)");
            return std::nullopt;
        }
        // Version-1 files were written when clef definitions were records of their own.
        const PackedLink* link = PackedLinkOf(*tag);
        // A tag whose records are packed inside a host record cannot stand alone. The one
        // exception is EDTClefDef2012_TAG in a version-1 read, which ReadScoreRecords moves into
        // its host table afterwards.
        if (link && (m_changes || *tag != EDTClefDef2012_TAG)) {
            m_json.Fail(MemberPlace(place, "tag"),
                        TagText(*tag) + " records are kept inside " + TagText(link->host) + " records");
            return std::nullopt;
        }
        return tag;
    }

    // The record at key, from the members of record (deleted is its "deleted" member); place names the
    // record, idPlace its id.
    bool ReadOne(EXTAG tag, const RecordKey& key, JsonValue record, std::optional<JsonValue> deleted,
                 const JsonPlace& place, const JsonPlace& idPlace, RecordStore& records) {
        const IdForm form = IdFormOf(tag);
        // An instance is at most 0xFFFE, so a key's ordinal is never the one number a NumberSet leaves out.
        const bool twice =
            m_changes ? !m_listed[tag].Insert(key.Ordinal()) : records.Find(tag, key) != nullptr;
        if (twice) {
            return m_json.Fail(idPlace, TagText(tag) + " " + KeyText(form, key) + " appears twice");
        }
        // In a version-1 read this is always null, since the repeat check above refused any key
        // the store held.
        const RecordBytes* stored = records.Find(tag, key);
        if (deleted) {
            return Delete(*deleted, tag, key, stored, record, place, records);
        }
        // The change read over the same bytes (or over none) as an earlier record of the line gives the
        // same bytes, read once.
        const auto same =
            std::find_if(m_lineBytes.begin(), m_lineBytes.end(), [stored](const LineBytes& line) {
                // Matches only when both are over a stored record with equal bytes or both are
                // over none.
                return line.overStored == (stored != nullptr) && (!stored || line.stored == *stored);
            });
        if (same != m_lineBytes.end()) {
            RecordKey at = key;
            records.Save(tag, at, same->bytes);
            return true;
        }
        auto bytes = ReadBytes(tag, form, stored, record, place);
        // A measure spec's bytes must also hold a time that TimeFits accepts.
        if (!bytes || (tag == EDTMeasureSpec2005_TAG && !TimeFits(MeasureTime(*bytes), place, m_json))) {
            return false;
        }
        // The few kinds of bytes a line is read over are kept, the oldest making room for a new one.
        if (m_lineBytes.size() == kLineBytesKept) {
            m_lineBytes.erase(m_lineBytes.begin());
        }
        // The bytes read over are kept as a copy, since the record at this key is saved over next.
        m_lineBytes.push_back({.overStored = stored != nullptr,
                               .stored = stored ? *stored : RecordBytes(),
                               .bytes = SharedRecordBytes(std::move(*bytes))});
        RecordKey at = key;
        // Later ids of this line over the same stored bytes save this same SharedRecordBytes
        // instead of reading the change again.
        records.Save(tag, at, m_lineBytes.back().bytes);
        return true;
    }

    bool Delete(JsonValue deleted, EXTAG tag, const RecordKey& key, const RecordBytes* stored,
                JsonValue record, const JsonPlace& place, RecordStore& records) {
        const JsonPlace deletedPlace = MemberPlace(place, "deleted");
        // Only the literal true is accepted; false or any other value is an error, not a no-op.
        if (!deleted.IsTrue()) {
            return m_json.Fail(deletedPlace, "expected true");
        }
        // A deleting line has exactly three members: tag, id or ids, and deleted.
        if (record.Size() != 3) {
            return m_json.Fail(place, "a deleted record has no \"struct\", \"fields\", \"hex\" or \"text\"");
        }
        // Deleting a key the store does not hold fails; a second deletion of one key in the array
        // is refused earlier as a repeat.
        if (!stored) {
            return m_json.Fail(deletedPlace, TagText(tag) + " " + KeyText(IdFormOf(tag), key) +
                                                 " is not in the document to delete");
        }
        records.Erase(tag, key);
        return true;
    }

    // Bytes a change of the record line being read gave, and the bytes it was read over (when overStored).
    struct LineBytes {
        bool overStored = false;
        RecordBytes stored;
        SharedRecordBytes bytes;  // held by each record of the line read over the same
    };
    // With six ids over five different stored records, the first record's bytes are dropped when
    // the fifth kind arrives, so a sixth id over the first's bytes reads its change again.
    static constexpr std::size_t kLineBytesKept = 4;
    // The struct a record named last, by tag and name, with its layout (null: none of that name).
    struct StructNamed {
        EXTAG tag;
        std::string name;
        const StructLayout* layout;
    };

    JsonReader& m_json;
    bool m_changes;
    std::vector<LineBytes> m_lineBytes;  // the last few a line gave, the latest last
    std::optional<StructNamed> m_structNamed;
    // Kept for the whole array, not per line, so repeats across lines are found.
    std::unordered_map<EXTAG, NumberSet> m_listed;  // the keys listed so far, by tag
};

}  // namespace

// Words come from the form: the number, then a second when the form has one, then an inci when it
// has one; only the inci may be left out. For a form with both, words is 3 and fewest is 2, so [7,
// 1] and [7, 1, 2] are read, while 7 or [7] are refused. A bare number is accepted only when
// fewest is 1.
std::optional<RecordKey> ReadCompactId(JsonValue value, const JsonPlace& place, IdForm form,
                                       JsonReader& json) {
    const IdFormTraits traits = TraitsOf(form);
    const std::size_t words = 1 + (traits.hasSecondNumber ? 1 : 0) + (traits.hasInci ? 1 : 0);
    const std::size_t fewest = words - (traits.hasInci ? 1 : 0);
    const bool alone = !value.IsArray();
    // For words 2 and fewest 1 (number and inci), 7, [7] and [7, 3] pass; [] and [7, 3, 1] fail.
    if (alone ? fewest != 1 : value.Size() < fewest || value.Size() > words) {
        json.Fail(place, words == 1 ? std::string("expected a number")
                         : fewest == 1
                             ? "expected a number or an array of " + std::to_string(words) + " numbers"
                             : "expected an array of " + std::to_string(fewest) + " or " +
                                   std::to_string(words) + " numbers");
        return std::nullopt;
    }
    // Reads either the bare value or the element at index, with the element's place for errors.
    const auto word = [&](std::size_t index, std::int64_t max) -> std::optional<std::int64_t> {
        return alone ? json.Integer(value, place, 0, max)
                     : json.Integer(value[index], ElementPlace(place, index), 0, max);
    };
    RecordKey key;
    const auto number = word(0, form == IdForm::Entry ? std::int64_t{UINT32_MAX} : kMaxUtwobyte);
    if (!number) {
        return std::nullopt;
    }
    key.number = static_cast<std::uint32_t>(*number);
    std::size_t next = 1;
    if (traits.hasSecondNumber) {
        const auto second = word(next++, kMaxUtwobyte);
        if (!second) {
            return std::nullopt;
        }
        key.second = static_cast<std::uint16_t>(*second);
    }
    // The inci is read only when the array carries one more word; otherwise it keeps RecordKey's
    // default.
    if (!alone && next < value.Size()) {
        const auto inci = word(next, kMaxInci);
        if (!inci) {
            return std::nullopt;
        }
        key.inci = static_cast<std::uint16_t>(*inci);
    }
    return key;
}

// A version-1 read: every record must be new, and packing into the clef table happens only after
// the whole array has read.
bool ReadScoreRecords(JsonValue value, JsonReader& reader, RecordStore& records) {
    if (!RecordsReader(reader, false).ReadRecords(value, records)) {
        return false;
    }
    // The clef definitions read as records of their own go into the clef table, in the order of their
    // numbers.
    const PackedLink& table = *PackedLinkOf(EDTClefDef2012_TAG);
    std::vector<std::pair<std::uint32_t, RecordBytes>> definitions;
    // The walk with After starts past the key it is given, so a record at the default key is found
    // with Find first.
    const RecordBytes* first = records.Find(table.tag, {});
    for (auto found = first ? std::optional<FoundRecord>({RecordKey{}, first}) : records.After(table.tag, {});
         found; found = records.After(table.tag, found->key)) {
        // Numbers and bytes are copied out before anything is erased, so the store is not changed
        // while After walks it.
        definitions.emplace_back(found->key.number, *found->bytes);
    }
    for (const auto& [number, bytes] : definitions) {
        records.Erase(table.tag, {.number = number});
        // Each definition is erased as a record of its own before being packed; a number the table
        // cannot hold fails the read and names that number.
        if (!SavePacked(records, table, number, bytes)) {
            return reader.Fail("records", TagText(table.tag) + " " + std::to_string(number) +
                                              " lies beyond what the clef table can hold");
        }
    }
    return true;
}

// A version-2 read applies each line over the store as read so far; there is no clef-table step,
// since a change file may not name packed tags at all.
bool ReadRecordChanges(JsonValue value, JsonReader& reader, RecordStore& records) {
    return RecordsReader(reader, true).ReadRecords(value, records);
}

}  // namespace fxengine
