/*
 * Opens the scores of a run, pairs each with the file it goes to, and later reports, undoes and
 * writes what the run did to them. OpenScores plans every output before opening anything, so a
 * clash ends the run before any document is open, and it makes the first score current. MarkScores
 * must be called before the plug-in runs, because PrintChanges lists each score's changes since
 * that mark. IsWritten decides both the "nothing written" note in PrintChanges and whether
 * WriteScores writes a score.
 */
#include "RunScores.h"

#include <filesystem>

#include "FXFunctions.h"
#include "FXSim.h"
#include "FXSimChanges.h"
#include "ScoreChanges.h"
#include "ScoreOutput.h"

namespace fs = std::filesystem;

namespace {

// The same file, as far as the names tell.
fs::path Normal(const std::string& path) {
    // Compares paths by their text only: "out.json" and "./d/../out.json" match, but two links to
    // one file do not.
    return fs::absolute(path).lexically_normal();
}

std::optional<std::vector<RunScore>> PlanOutputs(const std::vector<std::string>& scorePaths,
                                                 const std::vector<std::string>& outputPaths,
                                                 std::string& error) {
    // Outputs are paired with scores by position, so a surplus output has no score to go with and
    // the run stops here.
    if (outputPaths.size() > scorePaths.size()) {
        error = std::to_string(outputPaths.size()) + " outputs named for " +
                std::to_string(scorePaths.size()) +
                " score(s); give one -o per score, in the order of the scores";
        return std::nullopt;
    }
    std::vector<RunScore> scores;
    for (std::size_t i = 0; i < scorePaths.size(); ++i) {
        const bool named = i < outputPaths.size();
        scores.push_back({scorePaths[i], named ? outputPaths[i] : DefaultOutputPath(scorePaths[i]), named});
        // Each output is checked against every earlier one, named or default, so a default name
        // clashing with a named one is caught too.
        for (std::size_t other = 0; other < i; ++other) {
            if (Normal(scores[other].output) == Normal(scores[i].output)) {
                error = scores[other].path + " and " + scores[i].path + " would both be written to " +
                        scores[i].output + "; give one -o per score, in the order of the scores";
                return std::nullopt;
            }
        }
    }
    return scores;
}

// Prints what changed since the document's mark. The names the list gives read the records the run left
// alone from the current document, so the document listed is current meanwhile.
bool PrintDifferences(utwobyte document, std::ostream& out, std::string& error) {
    // A null list means the engine could not work out the changes, and its last error is passed
    // on.
    const FXSimChanges* changes = FXSim_ChangesSinceMark(document);
    if (!changes) {
        error = FXSim_LastError();
        return false;
    }
    const utwobyte current = FX_GetCurrentViriziDocument(FX_INTERFACE_VERSION);
    FXSim_SetCurrentDocument(document);
    PrintScoreChanges(*changes, out);
    // Restores the document that was current before, so listing one score never leaves another
    // current for the steps after it.
    FXSim_SetCurrentDocument(current);
    // The list holds both states of what changed: freed before the score is saved.
    FXSim_ReleaseChanges(changes);
    return true;
}

// The newest undo step's name of a document.
std::string NewestStep(utwobyte document) {
    const std::size_t count = FXSim_UndoStepCount(document);
    // With no steps no name is asked for, and a null name becomes "" rather than being passed to
    // std::string.
    const char* name = count > 0 ? FXSim_UndoStepName(document, count - 1) : nullptr;
    return name ? name : "";
}

// Whether a score is written: when its output is named, or the run changed it.
bool IsWritten(const RunScore& score) {
    // An unchanged score with an unnamed output is left alone; a changed one goes to its default
    // output.
    return score.outputNamed || FXSim_DocumentChanged(score.document);
}

}  // namespace

std::optional<std::vector<RunScore>> OpenScores(const std::vector<std::string>& scorePaths,
                                                const std::vector<std::string>& outputPaths,
                                                std::string& error) {
    auto scores = PlanOutputs(scorePaths, outputPaths, error);
    if (!scores) {
        return std::nullopt;
    }
    // Opened in order; the first score that cannot be opened ends this with the engine's error.
    for (RunScore& score : *scores) {
        score.document = FXSim_OpenScore(score.path.c_str());
        if (score.document == 0) {
            error = FXSim_LastError();
            return std::nullopt;
        }
    }
    // With no scores, no document is made current.
    if (!scores->empty()) {
        FX_SetCurrentViriziDocument(scores->front().document, FX_INTERFACE_VERSION);
    }
    return scores;
}

void MarkScores(const std::vector<RunScore>& scores) {
    for (const RunScore& score : scores) {
        FXSim_MarkDocument(score.document);
    }
}

bool UndoSteps(const std::vector<RunScore>& scores, bool redo, std::ostream& out, std::string& error) {
    // Names the score only when there are several, as PrintChanges heads them.
    const auto label = [&](const RunScore& score) { return scores.size() > 1 ? " in " + score.path : ""; };
    for (const RunScore& score : scores) {
        // Read once before undoing, so each loop runs this many times whatever the engine's count
        // does meanwhile, and redo repeats exactly as many steps.
        const std::size_t steps = FXSim_UndoStepCount(score.document);
        for (std::size_t step = 0; step < steps; ++step) {
            // Read before the undo, so the message names the step being undone.
            const std::string name = NewestStep(score.document);
            if (!FXSim_Undo(score.document)) {
                error = "the host refused to undo \"" + name + "\"" + label(score);
                return false;
            }
            out << "Undid \"" << name << "\"" << label(score) << "\n";
        }
        for (std::size_t step = 0; redo && step < steps; ++step) {
            if (!FXSim_Redo(score.document)) {
                error = "the host refused to redo a step" + label(score);
                return false;
            }
            // Read after the redo, so the name is that of the step just redone.
            out << "Redid \"" << NewestStep(score.document) << "\"" << label(score) << "\n";
        }
    }
    return true;
}

bool PrintChanges(const std::vector<RunScore>& scores, std::ostream& out, std::string& error) {
    for (const RunScore& score : scores) {
        if (scores.size() > 1) {
            // The first score is the current one, as OpenScores made it.
            out << "Score " << score.path << (&score == &scores.front() ? " (current)" : "") << ":\n";
        }
        // An unchanged score with a named output is still written, so only the other case says
        // nothing is written.
        if (!FXSim_DocumentChanged(score.document)) {
            out << (IsWritten(score) ? "Nothing changed.\n" : "Nothing changed; nothing written.\n");
        } else if (!PrintDifferences(score.document, out, error)) {
            return false;
        }
        // Listed from index 0 upward.
        for (std::size_t step = 0; step < FXSim_UndoStepCount(score.document); ++step) {
            out << "Undo step: \"" << FXSim_UndoStepName(score.document, step) << "\"\n";
        }
    }
    return true;
}

// Carries on after a write fails, so every score is tried; the result is false if any write
// failed.
bool WriteScores(const std::vector<RunScore>& scores, bool failed, std::ostream& out, std::ostream& err) {
    bool written = true;
    for (const RunScore& score : scores) {
        if (!IsWritten(score)) {
            continue;
        }
        std::string error;
        // What was printed comes first when the score goes to the same place (-o /dev/stdout).
        out.flush();
        // On a failed run, written stays true: the result speaks only of writes that were tried.
        if (failed) {
            // The document of a run that did not do what was asked must not replace the user's score.
            err << "fxhost: the run failed; nothing written to " << score.output << "\n";
        } else if (!WriteScore(score.document, score.output, error)) {
            err << "fxhost: " << error << "\n";
            written = false;
        } else {
            out << "Wrote " << score.output << "\n";
        }
    }
    return written;
}
