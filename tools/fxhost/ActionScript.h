// The user's side of dialogs on the command line: actions a user would take, one per line, e.g.
//   click 20006 7          set 20900 25 on    set 20900 9 off    type 20003 7 My setting
//   choose 20003 5 2       clickat 20300 40 25 shift      key 20300 a       close 20006      closebox 20006
//   activate 20300   paint 20300   wait 500   alert yes   font 3 12 1   font cancel
//   putfile /tmp/out report.txt    putfile cancel
// and changes the user makes in the host while a window stays open:
//   select 2 3-5    select 1 3:2-5:3 1-2    select 1 none    score 2    menu    menu shift
// Dialogs are named by their resource id. Empty lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "FXSimDialogs.h"
#include "platform/Browser.h"

// A dialog action with the text it owns (FXSimAction only points at it).
struct DialogStep {
    FXSimAction action{};
    std::string text;
};

// A reply of the save-as dialog; nothing = cancel.
struct PutFileStep {
    std::optional<platform::launch::PutFileReply> reply;
};

// A change in the host between dialog actions: a selection made (or removed) in a score, a score made
// current, or the plug-in's menu item chosen again. Scores count from 1 in the order they were given.
struct HostStep {
    enum class Kind { kSelect, kCurrent, kMenu };
    Kind kind = Kind::kSelect;
    int score = 1;
    std::string measures;  // empty: nothing selected
    std::string staves;    // empty: every staff
    std::uint32_t modifiers = 0;
};

using ScriptStep = std::variant<DialogStep, PutFileStep, HostStep>;

// A host action ("select", "score", "menu"); nothing with the reason when the line is one but malformed;
// an empty vector when the line is not a host action.
std::optional<std::vector<ScriptStep>> ParseHostAction(const std::vector<std::string>& words,
                                                       std::string& error);

// One line; nothing with the reason when it is not an action. A skipped line gives an empty vector.
std::optional<std::vector<ScriptStep>> ParseActionLine(const std::string& line, std::string& error);
// Every line of a script, ended by LF or CR LF; the reason names the line of the first fault.
std::optional<std::vector<ScriptStep>> ParseActionScript(std::istream& in, std::string& error);
