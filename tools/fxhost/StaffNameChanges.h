// Names in the change list: a staff's, a staff style's or a staff group's full or abbreviated name as its
// text (font commands and all) before and after, and each staff style added, changed or removed, by its name.
#pragma once

#include <string>
#include <vector>

#include "FXSimChanges.h"

// Records the changes leave alone are read in the current document, the one the changes are of.
// "staff 2 full name "Oboe" -> "^font(Times)Oboe"", "staff 3 abbreviated name "Vc." added",
// "style 1 "Solo" added", "style 1 "Solo" full name "Solo" -> "Tutti"", "group 1 of list 0 full name
// "Winds" -> "^font(Times)Winds"", in the order of their numbers.
std::vector<std::string> StaffNameLines(const FXSimChanges& changes);
