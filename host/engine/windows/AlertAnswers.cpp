/*
 * Answers a host alert from the scripted action queue. The alert type is looked up in a table of
 * offered buttons and a cautious default. The front action must then be an alert answer, must
 * match any type and text the script expects, and must name an offered button. Any failure is
 * reported, and the cautious button is returned in its place.
 */
#include "AlertAnswers.h"

#include <algorithm>
#include <array>

#include "Failures.h"

namespace fxengine {
namespace {

enum : twobyte { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct AlertType {
    twobyte type;
    std::array<twobyte, 2> answers;  // offered buttons; a single-button alert repeats it
    twobyte cautious;                // the answer when the script does not give one
};

constexpr std::array kAlertTypes{
    AlertType{0, {kOk, kOk}, kOk},
    AlertType{1, {kOk, kCancel}, kCancel},
    AlertType{4, {kYes, kNo}, kNo},
};

std::string Describe(twobyte type, const std::string& text) {
    return "alert of type " + std::to_string(type) + " \"" + text + "\"";
}

bool IsAnswer(const ScriptedAction& action) {
    return action.kind == FXSIM_ALERT_ANSWER;
}

}  // namespace

twobyte AnswerAlert(ActionQueue& actions, twobyte type, const std::string& text) {
    const auto* kind = std::find_if(kAlertTypes.begin(), kAlertTypes.end(),
                                    [type](const AlertType& candidate) { return candidate.type == type; });
    if (kind == kAlertTypes.end()) {
        ReportFailure("FX_AlertMessage: unknown " + Describe(type, text));
        // For an unknown type, a waiting answer is still taken so that later actions stay in step,
        // and OK is returned.
        if (actions.Front() && IsAnswer(*actions.Front())) {
            actions.Take();
        }
        return kOk;
    }
    if (const auto mismatch =
            actions.FrontMismatch(IsAnswer, "the " + Describe(type, text) + " waits for an answer",
                                  "no scripted answer for the " + Describe(type, text))) {
        ReportFailure("FX_AlertMessage: " + *mismatch);
        return kind->cautious;
    }
    const ScriptedAction scripted = actions.Take();
    // A negative alertType or an absent text means the script left that part unchecked.
    if ((scripted.alertType >= 0 && scripted.alertType != type) ||
        (scripted.text && *scripted.text != text)) {
        ReportFailure("FX_AlertMessage: the script expected an alert of type " +
                      std::to_string(scripted.alertType) + " \"" + scripted.text.value_or("") +
                      "\" but got the " + Describe(type, text));
        return kind->cautious;
    }
    // For example, answering 6 to a type 1 alert finds 6 among neither OK (1) nor Cancel (2), so
    // Cancel is returned.
    if (std::ranges::find(kind->answers, scripted.value) == kind->answers.end()) {
        ReportFailure("FX_AlertMessage: the scripted answer " + std::to_string(scripted.value) +
                      " is not offered by the " + Describe(type, text));
        return kind->cautious;
    }
    return static_cast<twobyte>(scripted.value);
}

}  // namespace fxengine
