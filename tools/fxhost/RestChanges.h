// Multimeasure rests in the change list: each as the measures it spans, with its settings by name.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Whether the record is a multimeasure rest that the rests' lines list (one whose bytes read as its struct
// on both sides), instead of the records' lines.
bool IsListedRest(const FXSimRecordChange& record);
// "measures 5-7 added: shape 1, width 333", "measures 3-10 now 3-4: width 100 -> 120", "measure 6
// removed", in the order of their first measures.
std::vector<std::string> RestLines(const FXSimChanges& changes);
