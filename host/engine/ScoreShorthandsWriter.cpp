/*
 * Writes the times, keys and staves shorthand sections by comparing the document with base, the
 * content a reader would hold so far. A section is written only when it has entries, and each
 * writer then applies the same changes to base, so base keeps matching what reading the written
 * sections gives.
 */
#include "ScoreShorthandsWriter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ClefDefinitions.h"
#include "FXRecords.h"
#include "Measures.h"
#include "RawTexts.h"
#include "RecordFields.h"
#include "ScoreFormat.h"
#include "ScoreNames.h"
#include "ScoreShorthands.h"
#include "platform/TextEncoding.h"

namespace fxengine {
namespace {

RecordKey NumberKey(int number) {
    return {.number = static_cast<std::uint32_t>(number)};
}

// Reverses the reader's packing: the low byte is a signed sharps count, and the key is minor when
// the high byte is 1, so 0x1FD gives sharps -3 and minor true.
Json KeyToJson(const KeyChange& change) {
    return Json{{"measure", change.measure},
                {"sharps", static_cast<std::int8_t>(change.key & 0xFF)},
                {"minor", (change.key >> 8) == 1}};
}

}  // namespace

void WriteTimes(const DocumentContent& document, DocumentContent& base, Json& file) {
    std::vector<TimeChange> changes;
    // Walks base's measure specs from measure 1 in order; measures the document lacks are skipped.
    base.records.ForEachFrom(
        EDTMeasureSpec2005_TAG, NumberKey(1), [&](const RecordKey& key, const RecordBytes& bytes) {
            const RecordBytes* own = document.records.Find(EDTMeasureSpec2005_TAG, key);
            if (!own) {
                return true;
            }
            const auto spec = ReadRecord<EDTMeasureSpec2005>(*own);
            const TimeSignature time{.beats = spec.beats, .beatLength = spec.beatLength};
            const auto baseSpec = ReadRecord<EDTMeasureSpec2005>(bytes);
            // Until the first change, each measure is compared with base's own time at that
            // measure; after it, with the last change, so a run of equal times gives one entry.
            // With base all in 4/4 and the document in 3/4 from measure 3 on, there is one change,
            // at measure 3.
            const TimeSignature expected =
                changes.empty() ? TimeSignature{.beats = baseSpec.beats, .beatLength = baseSpec.beatLength}
                                : changes.back().time;
            if (time != expected) {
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
    ApplyTimes(base.records, changes);
}

void WriteKeys(const DocumentContent& document, DocumentContent& base, Json& file) {
    twobyte highest = 0;
    document.facts.ForEachKey([&highest](twobyte measure, twobyte) { highest = std::max(highest, measure); });
    // Covers base's measures and any later measure the document has a key for.
    const twobyte last = std::max(LastMeasure(base.records), highest);
    std::vector<KeyChange> changes;
    for (int measure = 1; measure <= last; ++measure) {
        const twobyte key = document.facts.Key(static_cast<twobyte>(measure));
        // Before any change the key is compared with C major, so a document in C major throughout
        // writes no keys.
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

void WriteStaves(const DocumentContent& document, DocumentContent& base, Json& file) {
    Json list = Json::array();
    std::vector<twobyte> staves;
    // Staff numbers are collected first, so ApplyStaff changes base.records only after the walk
    // over them has finished.
    base.records.ForEachFrom(EDTStaffSpec2012_TAG, NumberKey(1),
                             [&staves](const RecordKey& key, const RecordBytes&) {
                                 staves.push_back(static_cast<twobyte>(key.number));
                                 return true;
                             });
    for (const twobyte staff : staves) {
        const RecordBytes* own = document.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff));
        if (!own) {
            continue;
        }
        const auto spec = ReadRecord<EDTStaffSpec2012>(*own);
        const auto baseSpec =
            ReadRecord<EDTStaffSpec2012>(*base.records.Find(EDTStaffSpec2012_TAG, NumberKey(staff)));
        StaffShorthand shorthand{.staff = staff};
        Json item{{"staff", staff}};
        // A name is written only for a staff that base shows without a name, and only when
        // NameToWrite finds the reader would recreate the same raw text and block; NameToWrite has
        // already checked that toUtf8 succeeds.
        if (baseSpec.fullNameText == 0) {
            shorthand.name = NameToWrite(document.records, base.records, spec.fullNameText);
        }
        if (shorthand.name) {
            item["name"] = *platform::text::toUtf8(*shorthand.name);
        }
        if (spec.firstClef != baseSpec.firstClef) {
            shorthand.clef = spec.firstClef;
            const char* name = ClefName(spec.firstClef);
            item["clef"] = name ? Json(name) : Json(spec.firstClef);
        }
        // Applying each staff to base before the next one keeps base's fresh numbers in step with
        // NameToWrite's check for the next staff.
        if (shorthand.name || shorthand.clef) {
            ApplyStaff(base.records, shorthand);
            list.push_back(std::move(item));
        }
    }
    if (!list.empty()) {
        file["staves"] = std::move(list);
    }
}

}  // namespace fxengine
