/*
 * Reads measures from their 'SOMS' records, keyed by measure number. Each duration is beats times
 * beat length. Where the measure facts give a staff its own time signature, that signature is used
 * instead. A missing record yields 0 throughout, so callers need not check first that a measure
 * exists.
 */
#include "Measures.h"

#include <cstdint>

#include "FXRecords.h"
#include "RecordFields.h"

namespace fxengine {

twobyte LastMeasure(const RecordStore& records) {
    // Asks for the record just before number 0x8000, which lies past every positive twobyte
    // measure number, so the highest measure's record is the one found.
    const auto last = records.Before(EDTMeasureSpec2005_TAG, {.number = 0x8000});
    return last ? static_cast<twobyte>(last->key.number) : 0;
}

namespace {

const RecordBytes* MeasureSpec(const RecordStore& records, twobyte measure) {
    const auto key = MeasureSpecKey(measure);
    return key ? records.Find(EDTMeasureSpec2005_TAG, *key) : nullptr;
}

}  // namespace

std::optional<RecordKey> MeasureSpecKey(twobyte measure) {
    // Numbers below 1 get no key, so measure 0 and negative measures make every lookup miss and
    // give 0.
    return measure < 1 ? std::nullopt
                       : std::optional(RecordKey{.number = static_cast<std::uint32_t>(measure)});
}

TimeSignature MeasureTime(const RecordBytes& spec) {
    const auto fields = ReadRecord<EDTMeasureSpec2005>(spec);
    return {.beats = fields.beats, .beatLength = fields.beatLength};
}

TimeEdu32 MeasureDuration(const RecordStore& records, twobyte measure) {
    const RecordBytes* bytes = MeasureSpec(records, measure);
    if (!bytes) {
        return 0;
    }
    return MeasureTime(*bytes).Duration();
}

TimeEdu32 StaffMeasureDuration(const DocumentContent& content, twobyte staff, twobyte measure) {
    return StaffMeasureDuration(MeasureSpec(content.records, measure), content.facts, staff, measure);
}

TimeEdu32 StaffMeasureDuration(const RecordBytes* spec, const MeasureFacts& facts, twobyte staff,
                               twobyte measure) {
    const TimeEdu32 measureDuration = spec ? MeasureTime(*spec).Duration() : 0;
    const TimeSignature* own = staff != 0 ? facts.StaffTime(staff, measure) : nullptr;
    // The staff's own signature counts only when the measure exists, so a staff time on a missing
    // measure still gives 0; e.g. a 4/4 measure whose staff has its own 3/4 gives the 3/4
    // duration.
    return measureDuration != 0 && own ? own->Duration() : measureDuration;
}

TimeEdu32 StaffBeatLength(const DocumentContent& content, twobyte staff, twobyte measure) {
    const RecordBytes* bytes = MeasureSpec(content.records, measure);
    if (!bytes) {
        return 0;
    }
    // Unlike StaffMeasureDuration, staff 0 is passed to StaffTime as it stands.
    const TimeSignature* own = content.facts.StaffTime(staff, measure);
    return own ? own->beatLength : ReadRecord<EDTMeasureSpec2005>(*bytes).beatLength;
}

}  // namespace fxengine
