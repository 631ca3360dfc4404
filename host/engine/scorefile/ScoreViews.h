// What the two directions of a score file's views share: the records whose hidden flag each part keeps
// its own of, and the members that list those a part shows otherwise than the score.
#pragma once

#include "FXRecords.h"

namespace fxengine {

struct PerViewHides {
    EXTAG tag;
    const char* hidden;
    const char* shown;
    // What one record is called in a message.
    const char* what;
};

inline constexpr PerViewHides kPerViewHides[] = {
    {EDTPageText_TAG, "hiddenPageTexts", "shownPageTexts", "page text"},
    {EDTScoreExpression2009_TAG, "hiddenExpressions", "shownExpressions", "score expression"},
    {EDTOldScoreExpression_TAG, "hiddenOldExpressions", "shownOldExpressions", "old score expression"},
};

}  // namespace fxengine
