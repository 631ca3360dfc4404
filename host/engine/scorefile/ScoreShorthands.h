// The shorthands of a version-2 score file, applied to the document read so far: time signatures and keys
// from a measure on, and the names and first clefs of staves.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "DocumentContent.h"
#include "FXTypes.h"

namespace fxengine {

struct TimeChange {
    twobyte measure;
    TimeSignature time;
};

struct KeyChange {
    twobyte measure;
    twobyte key;
};

struct StaffShorthand {
    twobyte staff;
    std::optional<std::u16string> name = std::nullopt;
    std::optional<std::uint8_t> clef = std::nullopt;
    // The records 'otNS' and 'otns' {staff, 0}.
    std::optional<RecordBytes> namePosition = std::nullopt;
    std::optional<RecordBytes> abbreviationPosition = std::nullopt;
};

// Changes are in ascending order of measure. Each one's time signature goes into the measure records
// from its measure up to the next one's; the last one's up to the last measure.
void ApplyTimes(RecordStore& records, std::span<const TimeChange> changes);
// Each one's key holds from its measure up to the next one's; the last one's up to the last measure, or
// for its own measure alone when that lies beyond.
void ApplyKeys(DocumentContent& content, std::span<const KeyChange> changes);
// The last measure the last key change covers.
twobyte LastKeyedMeasure(const RecordStore& records, twobyte measure);

// The staff, which exists, gets its first clef, which its frame holders then name in every measure, as on
// a staff made with that clef, its full name as a new raw text ('txbl') and a new text block showing it,
// and the positions of its names. False when no raw text or block number is left.
bool ApplyStaff(RecordStore& records, const StaffShorthand& staff);
// The staff, which exists, gets its abbreviated name as a new raw text and a new text block showing it.
// False when no raw text or block number is left.
bool ApplyStaffAbbreviation(RecordStore& records, twobyte staff, const std::u16string& abbreviation);

}  // namespace fxengine
