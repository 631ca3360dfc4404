// The scores of `fxhost run`: opened in order with the first current, each with the file it is written
// to; what the run changed in each, undone and redone on request, and the writing of the changed ones.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FXTypes.h"

struct RunScore {
    std::string path;
    std::string output;
    bool outputNamed = false;  // written whether the run changed it or not; otherwise only when changed
    utwobyte document = 0;
};

// Pairs each score with its output (the i-th named output is the i-th score's, the rest get their default
// name), then opens the scores in order and makes the first current. Nothing, with the reason, when more
// outputs than scores are named, two scores would be written to the same file, or a score cannot be opened.
std::optional<std::vector<RunScore>> OpenScores(const std::vector<std::string>& scorePaths,
                                                const std::vector<std::string>& outputPaths,
                                                std::string& error);

// Remembers what each score holds now; the changes printed later are counted from here.
void MarkScores(const std::vector<RunScore>& scores);

// Undoes every undo step of each score, newest first, printing each ("Undid \"Lusketh 1-4\""); with redo,
// then redoes them, oldest first. False, with the reason, when the engine refuses one.
bool UndoSteps(const std::vector<RunScore>& scores, bool redo, std::ostream& out, std::string& error);

// Prints what changed in each score since its mark and its undo steps; with several scores each under a
// heading. False, with the reason, when the changes cannot be worked out.
bool PrintChanges(const std::vector<RunScore>& scores, std::ostream& out, std::string& error);

// Writes each score whose output is named or which changed, printing "Wrote ...". A failed run writes
// none and says so for each that would have been written. False when a write failed.
bool WriteScores(const std::vector<RunScore>& scores, bool failed, std::ostream& out, std::ostream& err);
