// Handing a script's steps to the engine and the platform, which play them to the dialogs.
#pragma once

#include <vector>

#include "ActionScript.h"

// Queues the steps in order: dialog actions with the engine, put-file replies with the platform.
void QueueSteps(const std::vector<ScriptStep>& steps);
