// Control interface: scripted alert answers, the progress display and injected failures.
#include <optional>
#include <string>

#include "Engine.h"
#include "Export.h"
#include "FXSim.h"
#include "Failures.h"

using namespace fxengine;

// A null expectedText is stored as no expected text at all, which is kept apart from an empty
// string.
FX_EXPORT void FXSim_QueueAlertAnswer(twobyte answer, twobyte expectedType, const char* expectedText) {
    TheEngine().actions.Push(ScriptedAction::AlertAnswer(
        answer, expectedType, expectedText ? std::optional<std::string>(expectedText) : std::nullopt));
}

FX_EXPORT size_t FXSim_PendingAlertAnswers(void) {
    // Counts only the queued actions of the alert-answer kind.
    return TheEngine().actions.Count(FXSIM_ALERT_ANSWER);
}

FX_EXPORT void FXSim_CancelProgressAt(int call) {
    TheEngine().massEdit.CancelAt(call);
}

FX_EXPORT void FXSim_SetMassEditRefused(tbool refused) {
    TheEngine().massEdit.SetRefused(refused != 0);
}

FX_EXPORT void FXSim_FailCall(const char* call, utwobyte document, EXTAG tag, int nth) {
    // A null call name becomes the empty string, so both the injection and the failure message
    // have a name to use.
    const std::string name = call ? call : "";
    // A refused injection is reported as a failure rather than returned. For nth 3 of call "X" the
    // message reads: cannot make call 3 of "X" fail.
    if (!TheEngine().injections.Add(name, document, tag, nth)) {
        ReportFailure("FXSim_FailCall: cannot make call " + std::to_string(nth) + " of \"" + name +
                      "\" fail");
    }
}
