// The handler that records the keyboard modifiers of every menu command the host processes, so that
// an invoked plug-in can tell whether Shift or Option was held when its item was chosen.
#pragma once

#include <cstdint>

#include "platform/Events.h"

// Installs the handler on the application for command events; does nothing when one is installed.
void InstallCarbonEventHandler();
// Removes the installed handler, if any.
void FreeCarbonEventHandler();
// Copies the event's modifier word into FinPIUtil::EventHandlerModifiers and lets the host go on.
std::int32_t MyEventHandlerProc(const platform::events::Event* event, void* userData);
