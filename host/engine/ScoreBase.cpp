/*
 * Builds a new document of a given number of staves and measures with default layers and layout,
 * and reads that size back from a document's records.
 */
#include "ScoreBase.h"

#include <algorithm>

#include "FXRecords.h"
#include "LayerSettings.h"
#include "LayoutParams.h"
#include "NewDocument.h"

namespace fxengine {
namespace {

// The numbers 1, 2, ... the tag has records for, counted up to the first gap.
twobyte CountFromOne(const RecordStore& records, EXTAG tag) {
    twobyte count = 0;
    // Counting stops at the first missing number, so staves 1, 2 and 4 count as 2; the count never
    // passes INT16_MAX.
    while (count < INT16_MAX && records.Find(tag, {.number = static_cast<std::uint32_t>(count + 1)})) {
        ++count;
    }
    return count;
}

}  // namespace

DocumentContent BaseContent(BaseSize size) {
    return NewDocumentContent(size.staves, size.measures, LayerSettings::kDefaultMaxLayers,
                              kDefaultLayoutParams);
}

BaseSize BaseSizeOf(const DocumentContent& content) {
    const twobyte staves = CountFromOne(content.records, EDTStaffSpec2012_TAG);
    const twobyte measures = CountFromOne(content.records, EDTMeasureSpec2005_TAG);
    // Measures are capped at kMaxBaseHolders divided by the staves, so staves times measures stays
    // within it; with no staves there is no division and the counted measures stand.
    const std::int64_t fitting = staves == 0 ? measures : kMaxBaseHolders / staves;
    return {.staves = staves, .measures = static_cast<twobyte>(std::min<std::int64_t>(measures, fitting))};
}

}  // namespace fxengine
