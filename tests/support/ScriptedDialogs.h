// The user's side of the engine's dialogs in tests: scripted actions and what the dialogs showed.
#pragma once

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

}  // namespace dialogscript
