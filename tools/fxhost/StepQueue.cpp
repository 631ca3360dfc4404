#include "StepQueue.h"

#include "platform/TestControls.h"

void QueueSteps(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        if (const auto* dialog = std::get_if<DialogStep>(&step)) {
            FXSimAction action = dialog->action;
            action.text = dialog->action.kind == FXSIM_TYPE ? dialog->text.c_str() : nullptr;
            FXSim_QueueAction(&action);
        } else {
            platform::testing::queuePutFileReply(std::get<PutFileStep>(step).reply);
        }
    }
}
