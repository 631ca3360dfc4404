// What the document window shows and the scroll view's sets of staves in the change list: page or scroll
// view, the zoom, the set shown, and each set's staves with their distances.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is a row of a set of staves that the view's lines say whole (its staff and distance
// are all it holds), instead of the records' lines.
bool IsListedStaffSetRow(const FXSimRecordChange& record);
// "page view -> scroll view", "zoom 100% -> 200%", "scroll view shows set 3 (was all staves)", "set 3:
// staves 2, 4 at -100, -350 (was empty)".
std::vector<std::string> ViewLines(const FXSimChanges& changes);
