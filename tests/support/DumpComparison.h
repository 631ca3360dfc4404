// Comparing two documents by their dumps (FXSim_DumpDocument): with the entries' numbers left out where a
// run makes entries anew, and the lines that differ shown when a comparison fails.
#pragma once

#include <string>

// The document's dump with the entries' numbers left out: a copy made again gets a new number.
std::string WithoutEntryNumbers(const std::string& dump);
// The dump without any entry numbers, in frames or in the keys of entry-attached records (those lines
// sorted): a copy or companion made again gets a new number.
std::string Unnumbered(const std::string& dump);

// The lines of one dump missing from the other, each led by "- " (only in before) or "+ " (only in after):
// what a failed comparison of two dumps shows.
std::string Differences(const std::string& before, const std::string& after);
