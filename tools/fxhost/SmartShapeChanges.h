// Smart shapes in the change list: each by its kind and where its ends stand.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is a smart shape that the shapes' lines list (one whose bytes read as its struct on
// both sides), instead of the records' lines.
bool IsListedSmartShape(const FXSimRecordChange& record);
// "shape 3 added: a slur from entry 2 to entry 7 of staff 1, measure 1", "shape 5 added: a slur from entry
// 4 of staff 1, measure 1 to entry 1 of staff 1, measure 2" (entries named as the document now holds
// them, one no frame holds by its number), "shape 4 added: a shape of type 3 from 0 in measure 1 to 512
// in measure 3 on staff 2", "shape 3 removed: ...", "shape 3 now: ...", in the order of their numbers.
std::vector<std::string> SmartShapeLines(const FXSimChanges& changes);
