// The host actions of a script read from their words: a selection made in a score, a score made current,
// the menu item chosen again.
#include <charconv>
#include <map>

#include "ActionScript.h"
#include "SelectionSpec.h"

namespace {

// Accepts only a whole decimal number from 1 to 32767. A sign, a blank or trailing text is
// refused; for example "2x" fails because from_chars stops before the end.
std::optional<int> ScoreNumber(const std::string& word) {
    int value = 0;
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (problem != std::errc() || end != word.data() + word.size() || value < 1 || value > 32767) {
        return std::nullopt;
    }
    return value;
}

// Each word names one bit. The bits of every word given are ORed into the step, so a repeated word
// changes nothing.
const std::map<std::string, std::uint32_t, std::less<>> kMenuModifiers{
    {"shift", 0x0200}, {"option", 0x0800}, {"command", 0x0100}};

std::optional<std::vector<ScriptStep>> Refuse(std::string& error, const std::string& reason) {
    error = reason;
    return std::nullopt;
}

}  // namespace

// An empty line and an unknown first word both give no steps and no error, so the caller can try
// other readers of the line.
std::optional<std::vector<ScriptStep>> ParseHostAction(const std::vector<std::string>& w,
                                                       std::string& error) {
    if (w.empty()) {
        return std::vector<ScriptStep>{};
    }
    HostStep step;
    if (w[0] == "select") {
        // The size is checked before w[1] and w[2] are read. Only three or four words can name a
        // score, and when the score is refused, w[2] is never reached.
        const auto score = w.size() >= 3 && w.size() <= 4 ? ScoreNumber(w[1]) : std::nullopt;
        // "none" takes no staves: "select 1 none" clears the selection, while "select 1 none 2" is
        // refused.
        if (!score || (w[2] == "none" && w.size() != 3)) {
            return Refuse(error, "expected select SCORE MEASURES [STAVES], or select SCORE none");
        }
        step.kind = HostStep::Kind::kSelect;
        step.score = *score;
        if (w[2] != "none") {
            SelectionSpec spec;
            std::string reason;
            const auto measures = ParseMeasures(w[2], reason);
            // The measures and staves are only checked here, against their own grammar. The step
            // keeps the words, and they are read into a region when the step is played.
            if (!measures || (w.size() == 4 && !ParseStaves(w[3], spec, reason))) {
                return Refuse(error, reason);
            }
            step.measures = w[2];
            step.staves = w.size() == 4 ? w[3] : std::string();
        }
        return std::vector<ScriptStep>{step};
    }
    if (w[0] == "score") {
        const auto score = w.size() == 2 ? ScoreNumber(w[1]) : std::nullopt;
        if (!score) {
            return Refuse(error, "expected score SCORE (the first given is 1)");
        }
        step.kind = HostStep::Kind::kCurrent;
        step.score = *score;
        return std::vector<ScriptStep>{step};
    }
    if (w[0] == "menu") {
        step.kind = HostStep::Kind::kMenu;
        // Plain "menu" chooses the item again with no modifier keys held.
        for (std::size_t at = 1; at < w.size(); ++at) {
            const auto modifier = kMenuModifiers.find(w[at]);
            if (modifier == kMenuModifiers.end()) {
                return Refuse(error, "\"" + w[at] + "\" is not a modifier key (shift, option, command)");
            }
            step.modifiers |= modifier->second;
        }
        return std::vector<ScriptStep>{step};
    }
    return std::vector<ScriptStep>{};
}
