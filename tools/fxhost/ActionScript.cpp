/*
 * Parses fxhost's action scripts into ScriptSteps, one line at a time. Each line is split into
 * words and dispatched on its first word: verbs in the dialog table are checked against their
 * Shape, which fixes how many numbers follow the dialog id; wait, alert, font and putfile are
 * parsed here; and any other verb goes to ParseHostAction. Blank lines and lines whose first word
 * starts with # yield no steps. An error comes back as an empty optional with its reason in error,
 * which ParseActionScript prefixes with the line number.
 */
#include "ActionScript.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/TextEncoding.h"

namespace {

struct Words {
    std::vector<std::string> words;
    // rest keeps the spacing as typed, so the text of a type line keeps its inner spaces.
    std::string rest;  // the line after the first three words, as typed
};

// The second scan steps over three words and the blanks before them. For "type 3 4  Hello  world"
// it gives rest "Hello  world", with the double space kept; a line of three words or fewer gives
// an empty rest.
Words Split(const std::string& line) {
    Words result;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        result.words.push_back(word);
    }
    std::size_t at = 0;
    for (int word = 0; word < 3; ++word) {
        at = line.find_first_not_of(" \t", at);
        at = at == std::string::npos ? at : line.find_first_of(" \t", at);
    }
    at = at == std::string::npos ? at : line.find_first_not_of(" \t", at);
    result.rest = at == std::string::npos ? std::string() : line.substr(at);
    return result;
}

// from_chars must use up the whole word, so "", "12x" and "+5" all fail. A value outside min to
// max fails too, as does one too large for long, which from_chars reports as out of range.
std::optional<long> Number(const std::string& word, long min, long max) {
    long value = 0;
    const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (problem != std::errc() || end != word.data() + word.size() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

struct Shape {
    FXSimActionKind kind;
    // key has no numbers but takes one more word, its character, which DialogAction allows for.
    std::size_t numbers;  // numbers after the dialog id
    const char* usage;
};

// Actions aimed at a dialog: the verb, the dialog id, then their numbers.
const std::map<std::string, Shape, std::less<>> kDialogActions{
    {"click", {FXSIM_CLICK, 1, "click DIALOG ITEM"}},
    {"type", {FXSIM_TYPE, 1, "type DIALOG ITEM TEXT"}},
    {"choose", {FXSIM_CHOOSE, 2, "choose DIALOG ITEM ENTRY"}},
    {"set", {FXSIM_SET, 2, "set DIALOG ITEM on|off"}},
    {"clickat", {FXSIM_CLICK_AT, 2, "clickat DIALOG H V [shift] [option] [command]"}},
    {"key", {FXSIM_KEY, 0, "key DIALOG CHARACTER"}},
    {"closebox", {FXSIM_CLOSE_BOX, 0, "closebox DIALOG"}},
    {"close", {FXSIM_CLOSE_REQUEST, 0, "close DIALOG"}},
    {"activate", {FXSIM_ACTIVATE, 0, "activate DIALOG"}},
    {"paint", {FXSIM_PAINT, 0, "paint DIALOG"}},
};

// Each modifier named on a clickat line ORs its bit into the step; naming one twice changes
// nothing.
const std::map<std::string, std::uint32_t, std::less<>> kModifiers{
    {"shift", 0x0200}, {"option", 0x0800}, {"command", 0x0100}};

const std::map<std::string, fourbyte, std::less<>> kStates{{"on", 1}, {"off", 0}};

const std::map<std::string, twobyte, std::less<>> kAnswers{{"ok", 1}, {"cancel", 2}, {"yes", 6}, {"no", 7}};

constexpr long kMaxCoordinate = 32767;

std::optional<std::vector<ScriptStep>> Fail(std::string& error, const std::string& reason) {
    error = reason;
    return std::nullopt;
}

// needed counts the verb, the dialog id, the shape's numbers and, for key, one character. For
// example, choose needs four words. A type line may have any number of words after these, since
// they are its text, and a clickat line may have any number of modifiers; every other verb must
// have exactly needed words.
std::optional<std::vector<ScriptStep>> DialogAction(const Shape& shape, const Words& words,
                                                    std::string& error) {
    const auto& w = words.words;
    const bool typed = shape.kind == FXSIM_TYPE;
    const bool key = shape.kind == FXSIM_KEY;
    const std::size_t needed = 2 + shape.numbers + (key ? 1 : 0);
    const bool extra = shape.kind == FXSIM_CLICK_AT ? false : (!typed && w.size() > needed);
    if (w.size() < needed || extra) {
        return Fail(error, std::string("expected ") + shape.usage);
    }
    const auto dialog = Number(w[1], -32768, 32767);
    if (!dialog) {
        return Fail(error, "\"" + w[1] + "\" is not a dialog id");
    }
    DialogStep step;
    step.action.kind = shape.kind;
    step.action.dialog = static_cast<twobyte>(*dialog);
    step.action.alertType = -1;
    if (shape.kind == FXSIM_CLICK_AT) {
        const auto h = Number(w[2], -kMaxCoordinate, kMaxCoordinate);
        const auto v = Number(w[3], -kMaxCoordinate, kMaxCoordinate);
        if (!h || !v) {
            return Fail(error, std::string("expected ") + shape.usage);
        }
        step.action.h = static_cast<fourbyte>(*h);
        step.action.v = static_cast<fourbyte>(*v);
        for (std::size_t at = 4; at < w.size(); ++at) {
            const auto modifier = kModifiers.find(w[at]);
            if (modifier == kModifiers.end()) {
                return Fail(error, "\"" + w[at] + "\" is not a modifier key (shift, option, command)");
            }
            step.action.modifiers |= modifier->second;
        }
    } else if (shape.numbers > 0) {
        // Item and entry numbers start at 1, so 0 is rejected.
        const auto item = Number(w[2], 1, 32767);
        if (!item) {
            return Fail(error, "\"" + w[2] + "\" is not an item number");
        }
        step.action.item = static_cast<fourbyte>(*item);
        if (shape.kind == FXSIM_CHOOSE) {
            const auto entry = Number(w[3], 1, 32767);
            if (!entry) {
                return Fail(error, "\"" + w[3] + "\" is not an entry number (the first is 1)");
            }
            step.action.value = static_cast<fourbyte>(*entry);
        }
        if (shape.kind == FXSIM_SET) {
            const auto state = kStates.find(w[3]);
            if (state == kStates.end()) {
                return Fail(error, "\"" + w[3] + "\" is not a state (on, off)");
            }
            step.action.value = state->second;
        }
    }
    if (typed) {
        step.text = words.rest;
    }
    if (key) {
        // The character must convert to exactly one unit; a word that fails to convert, or
        // converts to more than one unit, is rejected.
        const auto units = platform::text::fromUtf8(w[2]);
        if (!units || units->size() != 1) {
            return Fail(error, "\"" + w[2] + "\" is not one character");
        }
        step.action.value = static_cast<fourbyte>((*units)[0]);
    }
    return std::vector<ScriptStep>{step};
}

std::optional<std::vector<ScriptStep>> OtherAction(const std::vector<std::string>& w, std::string& error) {
    DialogStep step;
    step.action.alertType = -1;
    if (w[0] == "wait") {
        // A wait line takes exactly one number, from 0 to 86400000 milliseconds, which is one day.
        const auto ms = w.size() == 2 ? Number(w[1], 0, 86400000) : std::nullopt;
        if (!ms) {
            return Fail(error, "expected wait MILLISECONDS");
        }
        step.action.kind = FXSIM_ADVANCE_TIME;
        step.action.value = static_cast<fourbyte>(*ms);
        return std::vector<ScriptStep>{step};
    }
    if (w[0] == "alert") {
        const auto answer = w.size() == 2 ? kAnswers.find(w[1]) : kAnswers.end();
        if (answer == kAnswers.end()) {
            return Fail(error, "expected alert ok|cancel|yes|no");
        }
        step.action.kind = FXSIM_ALERT_ANSWER;
        step.action.value = answer->second;
        return std::vector<ScriptStep>{step};
    }
    if (w[0] == "font") {
        if (w.size() == 2 && w[1] == "cancel") {
            step.action.kind = FXSIM_FONT_CANCEL;
            return std::vector<ScriptStep>{step};
        }
        // A font line takes exactly three numbers: the font from 0, the size from 1 and the
        // effects from 0. Any other count is rejected.
        const auto font = w.size() == 4 ? Number(w[1], 0, 32767) : std::nullopt;
        const auto size = w.size() == 4 ? Number(w[2], 1, 32767) : std::nullopt;
        const auto effects = w.size() == 4 ? Number(w[3], 0, 32767) : std::nullopt;
        if (!font || !size || !effects) {
            return Fail(error, "expected font NUMBER SIZE EFFECTS, or font cancel");
        }
        step.action.kind = FXSIM_FONT_CHOICE;
        step.action.font = static_cast<twobyte>(*font);
        step.action.size = static_cast<twobyte>(*size);
        step.action.effects = static_cast<twobyte>(*effects);
        return std::vector<ScriptStep>{step};
    }
    if (w[0] == "putfile") {
        if (w.size() == 2 && w[1] == "cancel") {
            // A default-constructed PutFileStep is the cancelled answer; otherwise the folder and
            // name words become the reply.
            return std::vector<ScriptStep>{PutFileStep{}};
        }
        if (w.size() != 3) {
            return Fail(error, "expected putfile FOLDER NAME, or putfile cancel");
        }
        return std::vector<ScriptStep>{PutFileStep{platform::launch::PutFileReply{w[1], w[2]}}};
    }
    // ParseHostAction's failure, or a non-empty list, is passed on as it is. An empty list means
    // that it did not take the verb either, so the unknown-action error is reported here.
    auto host = ParseHostAction(w, error);
    if (!host || !host->empty()) {
        return host;
    }
    return Fail(error, "\"" + w[0] +
                           "\" is not an action (click, set, type, choose, clickat, key, close, closebox, "
                           "activate, paint, wait, alert, font, putfile, select, score, menu)");
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseActionLine(const std::string& line, std::string& error) {
    const Words words = Split(line);
    // Any first word that starts with #, such as "#click", makes the whole line a comment.
    if (words.words.empty() || words.words[0].starts_with('#')) {
        return std::vector<ScriptStep>{};
    }
    const auto shape = kDialogActions.find(words.words[0]);
    return shape != kDialogActions.end() ? DialogAction(shape->second, words, error)
                                         : OtherAction(words.words, error);
}

// Parsing stops at the first bad line, and the steps of earlier lines are dropped with it. Lines
// are counted from 1, blank and comment lines included.
std::optional<std::vector<ScriptStep>> ParseActionScript(std::istream& in, std::string& error) {
    std::vector<ScriptStep> steps;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Scripts written on other systems end their lines with CR LF.
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        const auto parsed = ParseActionLine(line, error);
        if (!parsed) {
            error = "line " + std::to_string(number) + ": " + error;
            return std::nullopt;
        }
        steps.insert(steps.end(), parsed->begin(), parsed->end());
    }
    return steps;
}
