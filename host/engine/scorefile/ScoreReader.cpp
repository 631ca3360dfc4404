/*
 * Turns a score file's JSON into a Score, stopping at the first member that does not check out.
 * Read checks the format marker and version, the members allowed for that version, and the name,
 * selection and window. It then hands the content to ReadVersion1, which takes every record and
 * frame whole, or to ReadVersion2, which starts from an optional base and applies each shorthand
 * in a fixed order before the records that differ. Staff time signatures are read early but
 * checked against the staff and measure records only once every record is read, through
 * m_staffTimes. A Reader is made for each ScoreFromJson call, so that list starts empty each time.
 */
#include "ScoreReader.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "FXRecords.h"
#include "MeasureFacts.h"
#include "NewDocumentDefaults.h"
#include "ScoreArticulationsReader.h"
#include "ScoreExpressionsReader.h"
#include "ScoreFramesReader.h"
#include "ScoreGroups.h"
#include "ScoreMusicReader.h"
#include "ScoreNumberingReader.h"
#include "ScorePageTextsReader.h"
#include "ScorePagesReader.h"
#include "ScoreRecordsReader.h"
#include "ScoreRestsReader.h"
#include "ScoreShapesReader.h"
#include "ScoreShorthandsReader.h"
#include "ScoreSmartShapesReader.h"
#include "ScoreStaffSets.h"
#include "ScoreStaffStyles.h"
#include "ScoreViewsReader.h"

namespace fxengine {
namespace {

constexpr std::int64_t kMaxTwobyte = INT16_MAX;
constexpr std::int64_t kMaxUtwobyte = UINT16_MAX;

// Wraps the JsonReader that receives the errors, and holds the staff times read so far until
// StaffTimesInScore checks them.
class Reader {
public:
    explicit Reader(JsonReader& json) : m_json(json) {}

    std::optional<Score> Read(JsonValue file) {
        if (!m_json.IsObject(file, "")) {
            return std::nullopt;
        }
        const auto version = ReadMarker(file);
        if (!version) {
            return std::nullopt;
        }
        // Version 1 allows only the older members. Every other version that gets this far, from 2
        // to kScoreVersion, allows the full set.
        const bool known = *version == 1
                               ? m_json.OnlyMembers(file, "",
                                                    {"format", "version", "name", "selection", "window",
                                                     "fonts", "keys", "staffTimes", "records", "frames"})
                               : m_json.OnlyMembers(file, "",
                                                    {"format",
                                                     "version",
                                                     "name",
                                                     "selection",
                                                     "window",
                                                     "base",
                                                     "fonts",
                                                     "times",
                                                     "keys",
                                                     "staffTimes",
                                                     "staves",
                                                     "rests",
                                                     "numbering",
                                                     "bookmarks",
                                                     "parts",
                                                     "pages",
                                                     "pageTexts",
                                                     "music",
                                                     "frames",
                                                     "shapes",
                                                     "records",
                                                     "views",
                                                     "groups",
                                                     "styles",
                                                     "styleAssignments",
                                                     "articulationDefinitions",
                                                     "articulations",
                                                     "noteExpressions",
                                                     "expressions",
                                                     "smartShapes",
                                                     kStaffSetsSection});
        Score score;
        // Each step runs only when the one before it worked, so an unknown member stops reading
        // before the name is looked up.
        const auto name = known ? m_json.Required(file, "", "name") : std::nullopt;
        const auto text = name ? m_json.String(*name, "name", scorelimits::kName) : std::nullopt;
        const auto selection = JsonReader::Optional(file, "selection");
        const auto window = JsonReader::Optional(file, "window");
        // Selection and window are read only when present. When left out, they keep what a new
        // Score holds.
        if (!text || (selection && !ReadSelection(*selection, score.selection)) ||
            (window && !ReadWindow(*window, score.content.window))) {
            return std::nullopt;
        }
        score.name = *text;
        // The window has already been read into score.content, and ReadVersion2 keeps it over the
        // base's window.
        const bool read =
            *version == 1 ? ReadVersion1(file, score.content) : ReadVersion2(file, score.content);
        if (!read) {
            return std::nullopt;
        }
        return score;
    }

private:
    // Every record and frame whole, the keys measure by measure.
    bool ReadVersion1(JsonValue file, DocumentContent& content) {
        // Version 1 requires both records and frames; frames are looked up only when records were
        // found.
        const auto records = m_json.Required(file, "", "records");
        const auto frames = records ? m_json.Required(file, "", "frames") : std::nullopt;
        if (!frames) {
            return false;
        }
        const auto fonts = JsonReader::Optional(file, "fonts");
        const auto keys = JsonReader::Optional(file, "keys");
        const auto times = JsonReader::Optional(file, "staffTimes");
        // Staff times are checked only after the records are read, since the check needs the staff
        // and measure records.
        if (!((!fonts || ReadFonts(*fonts, content.fonts)) && (!keys || ReadKeys(*keys, content.facts)) &&
              (!times || ReadStaffTimes(*times, content.facts)) &&
              ReadScoreRecords(*records, m_json, content.records) && StaffTimesInScore(content.records) &&
              ReadScoreFrames(*frames, m_json, content.frames))) {
            return false;
        }
        // Files of this version were written before the carried document records were kept.
        AddMissingCarriedRecords(content.records);
        return true;
    }

    // The base (or an empty document), the shorthands, the frames, then the records that differ.
    bool ReadVersion2(JsonValue file, DocumentContent& content) {
        // ReadBase may replace the content's window, so restoring it keeps the window that Read
        // took from the file.
        const WindowState window = content.window;
        if (const auto base = JsonReader::Optional(file, "base"); base && !ReadBase(*base, m_json, content)) {
            return false;
        }
        content.window = window;
        if (const auto fonts = JsonReader::Optional(file, "fonts")) {
            // The fonts are cleared first so the file's list replaces the base's fonts. ReadFonts
            // fails on a number already in the table, so without this a base font would be
            // reported as appearing twice.
            content.fonts = FontTable{};
            if (!ReadFonts(*fonts, content.fonts)) {
                return false;
            }
        }
        const auto times = JsonReader::Optional(file, "times");
        const auto keys = JsonReader::Optional(file, "keys");
        const auto staffTimes = JsonReader::Optional(file, "staffTimes");
        const auto staves = JsonReader::Optional(file, "staves");
        const auto groups = JsonReader::Optional(file, "groups");
        const auto styles = JsonReader::Optional(file, "styles");
        const auto assignments = JsonReader::Optional(file, "styleAssignments");
        const auto rests = JsonReader::Optional(file, "rests");
        const auto numbering = JsonReader::Optional(file, "numbering");
        const auto bookmarks = JsonReader::Optional(file, "bookmarks");
        const auto parts = JsonReader::Optional(file, "parts");
        const auto pages = JsonReader::Optional(file, "pages");
        const auto pageTexts = JsonReader::Optional(file, "pageTexts");
        const auto expressions = JsonReader::Optional(file, "expressions");
        const auto shapes = JsonReader::Optional(file, "shapes");
        const auto records = JsonReader::Optional(file, "records");
        const auto articulationDefinitions = JsonReader::Optional(file, "articulationDefinitions");
        const auto articulations = JsonReader::Optional(file, "articulations");
        const auto noteExpressions = JsonReader::Optional(file, "noteExpressions");
        const auto smartShapes = JsonReader::Optional(file, "smartShapes");
        const auto staffSets = JsonReader::Optional(file, kStaffSetsSection);
        TimingLeft timing;
        // One budget serves the whole file, used by the score's pages here and by the views below.
        std::size_t blankPagesLeft = scorelimits::kBlankPages;
        // Each reader runs only when every one before it succeeded, so the first failure stops the
        // rest. "staves" is read twice: staves before groups, and their abbreviations after. The
        // score's pages use its own records both as the view and as the shared records blank pages
        // are made from. Music and frames go through one call even when both are absent. The
        // records that differ come last, so they apply over what the shorthands made.
        const bool read =
            (!times || ReadTimes(*times, m_json, content)) &&
            (!keys || ReadKeyChanges(*keys, m_json, content)) &&
            (!staffTimes || ReadStaffTimes(*staffTimes, content.facts)) &&
            (!staves || ReadStaves(*staves, m_json, content)) &&
            (!groups || ReadGroups(*groups, m_json, content)) &&
            (!staves || ReadStaffAbbreviations(*staves, m_json, content)) &&
            (!styles || ReadStyles(*styles, m_json, content)) &&
            (!assignments || ReadStyleAssignments(*assignments, m_json, content)) &&
            (!rests || ReadRests(*rests, m_json, content)) &&
            (!numbering || ReadNumbering(*numbering, m_json, content)) &&
            (!bookmarks || ReadBookmarks(*bookmarks, m_json, content)) &&
            (!parts || ReadParts(*parts, m_json, content)) &&
            (!pages ||
             ReadPages(*pages, "pages", m_json, content.records, content.records, blankPagesLeft)) &&
            (!pageTexts || ReadPageTexts(*pageTexts, m_json, content)) &&
            (!expressions || ReadExpressions(*expressions, m_json, content)) &&
            ReadScoreMusicAndFrames(JsonReader::Optional(file, "music"), JsonReader::Optional(file, "frames"),
                                    m_json, content, timing) &&
            (!articulationDefinitions ||
             ReadArticulationDefinitions(*articulationDefinitions, m_json, content)) &&
            (!articulations || ReadArticulations(*articulations, m_json, content)) &&
            (!noteExpressions || ReadNoteExpressions(*noteExpressions, m_json, content)) &&
            (!smartShapes || ReadSmartShapes(*smartShapes, m_json, content)) &&
            (!shapes || ReadShapes(*shapes, m_json, content.records)) &&
            (!staffSets || ReadStaffSets(*staffSets, m_json, content.records)) &&
            (!records || ReadRecordChanges(*records, m_json, content.records));
        const auto views = JsonReader::Optional(file, "views");
        // Views are read only after the score itself succeeded, and they draw on the same
        // blank-page budget.
        if (read && views && !ReadViewChanges(*views, m_json, content, blankPagesLeft)) {
            return false;
        }
        // This is checked once every record, including those from the views, is in.
        if (read && !StaffTimesInScore(content.records)) {
            return false;
        }
        if (read) {
            // Timing is worked out only on success, from what reading the music gathered into
            // timing.
            WorkOutTiming(content, timing);
        }
        return read;
    }

    // The file's version.
    std::optional<int> ReadMarker(JsonValue file) {
        const auto format = m_json.Required(file, "", "format");
        if (!format) {
            return std::nullopt;
        }
        // format must be a string exactly equal to kScoreFormat; a missing one has already failed
        // at Required.
        if (!format->IsString() || format->Text() != kScoreFormat) {
            m_json.Fail("format", std::string("expected \"") + kScoreFormat + "\"");
            return std::nullopt;
        }
        const auto version = m_json.Required(file, "", "version");
        // version is required and must be an integer from 1 up.
        const auto number = version ? m_json.Integer(*version, "version", 1, INT32_MAX) : std::nullopt;
        // A version above what this engine knows fails with both numbers in the message. A missing
        // or out-of-range version also comes back empty.
        if (number && *number > kScoreVersion) {
            m_json.Fail("version", std::to_string(*number) + " is newer than this engine reads (" +
                                       std::to_string(kScoreVersion) + ")");
            return std::nullopt;
        }
        return number ? std::optional(static_cast<int>(*number)) : std::nullopt;
    }

    bool ReadPoint(JsonValue value, const JsonPlace& place, EMUSICPOINT& point) {
        static constexpr const char* kNames[] = {"instrumentList", "slot", "measure", "position"};
        // The ranges follow kNames order: instrumentList 0 to 65535, slot and measure -32768 to
        // 32767, and position any 32-bit value, so each cast below keeps the value.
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

    bool ReadSelection(JsonValue value, std::optional<EREGION>& selection) {
        if (!m_json.IsObject(value, "selection") ||
            !m_json.OnlyMembers(value, "selection", {"start", "end"})) {
            return false;
        }
        const auto start = m_json.Required(value, "selection", "start");
        const auto end = m_json.Required(value, "selection", "end");
        // The region is built locally and stored only when both points read, so a failure leaves
        // selection as it was.
        EREGION region{};
        if (!start || !end || !ReadPoint(*start, "selection.start", region.start) ||
            !ReadPoint(*end, "selection.end", region.end)) {
            return false;
        }
        selection = region;
        return true;
    }

    bool ReadWindow(JsonValue value, WindowState& window) {
        static constexpr const char* kNames[] = {"pageView", "zoomPercent", "pageShown", "partShown"};
        // pageView is 0 or 1, zoom and page shown start at 1, and part shown starts at 0, each up
        // to 32767.
        static constexpr std::int64_t kRanges[][2] = {
            {0, 1}, {1, kMaxTwobyte}, {1, kMaxTwobyte}, {0, kMaxTwobyte}};
        std::int64_t values[4];
        // kStaffSetShown is passed on to IntegerMembers along with the four integer names, and is
        // read separately by ReadStaffSetShown below.
        if (!m_json.IntegerMembers(value, "window", kNames, kRanges, values, {kStaffSetShown})) {
            return false;
        }
        const auto staffSet = ReadStaffSetShown(value, m_json);
        if (!staffSet) {
            return false;
        }
        // The window is assigned only once every member has been read.
        window = {.pageView = static_cast<twobyte>(values[0]),
                  .zoomPercent = static_cast<twobyte>(values[1]),
                  .pageShown = static_cast<twobyte>(values[2]),
                  .partShown = static_cast<twobyte>(values[3]),
                  .staffSet = *staffSet};
        return true;
    }

    bool ReadFonts(JsonValue value, FontTable& fonts) {
        // The list holds at most scorelimits::kListed fonts.
        if (!m_json.IsArray(value, "fonts", scorelimits::kListed)) {
            return false;
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            const JsonPlace place = ElementPlace("fonts", index);
            JsonValue font = value[index];
            if (!m_json.IsObject(font, place) || !m_json.OnlyMembers(font, place, {"number", "name"})) {
                return false;
            }
            const auto number = m_json.Required(font, place, "number");
            const auto name = m_json.Required(font, place, "name");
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
            // Bytes below 0x20 are rejected. Bytes of multi-byte UTF-8 characters are all 0x80 or
            // above, so they pass.
            if (std::any_of(nameValue->begin(), nameValue->end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                return m_json.Fail(MemberPlace(place, "name"), "holds a control character");
            }
            // This catches a number repeated within the list and one already in the table passed
            // in.
            if (fonts.NameOf(static_cast<twobyte>(*numberValue))) {
                return m_json.Fail(place, "font " + std::to_string(*numberValue) + " appears twice");
            }
            fonts.Set(static_cast<twobyte>(*numberValue), std::string(*nameValue));
        }
        return true;
    }

    bool ReadKeys(JsonValue value, MeasureFacts& facts) {
        if (!m_json.IsArray(value, "keys", scorelimits::kListed)) {
            return false;
        }
        // There is one flag for each measure number from 0 to 32767, so a second key for the same
        // measure fails.
        std::vector<bool> seen(kMaxTwobyte + 1);
        for (std::size_t index = 0; index < value.Size(); ++index) {
            const JsonPlace place = ElementPlace("keys", index);
            const auto key = ReadKey(value[index], place, m_json);
            if (!key) {
                return false;
            }
            if (seen[static_cast<std::size_t>(key->measure)]) {
                return m_json.Fail(place, "measure " + std::to_string(key->measure) + " has a key already");
            }
            seen[static_cast<std::size_t>(key->measure)] = true;
            facts.SetKey(key->measure, key->key);
        }
        return true;
    }

    bool ReadStaffTimes(JsonValue value, MeasureFacts& facts) {
        static constexpr const char* kNames[] = {"staff", "measure", "beats", "beatLength"};
        // staff and measure run from 1 to 32767, and beats and beat length from 1 to 65535.
        static constexpr std::int64_t kRanges[][2] = {
            {1, kMaxTwobyte}, {1, kMaxTwobyte}, {1, kMaxUtwobyte}, {1, kMaxUtwobyte}};
        if (!m_json.IsArray(value, "staffTimes", scorelimits::kRecords)) {
            return false;
        }
        for (std::size_t index = 0; index < value.Size(); ++index) {
            const JsonPlace place = ElementPlace("staffTimes", index);
            std::int64_t values[4];
            if (!m_json.IntegerMembers(value[index], place, kNames, kRanges, values)) {
                return false;
            }
            const auto staff = static_cast<twobyte>(values[0]);
            const auto measure = static_cast<twobyte>(values[1]);
            // A staff and measure pair already set in facts fails, including one set earlier in
            // this same list.
            if (facts.StaffTime(staff, measure)) {
                return m_json.Fail(place, "staff " + std::to_string(staff) + " measure " +
                                              std::to_string(measure) + " has a time signature already");
            }
            const TimeSignature time{.beats = static_cast<utwobyte>(values[2]),
                                     .beatLength = static_cast<utwobyte>(values[3])};
            if (!TimeFits(time, place, m_json)) {
                return false;
            }
            facts.SetStaffTime(staff, measure, time);
            // Kept in list order so StaffTimesInScore can name the failing element by its index.
            m_staffTimes.push_back({staff, measure});
        }
        return true;
    }

    // Each staff's own time signature is of a staff and a measure of the score, which the records give
    // once they are all read.
    bool StaffTimesInScore(const RecordStore& records) {
        for (std::size_t index = 0; index < m_staffTimes.size(); ++index) {
            const auto [staff, measure] = m_staffTimes[index];
            const JsonPlace place = ElementPlace("staffTimes", index);
            // Staff n must have a staff spec record numbered n, and measure m must have a measure
            // spec record numbered m.
            if (!records.Find(EDTStaffSpec2012_TAG, {.number = static_cast<std::uint32_t>(staff)})) {
                return m_json.Fail(MemberPlace(place, "staff"),
                                   "staff " + std::to_string(staff) + " does not exist");
            }
            if (!records.Find(EDTMeasureSpec2005_TAG, {.number = static_cast<std::uint32_t>(measure)})) {
                return m_json.Fail(MemberPlace(place, "measure"),
                                   "measure " + std::to_string(measure) + " does not exist");
            }
        }
        return true;
    }

    JsonReader& m_json;
    std::vector<std::pair<twobyte, twobyte>> m_staffTimes;  // (staff, measure) in the order listed
};

}  // namespace

// A fresh Reader is made for each call, so staff times from an earlier file never carry over.
std::optional<Score> ScoreFromJson(JsonValue file, JsonReader& reader) {
    return Reader(reader).Read(file);
}

}  // namespace fxengine
