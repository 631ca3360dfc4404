#include "ScoreBase.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "FXRecords.h"
#include "LayerSettings.h"
#include "LayoutParams.h"
#include "NewDocument.h"

namespace fxengine {
namespace {

// The numbers 1, 2, ... the tag has records for, counted up to the first gap.
twobyte CountFromOne(const RecordStore& records, EXTAG tag) {
    twobyte count = 0;
    while (count < INT16_MAX && records.Find(tag, {.number = static_cast<std::uint32_t>(count + 1)})) {
        ++count;
    }
    return count;
}

}  // namespace

DocumentContent BaseContent(BaseSize size) {
    // The last base made is kept: opening a file and saving it again ask for the same one, and a copy
    // shares its records (so that the writer skips, unread, the records nothing changed).
    static std::mutex guard;
    static std::optional<std::pair<BaseSize, DocumentContent>> last;
    const std::lock_guard lock(guard);
    if (!last || last->first.staves != size.staves || last->first.measures != size.measures) {
        last.emplace(size, NewDocumentContent(size.staves, size.measures, LayerSettings::kDefaultMaxLayers,
                                              kDefaultLayoutParams));
    }
    return last->second;
}

BaseSize BaseSizeOf(const DocumentContent& content) {
    const twobyte staves = CountFromOne(content.records, EDTStaffSpec2012_TAG);
    const twobyte measures = CountFromOne(content.records, EDTMeasureSpec2005_TAG);
    const std::int64_t fitting = staves == 0 ? measures : kMaxBaseHolders / staves;
    return {.staves = staves, .measures = static_cast<twobyte>(std::min<std::int64_t>(measures, fitting))};
}

}  // namespace fxengine
