/*
 * Answers host alerts with scripted answers taken in queue order, checking each against the
 * alert's type, text and offered buttons. Each call to Answer takes at most one scripted answer,
 * and every mismatch is reported through ReportFailure and answered with the type's cautious
 * button.
 */
#include "AlertQueue.h"

#include <algorithm>
#include <array>

#include "Failures.h"

namespace fxengine {
namespace {

// Button numbers given back as answers.
enum : twobyte { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct AlertType {
    twobyte type;
    std::array<twobyte, 2> answers;  // offered buttons; a single-button alert repeats it
    twobyte cautious;                // the answer when the script does not give one
};

// Only types 0, 1 and 4 are known; type 1, for one, offers OK and Cancel and falls back to Cancel.
constexpr std::array kAlertTypes{
    AlertType{0, {kOk, kOk}, kOk},
    AlertType{1, {kOk, kCancel}, kCancel},
    AlertType{4, {kYes, kNo}, kNo},
};

std::string Describe(twobyte type, const std::string& text) {
    return "alert of type " + std::to_string(type) + " \"" + text + "\"";
}

}  // namespace

void AlertQueue::Queue(twobyte answer, twobyte expectedType, std::optional<std::string> expectedText) {
    m_answers.push_back({answer, expectedType, std::move(expectedText)});
}

twobyte AlertQueue::Answer(twobyte type, const std::string& text) {
    const auto* kind = std::find_if(kAlertTypes.begin(), kAlertTypes.end(),
                                    [type](const AlertType& candidate) { return candidate.type == type; });
    if (kind == kAlertTypes.end()) {
        ReportFailure("FX_AlertMessage: unknown " + Describe(type, text));
        // An unknown alert still takes a scripted answer, so the later answers keep their order;
        // it is answered OK.
        if (!m_answers.empty()) {
            m_answers.pop_front();
        }
        return kOk;
    }
    if (m_answers.empty()) {
        ReportFailure("FX_AlertMessage: no scripted answer for the " + Describe(type, text));
        return kind->cautious;
    }
    const Scripted scripted = m_answers.front();
    m_answers.pop_front();
    // A negative expected type accepts any type, and no expected text accepts any text.
    if ((scripted.expectedType >= 0 && scripted.expectedType != type) ||
        (scripted.expectedText && *scripted.expectedText != text)) {
        ReportFailure("FX_AlertMessage: the script expected an alert of type " +
                      std::to_string(scripted.expectedType) + " \"" + scripted.expectedText.value_or("") +
                      "\" but got the " + Describe(type, text));
        return kind->cautious;
    }
    if (std::ranges::find(kind->answers, scripted.answer) == kind->answers.end()) {
        ReportFailure("FX_AlertMessage: the scripted answer " + std::to_string(scripted.answer) +
                      " is not offered by the " + Describe(type, text));
        return kind->cautious;
    }
    return scripted.answer;
}

}  // namespace fxengine
