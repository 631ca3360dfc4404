/*
 * Queues a script's dialog actions with the engine and its put-file replies with the platform,
 * stopping at each host step so the caller can play that step between them.
 */
#include "StepQueue.h"

#include "platform/TestControls.h"

void QueueSteps(const std::vector<ScriptStep>& steps) {
    // Each pass queues up to a host step, and the next pass starts just after it, so host steps
    // are skipped. The loop ends once QueueStepsFrom returns steps.size().
    for (std::size_t next = QueueStepsFrom(steps, 0); next < steps.size();
         next = QueueStepsFrom(steps, next + 1)) {
    }
}

std::size_t QueueStepsFrom(const std::vector<ScriptStep>& steps, std::size_t first) {
    for (std::size_t at = first; at < steps.size(); ++at) {
        const ScriptStep& step = steps[at];
        if (std::holds_alternative<HostStep>(step)) {
            return at;
        }
        if (const auto* dialog = std::get_if<DialogStep>(&step)) {
            FXSimAction action = dialog->action;
            // Only a type action carries text, pointing into the step's own string; every other
            // kind of action gets null.
            action.text = dialog->action.kind == FXSIM_TYPE ? dialog->text.c_str() : nullptr;
            FXSim_QueueAction(&action);
        } else {
            platform::testing::queuePutFileReply(std::get<PutFileStep>(step).reply);
        }
    }
    return steps.size();
}
