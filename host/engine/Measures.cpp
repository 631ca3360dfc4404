/*
 * Reads the highest measure number and a measure's length in EDU from the measure spec records.
 */
#include "Measures.h"

#include <cstdint>

#include "RecordFields.h"
#include "RecordLayouts.h"

namespace fxengine {

twobyte LastMeasure(const RecordStore& records) {
    // Before finds the last record numbered below 0x8000, which is the highest measure that fits a
    // positive twobyte.
    const auto last = records.Before(measurespec::kTag, {.number = 0x8000});
    return last ? static_cast<twobyte>(last->key.number) : 0;
}

TimeEdu32 MeasureDuration(const RecordStore& records, twobyte measure) {
    if (measure < 1) {
        return 0;
    }
    const RecordBytes* spec =
        records.Find(measurespec::kTag, {.number = static_cast<std::uint32_t>(measure)});
    if (!spec) {
        return 0;
    }
    // The beat count is widened to 32 bits before the multiplication, so for example 4 beats times
    // 1024 EDU gives 4096 without 16-bit overflow.
    const std::uint32_t beats = ReadField<std::uint16_t>(*spec, measurespec::kBeats);
    return static_cast<TimeEdu32>(beats * ReadField<std::uint16_t>(*spec, measurespec::kBeatLength));
}

}  // namespace fxengine
