// Handing a script's steps to the engine and the platform, which play them to the dialogs.
#pragma once

#include <vector>

#include "ActionScript.h"

// Queues the steps in order: dialog actions with the engine, put-file replies with the platform. Host steps
// are not queued: they are played between the others (QueueStepsFrom).
void QueueSteps(const std::vector<ScriptStep>& steps);
// Queues the steps from index first up to the next host step; returns that step's index, or the number of
// steps when none follows.
std::size_t QueueStepsFrom(const std::vector<ScriptStep>& steps, std::size_t first);
