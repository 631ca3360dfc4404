// The linked parts' own views (pages, systems, slot lists, staff reductions) as a score file lists them.
#pragma once

#include <cstddef>
#include <functional>

#include "DocumentContent.h"
#include "JsonText.h"
#include "ScoreFormat.h"

namespace fxengine {

// Each listed part whose view differs from the one a layout makes for it from the shared records, in
// part order: {"part": id, "pages": {the pages shorthand, compact form only}, "records": [the records that
// differ after it, as the records section writes them]}, each member only when it holds something,
// handed to put until it answers false.
// The blank pages of the pages shorthand are taken from blankPagesLeft (ScorePagesWriter.h).
void PutViewChanges(const DocumentContent& content, ScoreForm form, std::size_t& blankPagesLeft,
                    const std::function<bool(const Json&)>& put);
// The same in compact form as the member "views" of the object open, one view a line; nothing when no view
// differs.
void PutViewChanges(const DocumentContent& content, std::size_t& blankPagesLeft, JsonStream& stream);

}  // namespace fxengine
