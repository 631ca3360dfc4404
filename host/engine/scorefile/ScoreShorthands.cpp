/*
 * Applies the version-2 shorthands to the records read so far. ApplyTimes and ApplyKeys treat each
 * change as running from its own measure up to the measure before the next change, and the last
 * change up to the document's last measure, so the changes must come in ascending order.
 * ApplyTimes writes into existing measure specs, while ApplyKeys sets keys in the content's facts.
 * ApplyStaff rewrites a staff spec with its clef and full name, renews the staff's frame holders
 * and saves the name positions it is given.
 */
#include "ScoreShorthands.h"

#include <algorithm>
#include <utility>

#include "FXRecords.h"
#include "FrameHolders.h"
#include "Measures.h"
#include "RecordFields.h"
#include "ScoreNamePositions.h"
#include "ScoreTexts.h"

namespace fxengine {
namespace {

// A staff made with its clef: every measure's holder names the staff's first clef, the holders sharing
// one copy of their words.
void RenewHolders(RecordStore& records, twobyte staff) {
    // One shared copy of the words is saved into each holder, rather than a separate copy for
    // every measure.
    const SharedRecordBytes words(NewHolderWords(records, staff));
    const int last = LastMeasure(records);
    for (int measure = 1; measure <= last; ++measure) {
        RecordKey key = HolderKey(staff, static_cast<twobyte>(measure));
        // Only measures that already have a holder for this staff are rewritten; no new holder is
        // created.
        if (records.Find(frameholder::kTag, key)) {
            records.Save(frameholder::kTag, key, words);
        }
    }
}

}  // namespace

void ApplyTimes(RecordStore& records, std::span<const TimeChange> changes) {
    const int last = LastMeasure(records);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        // With changes at measures 1 and 5 and a last measure of 10, the first change covers 1 to
        // 4 and the second covers 5 to 10.
        const int end = index + 1 < changes.size() ? changes[index + 1].measure - 1 : last;
        for (int measure = changes[index].measure; measure <= end; ++measure) {
            RecordKey key{.number = static_cast<std::uint32_t>(measure)};
            const RecordBytes* bytes = records.Find(EDTMeasureSpec2005_TAG, key);
            // A measure with no spec record is skipped and not created.
            if (!bytes) {
                continue;
            }
            // Only beats and beatLength change; every other field of the spec keeps its value.
            RecordBytes changed = *bytes;
            WriteField<utwobyte>(changed, offsetof(EDTMeasureSpec2005, beats), changes[index].time.beats);
            WriteField<utwobyte>(changed, offsetof(EDTMeasureSpec2005, beatLength),
                                 changes[index].time.beatLength);
            records.Save(EDTMeasureSpec2005_TAG, key, std::move(changed));
        }
    }
}

twobyte LastKeyedMeasure(const RecordStore& records, twobyte measure) {
    // With a last measure of 10, a change at 12 covers measure 12 alone instead of an empty range.
    return std::max(LastMeasure(records), measure);
}

void ApplyKeys(DocumentContent& content, std::span<const KeyChange> changes) {
    for (std::size_t index = 0; index < changes.size(); ++index) {
        const int end = index + 1 < changes.size()
                            ? changes[index + 1].measure - 1
                            : LastKeyedMeasure(content.records, changes[index].measure);
        for (int measure = changes[index].measure; measure <= end; ++measure) {
            content.facts.SetKey(static_cast<twobyte>(measure), changes[index].key);
        }
    }
}

bool ApplyStaff(RecordStore& records, const StaffShorthand& staff) {
    RecordKey key{.number = static_cast<std::uint32_t>(staff.staff)};
    // The staff spec is read without a null check, so the staff must exist.
    auto spec = ReadRecord<EDTStaffSpec2012>(*records.Find(EDTStaffSpec2012_TAG, key));
    if (staff.clef) {
        spec.firstClef = *staff.clef;
    }
    // If the name block fails, the spec is not saved, so the new clef is not kept either.
    if (!CreateNameBlock(records, staff.name, spec.fullNameText)) {
        return false;
    }
    records.Save(EDTStaffSpec2012_TAG, key, RecordBytesOf(spec));
    // The holders are renewed after the spec is saved, so their words name the new first clef.
    if (staff.clef) {
        RenewHolders(records, staff.staff);
    }
    // Each position record is keyed {staff, 0, 0}; a position that is not given leaves any
    // existing record alone.
    for (const auto& [tag, position] : {std::pair{kStaffFullNamePositionTag, &staff.namePosition},
                                        std::pair{kStaffAbbrNamePositionTag, &staff.abbreviationPosition}}) {
        if (*position) {
            RecordKey at{.number = key.number};
            records.Save(tag, at, **position);
        }
    }
    return true;
}

bool ApplyStaffAbbreviation(RecordStore& records, twobyte staff, const std::u16string& abbreviation) {
    RecordKey key{.number = static_cast<std::uint32_t>(staff)};
    auto spec = ReadRecord<EDTStaffSpec2012>(*records.Find(EDTStaffSpec2012_TAG, key));
    // As in ApplyStaff, a failed name block leaves the spec unsaved.
    if (!CreateNameBlock(records, abbreviation, spec.abbrNameText)) {
        return false;
    }
    records.Save(EDTStaffSpec2012_TAG, key, RecordBytesOf(spec));
    return true;
}

}  // namespace fxengine
