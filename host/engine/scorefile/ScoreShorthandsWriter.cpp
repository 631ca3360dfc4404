/*
 * Writes a document's time signatures, keys, staff names, clefs, name positions and abbreviations
 * as shorthand members of a score file, next to a base document that tracks what the reader will
 * have built. Each writer compares the document with the base and adds its member only when there
 * is something to state. It then applies the same changes to the base through the functions the
 * reader uses, so later comparisons see the records reading will produce. WriteStaffAbbreviations
 * works on the "staves" list that WriteStaves may have left, merging its abbreviations into those
 * items in ascending staff order.
 */
#include "ScoreShorthandsWriter.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "ClefDefinitions.h"
#include "FXRecords.h"
#include "Measures.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "ScoreNamePositions.h"
#include "ScoreShorthands.h"
#include "ScoreTexts.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

RecordKey NumberKey(int number) {
    return {.number = static_cast<std::uint32_t>(number)};
}

bool IsZero(utwobyte word) {
    return word == 0;
}

// The staff's item with its abbreviation after its full name (or after its number).
Json WithAbbreviation(const Json& item, const std::string& abbreviation) {
    // Rebuilds the object member by member, inserting the abbreviation right after "name" when the
    // item has one, and otherwise right after "staff".
    Json written = Json::object();
    for (auto member = item.begin(); member != item.end(); ++member) {
        written[member.key()] = member.value();
        if (member.key() == (item.contains("name") ? "name" : "staff")) {
            written["abbreviation"] = abbreviation;
        }
    }
    return written;
}

// Decodes the key word that ReadKey builds. The low byte read as a signed byte gives the sharps,
// and only a high byte of exactly 1 counts as minor, so 0x1FD gives -3 sharps in minor.
Json KeyToJson(const KeyChange& change) {
    return Json{{"measure", change.measure},
                {"sharps", static_cast<std::int8_t>(change.key & 0xFF)},
                {"minor", (change.key >> 8) == 1}};
}

}  // namespace

void WriteTimes(const DocumentContent& document, DocumentContent& base, Json& file) {
    std::vector<TimeChange> changes;
    // Walks the base's measure records from 1 upward. A measure the document lacks is skipped
    // without ending the walk.
    base.records.ForEachFrom(
        EDTMeasureSpec2005_TAG, NumberKey(1), [&](const RecordKey& key, const RecordBytes& bytes) {
            const RecordBytes* own = document.records.Find(EDTMeasureSpec2005_TAG, key);
            if (!own) {
                return true;
            }
            const auto spec = ReadRecord<EDTMeasureSpec2005>(*own);
            const TimeSignature time{.beats = spec.beats, .beatLength = spec.beatLength};
            const auto baseSpec = ReadRecord<EDTMeasureSpec2005>(bytes);
            // Before the first change, a measure is compared with the base's own time; after it,
            // with the latest change's time. For example, with a base of 4 beats of 1024
            // throughout, document measures of 4, 4, 3, 3 and 4 beats give changes at measure 3 (3
            // beats) and measure 5 (4 beats).
            const TimeSignature expected =
                changes.empty() ? TimeSignature{.beats = baseSpec.beats, .beatLength = baseSpec.beatLength}
                                : changes.back().time;
            // A measure without beats, or with beats of no length, is no time signature the shorthand
            // takes: its record is written whole among the records that differ.
            if (time != expected && time.beats != 0 && time.beatLength != 0) {
                changes.push_back({.measure = static_cast<twobyte>(key.number), .time = time});
            }
            return true;
        });
    if (changes.empty()) {
        return;
    }
    Json list = Json::array();
    for (const TimeChange& change : changes) {
        list.push_back(Json{{"measure", change.measure},
                            {"beats", change.time.beats},
                            {"beatLength", change.time.beatLength}});
    }
    file["times"] = std::move(list);
    // Applying the changes to the base makes its measure records match what the reader's
    // ApplyTimes will make.
    ApplyTimes(base.records, changes);
}

void WriteKeys(const DocumentContent& document, DocumentContent& base, Json& file) {
    // The last measure considered is the later of the base's last measure and the highest measure
    // the document has a key fact for.
    twobyte highest = 0;
    document.facts.ForEachKey([&highest](twobyte measure, twobyte) { highest = std::max(highest, measure); });
    const twobyte last = std::max(LastMeasure(base.records), highest);
    std::vector<KeyChange> changes;
    // The counter is an int so that it can pass 32767 without wrapping. Before measure 1 the key
    // is taken as kCMajor, so a document entirely in C major writes no keys member.
    for (int measure = 1; measure <= last; ++measure) {
        const twobyte key = document.facts.Key(static_cast<twobyte>(measure));
        if (key != (changes.empty() ? kCMajor : changes.back().key)) {
            changes.push_back({.measure = static_cast<twobyte>(measure), .key = key});
        }
    }
    // The last change covers the base's measures; keys beyond them need it repeated at the last one.
    if (!changes.empty() && changes.back().key != kCMajor &&
        LastKeyedMeasure(base.records, changes.back().measure) < last) {
        changes.push_back({.measure = last, .key = changes.back().key});
    }
    if (changes.empty()) {
        return;
    }
    Json list = Json::array();
    for (const KeyChange& change : changes) {
        list.push_back(KeyToJson(change));
    }
    file["keys"] = std::move(list);
    ApplyKeys(base, changes);
}

// The base's staves, in order.
std::vector<twobyte> BaseStaves(const DocumentContent& base) {
    // Collects each staff spec record number from 1 upward; the callback returns true so the walk
    // goes on.
    std::vector<twobyte> staves;
    base.records.ForEachFrom(EDTStaffSpec2012_TAG, NumberKey(1),
                             [&staves](const RecordKey& key, const RecordBytes&) {
                                 staves.push_back(static_cast<twobyte>(key.number));
                                 return true;
                             });
    return staves;
}

void WriteStaves(const DocumentContent& document, DocumentContent& base, Json& file) {
    Json list = Json::array();
    // Staves come from the base, so each base Find below finds its record; staves the document
    // lacks are skipped.
    for (const twobyte staff : BaseStaves(base)) {
        const RecordBytes* own = document.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff));
        if (!own) {
            continue;
        }
        const auto spec = ReadRecord<EDTStaffSpec2012>(*own);
        const auto baseSpec =
            ReadRecord<EDTStaffSpec2012>(*base.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff)));
        StaffShorthand shorthand{.staff = staff};
        Json item{{"staff", staff}};
        // A full name is considered only when the base staff has no full-name text.
        // FreshShorthandBlockText may still return nothing, and then no name is written.
        if (baseSpec.fullNameText == 0) {
            shorthand.name =
                FreshShorthandBlockText(document.records, base.records,
                                        static_cast<std::uint32_t>(spec.fullNameText), scorelimits::kName);
        }
        if (shorthand.name) {
            item["name"] = *platform::text::toUtf8(*shorthand.name);
        }
        if (spec.firstClef != baseSpec.firstClef) {
            shorthand.clef = spec.firstClef;
            const char* name = ClefName(spec.firstClef);
            // A clef without a name is written as its number, which ReadClef accepts as well.
            item["clef"] = name ? Json(name) : Json(spec.firstClef);
        }
        // A position is the staff's own where the staff's record sends it nowhere else.
        const bool ownPositions = std::all_of(std::begin(spec.fullNamePositionRedirect),
                                              std::end(spec.fullNamePositionRedirect), IsZero) &&
                                  std::all_of(std::begin(spec.abbrNamePositionRedirect),
                                              std::end(spec.abbrNamePositionRedirect), IsZero);
        for (const auto& [tag, member, position] :
             {std::tuple{kStaffFullNamePositionTag, "namePosition", &shorthand.namePosition},
              std::tuple{kStaffAbbrNamePositionTag, "abbreviationPosition",
                         &shorthand.abbreviationPosition}}) {
            const RecordBytes* bytes = document.records.Find(tag, NumberKey(staff));
            // A position is written only when the document has the record, the base does not, and
            // NamePositionToJson can express it. The bytes are kept in the shorthand for
            // ApplyStaff.
            if (ownPositions && bytes && !base.records.Find(tag, NumberKey(staff))) {
                if (auto written = NamePositionToJson(*bytes)) {
                    item[member] = std::move(*written);
                    *position = *bytes;
                }
            }
        }
        // An item holding only its staff number states nothing, so it is neither written nor
        // applied.
        if (item.size() > 1) {
            ApplyStaff(base.records, shorthand);
            list.push_back(std::move(item));
        }
    }
    if (!list.empty()) {
        file["staves"] = std::move(list);
    }
}

void WriteStaffAbbreviations(const DocumentContent& document, DocumentContent& base, Json& file) {
    // operator[] creates a null member when "staves" was absent. It becomes an array here and is
    // erased again at the end if nothing was added to it.
    Json& list = file["staves"];
    if (list.is_null()) {
        list = Json::array();
    }
    auto next = list.begin();
    // The base's staves and the list are both in ascending staff order, so one cursor moves
    // forward through the list. The cursor advances before the abbreviation check, so it keeps
    // pace even for staves that have no abbreviation.
    for (const twobyte staff : BaseStaves(base)) {
        const RecordBytes* own = document.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff));
        const auto baseSpec =
            ReadRecord<EDTStaffSpec2012>(*base.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff)));
        const auto abbreviation =
            own && baseSpec.abbrNameText == 0
                ? FreshShorthandBlockText(
                      document.records, base.records,
                      static_cast<std::uint32_t>(ReadRecord<EDTStaffSpec2012>(*own).abbrNameText),
                      scorelimits::kName)
                : std::nullopt;
        while (next != list.end() && (*next)["staff"].get<twobyte>() < staff) {
            ++next;
        }
        if (!abbreviation) {
            continue;
        }
        if (next == list.end() || (*next)["staff"].get<twobyte>() != staff) {
            // A staff with an abbreviation but no item from WriteStaves gets a new item at its
            // sorted place; insert returns the iterator to it.
            next = list.insert(next, Json{{"staff", staff}});
        }
        *next = WithAbbreviation(*next, *platform::text::toUtf8(*abbreviation));
        // Abbreviations are applied in the same ascending staff order as the reader's pass, so
        // their texts are numbered alike.
        ApplyStaffAbbreviation(base.records, staff, *abbreviation);
    }
    if (list.empty()) {
        file.erase("staves");
    }
}

}  // namespace fxengine
