// The user's side of the engine's dialogs in tests: scripted actions and what the dialogs showed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "FXSim.h"
#include "FXSimDialogs.h"

namespace dialogscript {

inline void Queue(FXSimActionKind kind, twobyte dialog, fourbyte item = 0, fourbyte value = 0) {
    FXSimAction action{};
    action.kind = kind;
    action.dialog = dialog;
    action.item = item;
    action.value = value;
    action.alertType = -1;
    FXSim_QueueAction(&action);
}

inline void Click(twobyte dialog, fourbyte item) {
    Queue(FXSIM_CLICK, dialog, item);
}

// Chooses a pop-up's entry (1-based).
inline void Choose(twobyte dialog, fourbyte item, fourbyte entry) {
    Queue(FXSIM_CHOOSE, dialog, item, entry);
}

// Types text into an edit box, replacing what it held.
inline void Type(twobyte dialog, fourbyte item, const char* text) {
    FXSimAction action{};
    action.kind = FXSIM_TYPE;
    action.dialog = dialog;
    action.item = item;
    action.text = text;
    action.alertType = -1;
    FXSim_QueueAction(&action);
}

inline void CloseBox(twobyte dialog) {
    Queue(FXSIM_CLOSE_BOX, dialog);
}

// Plays the actions queued so far.
inline void Play() {
    FXSim_RunQueuedActions();
}

inline void AdvanceTime(ufourbyte milliseconds) {
    Queue(FXSIM_ADVANCE_TIME, 0, 0, static_cast<fourbyte>(milliseconds));
}

// The next host alert answers answer.
inline void AnswerAlert(twobyte answer) {
    Queue(FXSIM_ALERT_ANSWER, 0, 0, answer);
}

// The descriptions of the dialogs shown so far, in the order they were shown.
inline std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < FXSim_LogCount("dialog"); ++i) {
        const std::string line = FXSim_LogLine("dialog", i);
        if (line.rfind("closed ", 0) != 0) {
            shown.push_back(line);
        }
    }
    return shown;
}

// The line of an item in the last description of a dialog in the engine's dialog log.
inline std::string ItemLineAtOpen(twobyte dialog, int item) {
    const std::string prefix = "dialog " + std::to_string(dialog) + " ";
    std::string description;
    for (const std::string& shown : Shown()) {
        if (shown.rfind(prefix, 0) == 0) {
            description = shown;
        }
    }
    std::istringstream lines(description);
    const std::string itemPrefix = std::to_string(item) + " ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(itemPrefix, 0) == 0) {
            return line;
        }
    }
    ADD_FAILURE() << "dialog " << dialog << " item " << item << " was not shown";
    return {};
}

// An item of a dialog as it was when the dialog opened, from the engine's dialog log.
inline fourbyte ValueAtOpen(twobyte dialog, int item) {
    const std::string line = ItemLineAtOpen(dialog, item);
    const std::size_t at = line.find(", value ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 8));
}

inline bool EnabledAtOpen(twobyte dialog, int item) {
    return ItemLineAtOpen(dialog, item).find(", enabled,") != std::string::npos;
}

inline std::string TextAtOpen(twobyte dialog, int item) {
    const std::string line = ItemLineAtOpen(dialog, item);
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    return open == std::string::npos || close == std::string::npos ? ""
                                                                   : line.substr(open + 1, close - open - 1);
}

}  // namespace dialogscript
