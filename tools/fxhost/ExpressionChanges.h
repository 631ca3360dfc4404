// Score expressions in the change list: each added, changed or removed, by its definition's text (or
// shape), its staff, measure and position.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is a score expression that the expressions' lines list, instead of the records' lines.
bool IsListedExpression(const FXSimRecordChange& record);
// "expression 1 "pp" on staff 2, measure 3 at 512 EDU added", "shape expression 4 on staff 1, measure 2
// removed", "expression 1 "pp" on staff 2, measure 3: lineAdd 0 -> 24", in the order of their records,
// then an older host's ('otDY'): "old expression 1 "pp" on staff 2, measure 3 at 480 added", "old shape
// expression 4 on staff list 7, measure 2 removed" (its position in EDU or EVPU as its definition takes
// it); the definition's text without its caret commands, as it was or is on that side.
std::vector<std::string> ExpressionLines(const FXSimChanges& changes);
