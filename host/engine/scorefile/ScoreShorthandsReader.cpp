/*
 * Reads the base and the shorthand members of a version-2 score file from JSON, checking each
 * value against the document content built so far and applying it only once it passes. ReadBase
 * comes first, since it replaces the whole content with a base of the given size; times, keys and
 * staves then check their measure and staff numbers against that base's records. Time and key
 * lists are read whole through ReadAscending and applied in one step only when every element
 * passed, while staves are applied one by one as they are read. Staff abbreviations are checked
 * during ReadStaves but made later by ReadStaffAbbreviations over the same array. Failures are
 * reported through the JsonReader with the place of the element or member at fault.
 */
#include "ScoreShorthandsReader.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "ClefDefinitions.h"
#include "FXRecords.h"
#include "ScoreBase.h"
#include "ScoreFormat.h"
#include "ScoreNamePositions.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

// Bounds for the integer members: signed word values, unsigned word values, and clef numbers that
// fit in a byte.
constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;
constexpr std::int64_t kMaxClef = UINT8_MAX;

// An array of objects whose "measure" members ascend; each object read by readOne.
template <class Item, class ReadOne>
bool ReadAscending(JsonValue value, const char* name, JsonReader& reader, std::vector<Item>& items,
                   ReadOne readOne) {
    // The array may hold at most scorelimits::kListed elements. The first element that fails to
    // read, or whose measure is not strictly greater than the previous one's, ends the read with
    // false, so a measure 3 after a measure 3 is refused.
    if (!reader.IsArray(value, name, scorelimits::kListed)) {
        return false;
    }
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace place = ElementPlace(name, index);
        const auto item = readOne(value[index], place);
        if (!item) {
            return false;
        }
        if (!items.empty() && item->measure <= items.back().measure) {
            return reader.Fail(MemberPlace(place, "measure"),
                               "expected a measure after " + std::to_string(items.back().measure));
        }
        // Items are only collected here; when the result is false, the callers apply none of them.
        items.push_back(*item);
    }
    return true;
}

// True when the content holds a measure spec record for that number, that is, when the base made
// that measure.
bool MeasureExists(const DocumentContent& content, twobyte measure) {
    return content.records.Find(EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)});
}

// A clef is given either by a name that ClefIndexNamed knows or by its number from 0 to 255. A
// string that names no clef fails, with the text quoted.
std::optional<std::uint8_t> ReadClef(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    if (value.IsString()) {
        const auto index = ClefIndexNamed(value.Text());
        if (!index) {
            reader.Fail(place, "unknown clef " + Quoted(value.Text()));
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(*index);
    }
    const auto number = reader.Integer(value, place, 0, kMaxClef);
    return number ? std::optional(static_cast<std::uint8_t>(*number)) : std::nullopt;
}

// The staff's number, which must exist.
std::optional<twobyte> ReadStaffNumber(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                       const DocumentContent& content) {
    // The staff member is required and must be from 1 to 32767. A number in range still fails when
    // the content has no staff spec record for it.
    const auto staff = reader.Required(value, place, "staff");
    const auto number =
        staff ? reader.Integer(*staff, MemberPlace(place, "staff"), 1, kMaxTwobyte) : std::nullopt;
    if (!number) {
        return std::nullopt;
    }
    if (!content.records.Find(EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(*number)})) {
        reader.Fail(MemberPlace(place, "staff"), "staff " + std::to_string(*number) + " does not exist");
        return std::nullopt;
    }
    return static_cast<twobyte>(*number);
}

std::optional<StaffShorthand> ReadStaff(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                        const DocumentContent& content) {
    // A non-object element fails, and so does any member outside the six listed.
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place,
                                                              {"staff", "name", "abbreviation", "clef",
                                                               "namePosition", "abbreviationPosition"})) {
        return std::nullopt;
    }
    const auto number = ReadStaffNumber(value, place, reader, content);
    if (!number) {
        return std::nullopt;
    }
    StaffShorthand shorthand{.staff = *number};
    if (const auto name = JsonReader::Optional(value, "name")) {
        shorthand.name = ReadName(*name, MemberPlace(place, "name"), reader);
        if (!shorthand.name) {
            return std::nullopt;
        }
    }
    // Checked now, made after the groups' names.
    if (const auto abbreviation = JsonReader::Optional(value, "abbreviation");
        abbreviation && !ReadName(*abbreviation, MemberPlace(place, "abbreviation"), reader)) {
        return std::nullopt;
    }
    if (const auto clef = JsonReader::Optional(value, "clef")) {
        shorthand.clef = ReadClef(*clef, MemberPlace(place, "clef"), reader);
        if (!shorthand.clef) {
            return std::nullopt;
        }
    }
    // Both positions are read the same way into their own fields of the shorthand. A member that
    // is present but unreadable fails the staff, and an absent one leaves its field empty.
    for (const auto& [member, position] :
         {std::pair{"namePosition", &shorthand.namePosition},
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

}  // namespace

// The byte limit applies to the UTF-8 text before conversion. A text that does not convert, or
// whose UTF-16 form holds a 0 unit, fails with a message naming what the text is.
std::optional<std::u16string> ReadName(JsonValue value, const JsonPlace& place, JsonReader& reader,
                                       std::size_t maxBytes, const char* what) {
    const auto text = reader.String(value, place, maxBytes);
    if (!text) {
        return std::nullopt;
    }
    auto units = platform::text::fromUtf8(*text);
    if (!units || units->find(u'\0') != std::u16string::npos) {
        reader.Fail(place, std::string("is not a ") + what + " (well-formed UTF-8 without 0 characters)");
        return std::nullopt;
    }
    return units;
}

std::optional<KeyChange> ReadKey(JsonValue value, const JsonPlace& place, JsonReader& reader) {
    if (!reader.IsObject(value, place) || !reader.OnlyMembers(value, place, {"measure", "sharps", "minor"})) {
        return std::nullopt;
    }
    // Presence is checked before values, and each step runs only when the previous one succeeded,
    // so only the first missing or invalid member is reported.
    const auto measure = reader.Required(value, place, "measure");
    const auto sharps = measure ? reader.Required(value, place, "sharps") : std::nullopt;
    const auto minor = sharps ? reader.Required(value, place, "minor") : std::nullopt;
    if (!minor) {
        return std::nullopt;
    }
    const auto measureValue = reader.Integer(*measure, MemberPlace(place, "measure"), 1, kMaxTwobyte);
    const auto sharpsValue =
        measureValue ? reader.Integer(*sharps, MemberPlace(place, "sharps"), -7, 7) : std::nullopt;
    const auto minorValue = sharpsValue ? reader.Boolean(*minor, MemberPlace(place, "minor")) : std::nullopt;
    if (!minorValue) {
        return std::nullopt;
    }
    // The key word holds the sharps as a two's-complement low byte and minor as 0x100. For
    // example, -3 sharps in minor gives 0xFD | 0x100 = 0x1FD, and 2 sharps in major gives 0x002.
    // KeyToJson in the writer decodes this same layout.
    const int key = (*minorValue ? 0x100 : 0) | (static_cast<int>(*sharpsValue) & 0xFF);
    return KeyChange{.measure = static_cast<twobyte>(*measureValue), .key = static_cast<twobyte>(key)};
}

bool ReadBase(JsonValue value, JsonReader& reader, DocumentContent& content) {
    // Both members are integers from 0 to 32767, read by IntegerMembers into values in the order
    // of kNames.
    static constexpr const char* kNames[] = {"staves", "measures"};
    static constexpr std::int64_t kRanges[][2] = {{0, kMaxTwobyte}, {0, kMaxTwobyte}};
    std::int64_t values[2];
    if (!reader.IntegerMembers(value, "base", kNames, kRanges, values)) {
        return false;
    }
    // The product is taken in 64 bits, so even 32767 by 32767 cannot overflow before the
    // comparison with kMaxBaseHolders.
    if (values[0] * values[1] > kMaxBaseHolders) {
        return reader.Fail("base", std::to_string(values[0]) + " staves of " + std::to_string(values[1]) +
                                       " measures are more than a file holds");
    }
    // The whole content is replaced, so the base must be read before any member that checks or
    // changes records.
    content =
        BaseContent({.staves = static_cast<twobyte>(values[0]), .measures = static_cast<twobyte>(values[1])});
    return true;
}

bool TimeFits(const TimeSignature& time, const JsonPlace& place, JsonReader& reader) {
    // When Fits is false, the result is whatever Fail returns, which the callers treat as failure.
    return time.Fits() || reader.Fail(place, TimeText(time) + " make a measure longer than " +
                                                 std::to_string(INT32_MAX) + " EDU");
}

bool ReadTimes(JsonValue value, JsonReader& reader, DocumentContent& content) {
    static constexpr const char* kNames[] = {"measure", "beats", "beatLength"};
    // A measure of no beats, or of beats of no length, has no duration: no time signature makes one.
    static constexpr std::int64_t kRanges[][2] = {{1, kMaxTwobyte}, {1, kMaxUtwobyte}, {1, kMaxUtwobyte}};
    std::vector<TimeChange> changes;
    const bool read =
        ReadAscending(value, "times", reader, changes,
                      [&](JsonValue item, const JsonPlace& place) -> std::optional<TimeChange> {
                          std::int64_t values[3];
                          if (!reader.IntegerMembers(item, place, kNames, kRanges, values)) {
                              return std::nullopt;
                          }
                          const auto measure = static_cast<twobyte>(values[0]);
                          // A measure number in range still fails when the base has no such
                          // measure.
                          if (!MeasureExists(content, measure)) {
                              reader.Fail(MemberPlace(place, "measure"),
                                          "measure " + std::to_string(measure) + " does not exist");
                              return std::nullopt;
                          }
                          const TimeSignature time{.beats = static_cast<utwobyte>(values[1]),
                                                   .beatLength = static_cast<utwobyte>(values[2])};
                          if (!TimeFits(time, place, reader)) {
                              return std::nullopt;
                          }
                          return TimeChange{.measure = measure, .time = time};
                      });
    // The changes are applied together, and only after every element passed, so a failing list
    // leaves the measure records untouched.
    if (read) {
        ApplyTimes(content.records, changes);
    }
    return read;
}

bool ReadKeyChanges(JsonValue value, JsonReader& reader, DocumentContent& content) {
    std::vector<KeyChange> changes;
    // Each element goes through ReadKey, so measures run from 1 to 32767 and sharps from -7 to 7.
    // The content changes only when the entire list was read.
    const bool read =
        ReadAscending(value, "keys", reader, changes,
                      [&](JsonValue item, const JsonPlace& place) { return ReadKey(item, place, reader); });
    if (read) {
        ApplyKeys(content, changes);
    }
    return read;
}

bool ReadStaves(JsonValue value, JsonReader& reader, DocumentContent& content) {
    if (!reader.IsArray(value, "staves", scorelimits::kListed)) {
        return false;
    }
    // The vector is indexed directly by staff number, which ReadStaffNumber keeps within 1 to
    // 32767. It therefore holds 32768 flags, and index 0 is never set.
    std::vector<bool> seen(kMaxTwobyte + 1);
    for (std::size_t index = 0; index < value.Size(); ++index) {
        const JsonPlace place = ElementPlace("staves", index);
        const auto staff = ReadStaff(value[index], place, reader, content);
        if (!staff) {
            return false;
        }
        if (seen[static_cast<std::size_t>(staff->staff)]) {
            return reader.Fail(place, "staff " + std::to_string(staff->staff) + " is listed already");
        }
        seen[static_cast<std::size_t>(staff->staff)] = true;
        // Each staff is applied as soon as it is read, so when a later element fails, the earlier
        // staves are already in the records.
        if (!ApplyStaff(content.records, *staff)) {
            return reader.Fail(place, "no raw text or text block number is left for the name");
        }
    }
    return true;
}

bool ReadStaffAbbreviations(JsonValue value, JsonReader& reader, DocumentContent& content) {
    // Expects the staves array that ReadStaves already accepted: the array and object shape are
    // not checked again here. Places reuse the same staves index.
    for (std::size_t index = 0; index < value.Size(); ++index) {
        JsonValue item = value[index];
        // Elements without an abbreviation are skipped, and texts are made in array order.
        const auto abbreviation = JsonReader::Optional(item, "abbreviation");
        if (!abbreviation) {
            continue;
        }
        const JsonPlace place = ElementPlace("staves", index);
        // The staff number is checked again because this pass reads the element afresh. The text
        // is read only when the staff is valid.
        const auto staff = ReadStaffNumber(item, place, reader, content);
        const auto text =
            staff ? ReadName(*abbreviation, MemberPlace(place, "abbreviation"), reader) : std::nullopt;
        if (!text) {
            return false;
        }
        if (!ApplyStaffAbbreviation(content.records, *staff, *text)) {
            return reader.Fail(place, "no raw text or text block number is left for the abbreviation");
        }
    }
    return true;
}

}  // namespace fxengine
