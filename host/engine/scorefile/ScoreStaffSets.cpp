/*
 * Reads and writes the staff sets section: up to kSets sets, each kept as instrumentused rows
 * under its own list number, one row per slot holding a staff and a distance. ReadStaffSets reads
 * each set in order, and ReadStaves builds all of a set's rows before saving any of them.
 * WriteStaffSets lists each set not already in base whose rows differ from a fresh row only in
 * staff and distance, then copies those rows into base. ReadStaffSetShown reads the number of the
 * shown set from the window object.
 */
#include "ScoreStaffSets.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "NewDocumentRecords.h"
#include "RecordFields.h"
#include "RecordLayouts.h"
#include "ScoreFormat.h"

namespace fxengine {
namespace {

constexpr const char* kSet = "set";
constexpr const char* kStaves = "staves";
constexpr const char* kStaff = "staff";
constexpr const char* kDistance = "distance";
constexpr std::int64_t kSets = 8;
// Set 1 maps to list 65500, and set 8, the last, to 65507.
constexpr std::uint32_t kFirstSetList = 65500;
// A set has at most one slot per staff.
constexpr std::size_t kMostSlots = 0x7FFF;

std::uint32_t ListOfSet(std::int64_t set) {
    return kFirstSetList + static_cast<std::uint32_t>(set) - 1;
}

// The last row below list + 1 belongs to this list exactly when the list has a row at any
// instance.
bool HasRows(const RecordStore& records, std::uint32_t list) {
    const auto last = records.Before(instrumentused::kTag, {.number = list + 1});
    return last && last->key.number == list;
}

// A new row with only the distance written, so comparing with it shows whether a row holds
// anything more.
RecordBytes Row(twobyte staff, std::int32_t distance) {
    RecordBytes row = NewListRow(staff);
    WriteField<std::int32_t>(row, instrumentused::kDistance, distance);
    return row;
}

// Rows are collected first and saved afterwards, so a failing element leaves no row of the set
// saved. The slot is the element's index in the array.
bool ReadStaves(JsonValue value, const JsonPlace& place, JsonReader& reader, std::uint32_t list,
                RecordStore& records) {
    if (!reader.IsArray(value, place, kMostSlots)) {
        return false;
    }
    if (value.Size() == 0) {
        return reader.Fail(place, "a set without staves is not listed");
    }
    std::set<std::int64_t> staves;
    std::vector<RecordBytes> rows;
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace element = ElementPlace(place, index);
        static constexpr const char* kNames[] = {kStaff, kDistance};
        // Staff numbers run from 1 to INT16_MAX, and a distance may be any int32.
        static constexpr std::int64_t kRanges[][2] = {{1, INT16_MAX}, {INT32_MIN, INT32_MAX}};
        std::int64_t values[2];
        if (!reader.IntegerMembers(value[index], element, kNames, kRanges, values)) {
            return false;
        }
        if (!staves.insert(values[0]).second) {
            return reader.Fail(MemberPlace(element, kStaff),
                               "staff " + std::to_string(values[0]) + " is in the set already");
        }
        rows.push_back(Row(static_cast<twobyte>(values[0]), static_cast<std::int32_t>(values[1])));
    }
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        RecordKey key{.number = list, .inci = static_cast<std::uint16_t>(slot)};
        records.Save(instrumentused::kTag, key, std::move(rows[slot]));
    }
    return true;
}

bool ReadSet(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {kSet, kStaves})) {
        return false;
    }
    const auto setValue = reader.Required(value, place, kSet);
    const auto set = setValue ? reader.Integer(*setValue, MemberPlace(place, kSet), 1, kSets) : std::nullopt;
    const auto staves = set ? reader.Required(value, place, kStaves) : std::nullopt;
    if (!staves) {
        return false;
    }
    const std::uint32_t list = ListOfSet(*set);
    // A set whose list already has rows, such as one given twice, is rejected.
    if (HasRows(records, list)) {
        return reader.Fail(MemberPlace(place, kSet), "set " + std::to_string(*set) + " is given already");
    }
    return ReadStaves(*staves, MemberPlace(place, kStaves), reader, list, records);
}

// The set's staves, when its rows say no more than staff and distance; nothing otherwise.
std::optional<Json> PlainStaves(const RecordStore& records, std::uint32_t list) {
    // A row is accepted only when it has the standard size, a staff of at least 1 not already used
    // in the set, and bytes equal to Row of its own staff and distance.
    Json staves = Json::array();
    std::set<twobyte> seen;
    std::uint16_t inci = 0;
    for (; inci < kMostSlots; ++inci) {
        const RecordBytes* bytes = records.Find(instrumentused::kTag, {.number = list, .inci = inci});
        if (!bytes) {
            break;
        }
        if (bytes->size() != instrumentused::kSize) {
            return std::nullopt;
        }
        const auto staff = ReadField<twobyte>(*bytes, instrumentused::kStaff);
        const auto distance = ReadField<std::int32_t>(*bytes, instrumentused::kDistance);
        if (staff < 1 || !seen.insert(staff).second || *bytes != Row(staff, distance)) {
            return std::nullopt;
        }
        staves.push_back(Json{{kStaff, staff}, {kDistance, distance}});
    }
    // Rows after a missing slot cannot be said.
    const auto last = records.Before(instrumentused::kTag, {.number = list + 1});
    // An empty set or rows past a gap are refused, matching the reader, which rejects empty sets
    // and numbers slots from 0 without gaps.
    if (inci == 0 || (last && last->key.number == list && last->key.inci >= inci)) {
        return std::nullopt;
    }
    return staves;
}

}  // namespace

bool ReadStaffSets(JsonValue value, JsonReader& reader, RecordStore& records) {
    if (!reader.IsArray(value, kStaffSetsSection, static_cast<std::size_t>(kSets))) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadSet(value[index], ElementPlace(kStaffSetsSection, index), reader, records)) {
            return false;
        }
    }
    return true;
}

void WriteStaffSets(const RecordStore& records, RecordStore& base, Json& file) {
    Json sets = Json::array();
    for (std::int64_t set = 1; set <= kSets; ++set) {
        const std::uint32_t list = ListOfSet(set);
        // A set already present in base is not listed again.
        if (HasRows(base, list)) {
            continue;
        }
        const auto staves = PlainStaves(records, list);
        if (!staves) {
            continue;
        }
        sets.push_back(Json{{kSet, set}, {kStaves, *staves}});
        for (std::uint16_t inci = 0; inci < staves->size(); ++inci) {
            RecordKey key{.number = list, .inci = inci};
            // Each of these rows was found by PlainStaves, so the lookup finds a record.
            base.Save(instrumentused::kTag, key, *records.Find(instrumentused::kTag, key));
        }
    }
    if (!sets.empty()) {
        file[kStaffSetsSection] = std::move(sets);
    }
}

// An absent member means 0. A present one must be from 0 to kSets, and any other value fails with
// nothing returned.
std::optional<twobyte> ReadStaffSetShown(JsonValue window, JsonReader& reader) {
    const auto value = JsonReader::Optional(window, kStaffSetShown);
    if (!value) {
        return twobyte{0};
    }
    const auto set = reader.Integer(*value, MemberPlace("window", kStaffSetShown), 0, kSets);
    return set ? std::optional<twobyte>(static_cast<twobyte>(*set)) : std::nullopt;
}

}  // namespace fxengine
