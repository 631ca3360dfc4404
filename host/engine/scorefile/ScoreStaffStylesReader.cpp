/*
 * Reads the score file's styles and styleAssignments arrays into a document's records. ReadStyle
 * checks each style item into a StyleShorthand, ApplyStyleNames makes its names and positions,
 * optional settings patch the bytes, and the record is saved under the style's number. Each
 * assignment is checked against the staves already in records and appended at the staff's next
 * instance, and then the staff is marked as having assignments. The first failing item stops the
 * read with the reader's message, and records changed by earlier items stay.
 */
#include <cstdint>
#include <utility>

#include "RecordFields.h"
#include "RecordTypes.h"
#include "ScoreFormat.h"
#include "ScoreNamePositions.h"
#include "ScoreShorthandsReader.h"
#include "ScoreStaffStyles.h"
#include "StructJson.h"

namespace fxengine {
namespace {

// At most three UTF-8 bytes stand for each UTF-16 unit.
constexpr std::size_t kStyleNameBytes = 3 * kStyleNameUnits;

// Only validates and gathers. Nothing is saved here, because ApplyStyleNames makes the names and
// positions later.
std::optional<StyleShorthand> ReadStyle(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                        const RecordStore& records) {
    if (!reader.IsObject(value, place) ||
        !reader.OnlyMembers(value, place,
                            {"style", "name", "fullName", "abbreviation", "fullNamePosition",
                             "abbreviationPosition", "settings"})) {
        return std::nullopt;
    }
    const auto style = reader.Required(value, place, "style");
    const auto number =
        style ? reader.Integer(*style, MemberPlace(place, "style"), 1, INT16_MAX) : std::nullopt;
    if (!number) {
        return std::nullopt;
    }
    // A style already in the records is refused, since a whole new record is built for it.
    if (records.Find(EDTStaffStyle2012_TAG, {.number = static_cast<std::uint32_t>(*number)})) {
        reader.Fail(MemberPlace(place, "style"), "style " + std::to_string(*number) + " is defined already");
        return std::nullopt;
    }
    StyleShorthand shorthand{.style = static_cast<twobyte>(*number)};
    if (const auto name = JsonReader::Optional(value, "name")) {
        const JsonPlace namePlace = MemberPlace(place, "name");
        // The byte bound only limits the input. A name of one-byte characters can pass it with up
        // to three times the allowed units, so the unit count is checked next.
        auto units = ReadName(*name, namePlace, reader, kStyleNameBytes);
        if (!units) {
            return std::nullopt;
        }
        if (units->size() > kStyleNameUnits) {
            reader.Fail(namePlace, "is longer than " + std::to_string(kStyleNameUnits) + " UTF-16 units");
            return std::nullopt;
        }
        shorthand.name = std::move(*units);
    }
    // Full and abbreviated names have no length bound here, since they become raw texts rather
    // than part of the record.
    for (const auto& [member, text] :
         {std::pair{"fullName", &shorthand.fullName}, std::pair{"abbreviation", &shorthand.abbreviation}}) {
        if (const auto given = JsonReader::Optional(value, member)) {
            *text = ReadName(*given, MemberPlace(place, member), reader);
            if (!*text) {
                return std::nullopt;
            }
        }
    }
    // Positions are kept as bytes, and ApplyStyleNames saves them under the style's number.
    for (const auto& [member, position] :
         {std::pair{"fullNamePosition", &shorthand.fullNamePosition},
          std::pair{"abbreviationPosition", &shorthand.abbreviationPosition}}) {
        if (const auto given = JsonReader::Optional(value, member)) {
            *position = ReadNamePosition(*given, MemberPlace(place, member), reader);
            if (!*position) {
                return std::nullopt;
            }
        }
    }
    return shorthand;
}

// [measure, position], the position a number or "end".
std::optional<std::pair<twobyte, fourbyte>> ReadPlace(JsonValue item, const JsonPlace& itemPlace,
                                                      const char* member, JsonReader& reader) {
    const auto value = reader.Required(item, itemPlace, member);
    const JsonPlace place = MemberPlace(itemPlace, member);
    // The array is capped at two elements, and the exact size check that follows also refuses a
    // shorter one.
    if (!value || !reader.IsArray(*value, place, 2)) {
        return std::nullopt;
    }
    if (value->Size() != 2) {
        reader.Fail(place, "expected [measure, position]");
        return std::nullopt;
    }
    const auto measure = reader.Integer((*value)[0], ElementPlace(place, 0), INT16_MIN, INT16_MAX);
    if (!measure) {
        return std::nullopt;
    }
    JsonValue position = (*value)[1];
    // The string "end" maps to kMeasureEnd. A number equal to 0x7FFFFFFF passes the range below
    // and reads the same way.
    if (position.IsString()) {
        if (position.Text() == "end") {
            return std::pair{static_cast<twobyte>(*measure), kMeasureEnd};
        }
        reader.Fail(ElementPlace(place, 1), "expected a position in EDU or \"end\"");
        return std::nullopt;
    }
    const auto edu = reader.Integer(position, ElementPlace(place, 1), INT32_MIN, INT32_MAX);
    if (!edu) {
        return std::nullopt;
    }
    return std::pair{static_cast<twobyte>(*measure), static_cast<fourbyte>(*edu)};
}

bool ReadAssignment(JsonValue item, const JsonPlace& place, JsonReader& reader, RecordStore& records) {
    static constexpr const char* kNames[] = {"staff", "style"};
    static constexpr std::int64_t kRanges[][2] = {{1, INT16_MAX}, {1, INT16_MAX}};
    std::int64_t values[2];
    // Staff and style are read into values[0] and values[1], each in 1..INT16_MAX.
    if (!reader.IntegerMembers(item, place, kNames, kRanges, values, {"from", "to"})) {
        return false;
    }
    const auto staff = static_cast<std::uint32_t>(values[0]);
    // This check runs before the places are read, so a missing staff is the message given even
    // when from or to is also wrong.
    if (!records.Find(EDTStaffSpec2012_TAG, {.number = staff})) {
        return reader.Fail(MemberPlace(place, "staff"), "staff " + std::to_string(staff) + " does not exist");
    }
    const auto from = ReadPlace(item, place, "from", reader);
    // to is read only when from succeeded, so a failure gives a single message.
    const auto to = from ? ReadPlace(item, place, "to", reader) : std::nullopt;
    if (!to) {
        return false;
    }
    // AppendedInci gives the instance after the staff's existing assignments, or nothing when none
    // is left.
    const auto inci = AppendedInci(records, EDTStaffStyleAssign_TAG, staff);
    if (!inci) {
        return reader.Fail(place, "staff " + std::to_string(staff) + " has no assignment instance left");
    }
    RecordKey key{.number = staff, .inci = *inci};
    records.Save(EDTStaffStyleAssign_TAG, key,
                 RecordBytesOf(AssignmentRecord(static_cast<twobyte>(values[1]), from->first, from->second,
                                                to->first, to->second)));
    // The staff is marked after the save. The bit is OR-ed in, so an already marked staff stays as
    // it is.
    MarkStaffAssigned(records, staff);
    return true;
}

}  // namespace

// Styles are saved one by one, so a repeated number in a later item is refused as defined already.
bool ReadStyles(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "styles", scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace place = ElementPlace("styles", index);
        const auto style = ReadStyle(value[index], place, reader, content.records);
        if (!style) {
            return false;
        }
        // Names are made before settings are applied, so settings can override any field,
        // including the name blocks and the use mask.
        auto bytes = ApplyStyleNames(content.records, *style);
        if (!bytes) {
            return reader.Fail(place, "no raw text or text block number is left for the names");
        }
        const auto settings = JsonReader::Optional(value[index], "settings");
        if (settings && !StructChangesFromJson(LayoutOf<EDTStaffStyle2012>(), *settings,
                                               MemberPlace(place, "settings"), reader, *bytes)) {
            return false;
        }
        RecordKey key{.number = static_cast<std::uint32_t>(style->style)};
        content.records.Save(EDTStaffStyle2012_TAG, key, std::move(*bytes));
    }
    return true;
}

bool ReadStyleAssignments(JsonValue value, JsonReader& reader, DocumentContent& content) {
    // Each assignment is saved before the next is read, so two items on one staff take consecutive
    // instances.
    if (!reader.IsArray(value, "styleAssignments", scorelimits::kRecords)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        if (!ReadAssignment(value[index], ElementPlace("styleAssignments", index), reader, content.records)) {
            return false;
        }
    }
    return true;
}

}  // namespace fxengine
