// The pages shorthand of a score file (the score's, or a linked part's in its view), applied to the view
// read so far.
#pragma once

#include <cstddef>

#include "JsonReader.h"
#include "RecordStore.h"

namespace fxengine {

// {"blankBefore": 1, "blankAfter": 2, "all": {...}, "3": {...}}, each member optional: the blank pages
// placed first (ScorePages.h), then what "all" sets on every page, then what each numbered page's entry
// sets on that page, which must exist. An entry holds "size" [width, height], "margins" [top, left,
// bottom, right] in from the edges, "percent" and "holdMargins", each optional. The blank pages are taken
// from blankPagesLeft, the file's blank pages not placed yet (scorelimits::kBlankPages in all).
bool ReadPages(JsonValue value, const JsonPlace& place, JsonReader& reader, RecordStore& view,
               const RecordStore& shared, std::size_t& blankPagesLeft);

}  // namespace fxengine
