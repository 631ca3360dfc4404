// Staff style assignments in the change list: each one added, changed or removed, by its style's number
// and name and the range of its staff it covers.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is an assignment that the assignments' lines list, instead of the records' lines.
bool IsListedAssignment(const FXSimRecordChange& record);
// "style 1 "Solo" on staff 4, measures 5 to 8 added", "style 1 "Solo" on staff 4, measures 5 to 8 -> style
// 1 "Solo" on staff 4, measure 5 at 512 EDU to measure 6", "style 2 "Tutti" on staff 1, measure 3
// removed", in the order of their records; the style's name as it was or is on that side. Fields the
// range does not say follow by name (": words2[0] 0 -> 3").
std::vector<std::string> StyleAssignmentLines(const FXSimChanges& changes);
