/*
 * Reads and writes staff lists. Each list number keeps its "score" and "parts" staves under
 * separate tags as records of six twobyte staves, one instance per record, and may also have a
 * 0-terminated name record. ReadStaffLists passes each element to ReadList, which rejects a list
 * number given twice or already held. StaffListsToWrite gathers every list number found under the
 * three tags and lists only the lists that StavesOf and the name checks can express exactly. It
 * then copies all records of each listed list into base.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FXRecords.h"
#include "RecordFields.h"
#include "ScoreExpressionMembers.h"
#include "ScoreFormat.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

constexpr const char* kList = "list";
constexpr const char* kScore = "score";
constexpr const char* kParts = "parts";
constexpr const char* kName = "name";
constexpr EXTAG kScoreTag = 'otCs';
constexpr EXTAG kPartsTag = 'otCp';
constexpr EXTAG kNameTag = 'osCL';
// List numbers run from 1 to this value.
constexpr std::int64_t kLastList = 0x7FFF;
// Staves per record; unused slots are 0.
constexpr std::size_t kPerRecord = 6;

struct Array {
    const char* member;
    EXTAG tag;
};
// Both arrays are read and written the same way, each under its own tag.
constexpr Array kArrays[] = {{kScore, kScoreTag}, {kParts, kPartsTag}};

// The staves of a list in records of six, the last filled with 0.
bool ReadArray(JsonValue value, const JsonPlace& place, JsonReader& reader, EXTAG tag, std::uint32_t list,
               RecordStore& records) {
    // Example: eight staves give instance 0 holding staves 1 to 6, and instance 1 holding 7 and 8
    // followed by four zeros. An empty array saves no record.
    if (!reader.IsArray(value, place, scorelimits::kListed)) {
        return false;
    }
    EDTStaffList six{};
    std::uint16_t inci = 0;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace element = ElementPlace(place, index);
        // Negative staff numbers pass; only 0 is refused, because 0 marks the fill.
        const auto staff = reader.Integer(value[index], element, INT16_MIN, INT16_MAX);
        if (!staff) {
            return false;
        }
        if (*staff == 0) {
            return reader.Fail(element, "0 fills a list and names no staff");
        }
        six.staves[index % kPerRecord] = static_cast<twobyte>(*staff);
        // A record is saved when its sixth slot is filled or at the last element, whichever comes
        // first.
        if (index % kPerRecord == kPerRecord - 1 || index + 1 == value.Size()) {
            RecordKey key{.number = list, .inci = inci++};
            records.Save(tag, key, RecordBytesOf(six));
            // Cleared so that the unused tail of the final record is 0.
            six = EDTStaffList{};
        }
    }
    return true;
}

bool ReadList(JsonValue value, const JsonPlace& place, JsonReader& reader, std::set<std::int64_t>& seen,
              RecordStore& records) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kList, kScore, kParts, kName})) {
        return false;
    }
    const auto listValue = reader.Required(value, place, kList);
    const auto list =
        listValue ? reader.Integer(*listValue, MemberPlace(place, kList), 1, kLastList) : std::nullopt;
    if (!list) {
        return false;
    }
    const auto number = static_cast<std::uint32_t>(*list);
    // A list held under any of the three tags counts as given.
    const bool held = records.Find(kScoreTag, {.number = number}) ||
                      records.Find(kPartsTag, {.number = number}) ||
                      records.Find(kNameTag, {.number = number});
    if (!seen.insert(*list).second || held) {
        return reader.Fail(MemberPlace(place, kList),
                           "staff list " + std::to_string(*list) + " is given already");
    }
    for (const Array& array : kArrays) {
        if (const auto staves = JsonReader::Optional(value, array.member);
            staves &&
            !ReadArray(*staves, MemberPlace(place, array.member), reader, array.tag, number, records)) {
            return false;
        }
    }
    if (const auto name = JsonReader::Optional(value, kName)) {
        const JsonPlace namePlace = MemberPlace(place, kName);
        // Limited to scorelimits::kTextBytes and stored with a 0 byte added at the end. This
        // matches the writer, which expects exactly one 0, as the last byte.
        const auto text = reader.String(*name, namePlace, scorelimits::kTextBytes);
        if (!text) {
            return false;
        }
        if (text->find('\0') != std::string_view::npos || !platform::text::fromUtf8(*text)) {
            return reader.Fail(namePlace, "expected UTF-8 text without a 0 character");
        }
        RecordBytes bytes(text->begin(), text->end());
        bytes.push_back(0);
        RecordKey key{.number = number};
        records.Save(kNameTag, key, std::move(bytes));
    }
    return true;
}

// A list's staves as its records of one tag hold them: records of six from instance 0 on, the staves
// first and only the last record filled with 0 after them. Nothing for records that say more.
std::optional<Json> StavesOf(const RecordStore& records, EXTAG tag, std::uint32_t list, bool& any) {
    // Instances are walked from 0 until one is missing. A record with fewer than six staves sets
    // filled, so any later record makes the list unsayable. Example: instance 0 holding 3, 5 and
    // four zeros gives [3, 5]; an instance 1 after it gives nothing.
    Json staves = Json::array();
    bool filled = false;
    std::uint16_t inci = 0;
    for (;; ++inci) {
        const RecordBytes* bytes = records.Find(tag, {.number = list, .inci = inci});
        if (!bytes) {
            break;
        }
        if (bytes->size() != sizeof(EDTStaffList) || filled) {
            return std::nullopt;
        }
        const auto six = ReadRecord<EDTStaffList>(*bytes);
        std::size_t given = 0;
        while (given < kPerRecord && six.staves[given] != 0) {
            staves.push_back(six.staves[given++]);
        }
        // More staves than a file may list stay records.
        if (staves.size() > scorelimits::kListed) {
            return std::nullopt;
        }
        // A nonzero staff after a 0 would be lost on reading, so it is refused.
        for (std::size_t rest = given; rest < kPerRecord; ++rest) {
            if (six.staves[rest] != 0) {
                return std::nullopt;
            }
        }
        filled = given < kPerRecord;
        // An all-zero record is never made by the reader.
        if (given == 0) {
            return std::nullopt;
        }
    }
    // Records after a missing instance cannot be said.
    if (const auto last = records.Before(tag, {.number = list + 1u});
        last && last->key.number == list && last->key.inci >= inci) {
        return std::nullopt;
    }
    // any is shared by both arrays and becomes true once either one has at least one record.
    any = any || inci > 0;
    return staves;
}

}  // namespace

bool ReadStaffLists(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsArray(value, place, scorelimits::kListed)) {
        return false;
    }
    std::set<std::int64_t> seen;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadList(value[index], ElementPlace(place, index), reader, seen, records)) {
            return false;
        }
    }
    return true;
}

Json StaffListsToWrite(const RecordStore& records, RecordStore& base) {
    std::set<std::uint32_t> lists;
    for (const EXTAG tag : {kScoreTag, kPartsTag, kNameTag}) {
        records.ForEachFrom(tag, {}, [&](const RecordKey& key, const RecordBytes&) {
            lists.insert(key.number);
            return true;
        });
    }
    Json listed = Json::array();
    for (const std::uint32_t list : lists) {
        // List numbers outside the reader's range are left to the records section.
        if (list < 1 || list > kLastList) {
            continue;
        }
        Json element = Json::object();
        element[kList] = list;
        bool any = false;
        bool sayable = true;
        for (const Array& array : kArrays) {
            const auto staves = StavesOf(records, array.tag, list, any);
            // Both arrays have to be sayable, even when one of them is empty.
            sayable = sayable && staves.has_value();
            if (staves && !staves->empty()) {
                element[array.member] = *staves;
            }
        }
        // The name, a 0-terminated UTF-8 text at instance 0 and no other instance.
        const RecordBytes* name = records.Find(kNameTag, {.number = list});
        const auto lastName = records.Before(kNameTag, {.number = list + 1u});
        // A name record at any instance but 0 makes the list unsayable.
        sayable = sayable && !(lastName && lastName->key.number == list && lastName->key.inci != 0);
        if (name) {
            const std::string text(name->begin(), name->end());
            // Example: the bytes "Ab" and a 0 pass, but a name with an inner 0 or no final 0
            // fails.
            const bool terminated = !text.empty() && text.find('\0') == text.size() - 1;
            sayable = sayable && terminated &&
                      platform::text::fromUtf8(std::string_view(text).substr(0, text.size() - 1)).has_value();
            if (sayable) {
                element[kName] = text.substr(0, text.size() - 1);
            }
        }
        // A list has to yield at least one member besides its number, either staves or a name.
        sayable = sayable && (any || name);
        if (!sayable) {
            continue;
        }
        for (const EXTAG tag : {kScoreTag, kPartsTag, kNameTag}) {
            // Every record of the list under the three tags is copied. ForEachFrom starts at the
            // list and stops once a key belongs to a later list.
            records.ForEachFrom(tag, {.number = list}, [&](const RecordKey& key, const RecordBytes& bytes) {
                if (key.number != list) {
                    return false;
                }
                RecordKey same = key;
                base.Save(tag, same, bytes);
                return true;
            });
        }
        listed.push_back(std::move(element));
    }
    return listed;
}

}  // namespace fxengine
