// What an invocation changed in a score: the score files before and after, compared measure by measure.
#pragma once

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

// Prints the changes between two whole score files (FXSim_WholeScoreText), grouped by measure, with the
// changes that belong to no measure last. Returns the number of changes printed.
int PrintScoreChanges(const nlohmann::json& before, const nlohmann::json& after, std::ostream& out);
