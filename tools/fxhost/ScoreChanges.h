// What an invocation changed in a score: the engine's differences since the mark, listed measure by
// measure in the terms of score files.
#pragma once

#include <ostream>

#include "FXSimChanges.h"

// Prints the changes, grouped by measure, with the changes that belong to no measure after them:
// records, then the rest of the score. Returns the number of changes printed.
int PrintScoreChanges(const FXSimChanges& changes, std::ostream& out);
