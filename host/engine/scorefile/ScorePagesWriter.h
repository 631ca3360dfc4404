// The pages shorthand a view is written with (ScorePagesReader.h reads it).
#pragma once

#include <cstddef>

#include "JsonText.h"
#include "RecordStore.h"

namespace fxengine {

// What the document's view says of its pages beyond the view read so far (base), applied to base as the
// reader applies it: the blank pages before and after the music, what most pages share as "all" where
// that says it in fewer entries, and each page's own entry. An empty object when the pages are as base
// has them. Blank pages are written only while blankPagesLeft (ScorePagesReader.h) holds them, and taken
// from it. What the shorthand cannot say (other flags, first systems, pages the blank pages and the
// layout do not give) is left for the records.
Json PagesToWrite(const RecordStore& document, RecordStore& base, const RecordStore& shared,
                  std::size_t& blankPagesLeft);

}  // namespace fxengine
