/*
 * Reads a score file's JSON into a Score. Read checks that the file is an object with only known
 * members and a matching format and version, then requires name, records and frames and reads the
 * optional selection, window, fonts, keys and staffTimes. The sections are read in a fixed order
 * joined by &&, so the first one that fails stops the read and no Score is returned. Every helper
 * reports failures through the one JsonReader the Reader holds.
 */
#include "ScoreReader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "MeasureFacts.h"
#include "ScoreFramesReader.h"
#include "ScoreRecordsReader.h"

namespace fxengine {
namespace {

// Upper bounds for the ranges given to the JSON reader, so each value read fits the twobyte or
// utwobyte it is then cast to.
constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;

class Reader {
public:
    explicit Reader(JsonReader& json) : m_json(json) {}

    std::optional<Score> Read(const Json& file) {
        // Unknown members are refused before the marker is checked, so a file with an extra member
        // fails on that member even when its format is right.
        if (!m_json.IsObject(file, "") ||
            !m_json.OnlyMembers(file, "",
                                {"format", "version", "name", "selection", "window", "fonts", "keys",
                                 "staffTimes", "records", "frames"}) ||
            !ReadMarker(file)) {
            return std::nullopt;
        }
        Score score;
        const Json* name = m_json.Required(file, "", "name");
        const Json* records = m_json.Required(file, "", "records");
        const Json* frames = m_json.Required(file, "", "frames");
        if (!name || !records || !frames) {
            return std::nullopt;
        }
        // The name is limited to kName bytes and, unlike a font name, is not checked for being
        // empty here.
        const auto text = m_json.String(*name, "name", scorelimits::kName);
        if (!text) {
            return std::nullopt;
        }
        score.name = *text;
        const Json* selection = JsonReader::Optional(file, "selection");
        const Json* window = JsonReader::Optional(file, "window");
        const Json* fonts = JsonReader::Optional(file, "fonts");
        const Json* keys = JsonReader::Optional(file, "keys");
        const Json* times = JsonReader::Optional(file, "staffTimes");
        DocumentContent& content = score.content;
        // Each optional section is read only when present and only if every earlier section
        // succeeded; keys and staffTimes both fill content.facts.
        const bool read = (!selection || ReadSelection(*selection, score.selection)) &&
                          (!window || ReadWindow(*window, content.window)) &&
                          (!fonts || ReadFonts(*fonts, content.fonts)) &&
                          (!keys || ReadKeys(*keys, content.facts)) &&
                          (!times || ReadStaffTimes(*times, content.facts)) &&
                          ReadScoreRecords(*records, m_json, content.records) &&
                          ReadScoreFrames(*frames, m_json, content.frames);
        if (!read) {
            return std::nullopt;
        }
        return score;
    }

private:
    // The format must be the string kScoreFormat and the version an integer from 1 upward; any
    // version up to kScoreVersion is accepted, and a newer one is refused with both numbers in the
    // message, so, were kScoreVersion 2, version 3 would give "3 is newer than this engine reads
    // (2)".
    bool ReadMarker(const Json& file) {
        const Json* format = m_json.Required(file, "", "format");
        if (!format) {
            return false;
        }
        if (!format->is_string() || format->get_ref<const std::string&>() != kScoreFormat) {
            return m_json.Fail("format", std::string("expected \"") + kScoreFormat + "\"");
        }
        const Json* version = m_json.Required(file, "", "version");
        if (!version) {
            return false;
        }
        const auto number = m_json.Integer(*version, "version", 1, INT32_MAX);
        if (number && *number > kScoreVersion) {
            return m_json.Fail("version", std::to_string(*number) + " is newer than this engine reads (" +
                                              std::to_string(kScoreVersion) + ")");
        }
        return number.has_value();
    }

    // Reads the four integer members named in kNames, each within its kRanges pair, into values in
    // the same order; the ranges match the target types, so instrumentList 0..65535 fits utwobyte
    // and any int32 position fits TimeEdu32.
    bool ReadPoint(const Json& value, const JsonPlace& place, EMUSICPOINT& point) {
        static constexpr const char* kNames[] = {"instrumentList", "slot", "measure", "position"};
        static constexpr std::int64_t kRanges[][2] = {
            {0, kMaxUtwobyte}, {INT16_MIN, kMaxTwobyte}, {INT16_MIN, kMaxTwobyte}, {INT32_MIN, INT32_MAX}};
        std::int64_t values[4];
        if (!m_json.IntegerMembers(value, place, kNames, kRanges, values)) {
            return false;
        }
        point = {.instrumentList = static_cast<utwobyte>(values[0]),
                 .slot = static_cast<twobyte>(values[1]),
                 .measure = static_cast<twobyte>(values[2]),
                 .position = static_cast<TimeEdu32>(values[3])};
        return true;
    }

    // selection is set only after both points have been read, so a failure leaves it as it was.
    bool ReadSelection(const Json& value, std::optional<EREGION>& selection) {
        if (!m_json.IsObject(value, "selection") ||
            !m_json.OnlyMembers(value, "selection", {"start", "end"})) {
            return false;
        }
        const Json* start = m_json.Required(value, "selection", "start");
        const Json* end = m_json.Required(value, "selection", "end");
        EREGION region{};
        if (!start || !end || !ReadPoint(*start, "selection.start", region.start) ||
            !ReadPoint(*end, "selection.end", region.end)) {
            return false;
        }
        selection = region;
        return true;
    }

    bool ReadWindow(const Json& value, WindowState& window) {
        static constexpr const char* kNames[] = {"pageView", "zoomPercent", "pageShown", "partShown"};
        // pageView is a flag (0 or 1); zoomPercent and pageShown start at 1, while partShown may
        // be 0.
        static constexpr std::int64_t kRanges[][2] = {
            {0, 1}, {1, kMaxTwobyte}, {1, kMaxTwobyte}, {0, kMaxTwobyte}};
        std::int64_t values[4];
        if (!m_json.IntegerMembers(value, "window", kNames, kRanges, values)) {
            return false;
        }
        window = {.pageView = static_cast<twobyte>(values[0]),
                  .zoomPercent = static_cast<twobyte>(values[1]),
                  .pageShown = static_cast<twobyte>(values[2]),
                  .partShown = static_cast<twobyte>(values[3])};
        return true;
    }

    // Each element must be an object with number and name only; the members are read in a chain,
    // so the name is read only once the number is valid.
    bool ReadFonts(const Json& value, FontTable& fonts) {
        if (!m_json.IsArray(value, "fonts", scorelimits::kListed)) {
            return false;
        }
        for (std::size_t index = 0; index < value.size(); ++index) {
            const JsonPlace place = ElementPlace("fonts", index);
            const Json& font = value[index];
            if (!m_json.IsObject(font, place) || !m_json.OnlyMembers(font, place, {"number", "name"})) {
                return false;
            }
            const Json* number = m_json.Required(font, place, "number");
            const Json* name = m_json.Required(font, place, "name");
            const auto numberValue =
                number ? m_json.Integer(*number, MemberPlace(place, "number"), 1, kMaxTwobyte) : std::nullopt;
            const auto nameValue = numberValue && name
                                       ? m_json.String(*name, MemberPlace(place, "name"), scorelimits::kName)
                                       : std::nullopt;
            if (!nameValue) {
                return false;
            }
            if (nameValue->empty()) {
                return m_json.Fail(MemberPlace(place, "name"), "is empty");
            }
            // Checked byte by byte on the UTF-8 text; every byte of a multi-byte character is 0x80
            // or above, so only ASCII controls such as tab or newline are refused.
            if (std::any_of(nameValue->begin(), nameValue->end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                return m_json.Fail(MemberPlace(place, "name"), "holds a control character");
            }
            // A number already in the table fails the read instead of replacing the earlier name.
            if (fonts.NameOf(static_cast<twobyte>(*numberValue))) {
                return m_json.Fail(place, "font " + std::to_string(*numberValue) + " appears twice");
            }
            fonts.Set(static_cast<twobyte>(*numberValue), *nameValue);
        }
        return true;
    }

    // One entry per measure from 1 to 32767; sharps range from -7 to 7, and the chained reads stop
    // at the first missing or bad member.
    bool ReadKeys(const Json& value, MeasureFacts& facts) {
        if (!m_json.IsArray(value, "keys", scorelimits::kListed)) {
            return false;
        }
        // Indexed directly by measure number, with index 0 unused, to catch a second key for the
        // same measure.
        std::vector<bool> seen(kMaxTwobyte + 1);
        for (std::size_t index = 0; index < value.size(); ++index) {
            const JsonPlace place = ElementPlace("keys", index);
            const Json& key = value[index];
            if (!m_json.IsObject(key, place) ||
                !m_json.OnlyMembers(key, place, {"measure", "sharps", "minor"})) {
                return false;
            }
            const Json* measure = m_json.Required(key, place, "measure");
            const Json* sharps = measure ? m_json.Required(key, place, "sharps") : nullptr;
            const Json* minor = sharps ? m_json.Required(key, place, "minor") : nullptr;
            if (!minor) {
                return false;
            }
            const auto measureValue = m_json.Integer(*measure, MemberPlace(place, "measure"), 1, kMaxTwobyte);
            const auto sharpsValue =
                measureValue ? m_json.Integer(*sharps, MemberPlace(place, "sharps"), -7, 7) : std::nullopt;
            const auto minorValue =
                sharpsValue ? m_json.Boolean(*minor, MemberPlace(place, "minor")) : std::nullopt;
            if (!minorValue) {
                return false;
            }
            if (seen[static_cast<std::size_t>(*measureValue)]) {
                return m_json.Fail(place, "measure " + std::to_string(*measureValue) + " has a key already");
            }
            seen[static_cast<std::size_t>(*measureValue)] = true;
            // Packs the key: minor sets 0x100 and sharps go in the low byte as two's complement,
            // so 3 flats in minor give 0x100 | 0xFD = 0x1FD and 2 sharps in major give 0x002;
            // KeyToJson in the shorthands writer reads this packing back.
            const int keyValue = (*minorValue ? 0x100 : 0) | (static_cast<int>(*sharpsValue) & 0xFF);
            facts.SetKey(static_cast<twobyte>(*measureValue), static_cast<twobyte>(keyValue));
        }
        return true;
    }

    // Each element gives staff and measure (1..32767) and beats and beatLength (1..65535); the
    // list may hold up to kRecords elements.
    bool ReadStaffTimes(const Json& value, MeasureFacts& facts) {
        static constexpr const char* kNames[] = {"staff", "measure", "beats", "beatLength"};
        static constexpr std::int64_t kRanges[][2] = {
            {1, kMaxTwobyte}, {1, kMaxTwobyte}, {1, kMaxUtwobyte}, {1, kMaxUtwobyte}};
        if (!m_json.IsArray(value, "staffTimes", scorelimits::kRecords)) {
            return false;
        }
        for (std::size_t index = 0; index < value.size(); ++index) {
            const JsonPlace place = ElementPlace("staffTimes", index);
            std::int64_t values[4];
            if (!m_json.IntegerMembers(value[index], place, kNames, kRanges, values)) {
                return false;
            }
            const auto staff = static_cast<twobyte>(values[0]);
            const auto measure = static_cast<twobyte>(values[1]);
            // A second time signature for the same staff and measure fails the read rather than
            // replacing the first.
            if (facts.StaffTime(staff, measure)) {
                return m_json.Fail(place, "staff " + std::to_string(staff) + " measure " +
                                              std::to_string(measure) + " has a time signature already");
            }
            facts.SetStaffTime(
                staff, measure,
                {.beats = static_cast<utwobyte>(values[2]), .beatLength = static_cast<utwobyte>(values[3])});
        }
        return true;
    }

    JsonReader& m_json;
};

}  // namespace

// A new Reader is made for each call and holds only a reference to reader, which collects any
// failure for the caller.
std::optional<Score> ScoreFromJson(const Json& file, JsonReader& reader) {
    return Reader(reader).Read(file);
}

}  // namespace fxengine
