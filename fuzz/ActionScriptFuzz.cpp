// fxhost's action scripts, any bytes: a script parses or names its faulty line, reads the same with LF and
// CR LF line ends, and gives the actions its lines give one by one.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "ActionScript.h"
#include "FuzzSupport.h"

namespace {

// Two steps match only when they hold the same alternative, so each std::get on b below follows a
// get_if on a of the same type and cannot throw.
bool SameStep(const ScriptStep& a, const ScriptStep& b) {
    if (a.index() != b.index()) {
        return false;
    }
    // Put-file steps match when both or neither carry a reply and, when they do, the replies'
    // folder and name agree.
    if (const auto* put = std::get_if<PutFileStep>(&a)) {
        const auto& other = std::get<PutFileStep>(b);
        return put->reply.has_value() == other.reply.has_value() &&
               (!put->reply ||
                (put->reply->folder == other.reply->folder && put->reply->name == other.reply->name));
    }
    if (const auto* host = std::get_if<HostStep>(&a)) {
        const auto& other = std::get<HostStep>(b);
        return host->kind == other.kind && host->score == other.score && host->measures == other.measures &&
               host->staves == other.staves && host->modifiers == other.modifiers;
    }
    // A step that is neither put-file nor host is read as a dialog step, and is compared by its
    // text and every field of its action.
    const auto& left = std::get<DialogStep>(a);
    const auto& right = std::get<DialogStep>(b);
    return left.text == right.text && left.action.kind == right.action.kind &&
           left.action.dialog == right.action.dialog && left.action.item == right.action.item &&
           left.action.value == right.action.value && left.action.h == right.action.h &&
           left.action.v == right.action.v && left.action.modifiers == right.action.modifiers &&
           left.action.font == right.action.font && left.action.size == right.action.size &&
           left.action.effects == right.action.effects;
}

// Order counts: steps are matched pairwise by position, so the same actions in another order
// differ.
bool SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameStep(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<ScriptStep>> Parse(const std::string& script, std::string& error) {
    std::istringstream in(script);
    return ParseActionScript(in, error);
}

}  // namespace

// lf drops every CR; crlf also drops every CR but writes each LF as CR LF, so the bytes a\r\nb
// give lf a\nb and crlf a\r\nb.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string lf;
    std::string crlf;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\r') {
            continue;
        }
        lf.push_back(c);
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    std::string error;
    const auto steps = Parse(lf, error);
    std::string crlfError;
    const auto crlfSteps = Parse(crlf, crlfError);
    // Both texts must succeed or fail together, and with the same error text.
    fuzz::Require(steps.has_value() == crlfSteps.has_value() && error == crlfError,
                  "CR LF line ends read as LF ones");
    if (!steps) {
        // A failure's message begins with "line ".
        fuzz::Require(error.rfind("line ", 0) == 0, "a faulty script names its line");
        return 0;
    }
    fuzz::Require(SameSteps(*steps, *crlfSteps), "CR LF line ends give the same actions");
    // Each line of the LF text is parsed alone, in order, and the actions they give, joined, must
    // equal those of the whole script.
    std::vector<ScriptStep> byLine;
    std::istringstream lines(lf);
    for (std::string line; std::getline(lines, line);) {
        const auto parsed = ParseActionLine(line, error);
        // Every line of a script that parsed must parse on its own too, perhaps to no action at
        // all.
        fuzz::Require(parsed.has_value(), "each line of a good script is an action or nothing");
        byLine.insert(byLine.end(), parsed->begin(), parsed->end());
    }
    fuzz::Require(SameSteps(*steps, byLine), "a script gives the actions of its lines");
    return 0;
}
