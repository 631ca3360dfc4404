// The host's plain message box, answered from the front of the action queue.
#pragma once

#include <string>

#include "ActionQueue.h"
#include "FXTypes.h"

namespace fxengine {

// Takes the front action, which must be an alert answer. A missing answer, another action in front, an alert
// other than the one expected, or an answer the alert does not offer is reported; the alert is then answered
// with its cautious button.
twobyte AnswerAlert(ActionQueue& actions, twobyte type, const std::string& text);

}  // namespace fxengine
