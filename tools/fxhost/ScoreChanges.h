// What an invocation changed in a score: the score files before and after, compared measure by measure.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

// Prints the changes between two whole score files (FXSim_SaveDifferences), grouped by measure, with the
// changes that belong to no measure after them: records, then the rest of the score. The files are read
// piece by piece; only the frames and records of the first are kept, as compact text, until the second is
// read. Returns the number of changes printed, nothing (and prints nothing) when a file is not JSON.
std::optional<int> PrintScoreChanges(std::istream& before, std::istream& after, std::ostream& out);
