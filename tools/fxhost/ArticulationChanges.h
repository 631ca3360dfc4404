// Articulations and note-attached expressions in the change list: each by its definition and the entry
// it is on, named by staff, measure, layer and place in the frame as the document now holds it (an entry
// no frame holds, by its number).
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is an articulation or a note-attached expression that these lines list (one whose
// bytes read as its struct on both sides), instead of the records' lines.
bool IsListedEntryMark(const FXSimRecordChange& record);
// "articulation 3 added on entry 4 of staff 1, measure 2", "text expression 5 at [0, 36] removed from
// entry 1 of staff 2, measure 1, layer 2", "articulation on entry 4 of staff 1, measure 2: definition 3 ->
// 5", in the order of the records.
std::vector<std::string> EntryMarkLines(const FXSimChanges& changes);
