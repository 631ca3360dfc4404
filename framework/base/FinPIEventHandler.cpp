/*
 * Keeps at most one application handler for command-process events in gHandler, so install and
 * free are both harmless to repeat. The handler only copies the command's modifier word for later
 * reading and always answers not-handled, so the host still runs the command.
 */
#include "FinPIEventHandler.h"

#include "FinPIUtil.h"

namespace {
platform::events::Handler* gHandler = nullptr;
}

void InstallCarbonEventHandler() {
    if (!gHandler) {
        gHandler = platform::events::installApplicationHandler(
            platform::events::kClassCommand, platform::events::kCommandProcess, &MyEventHandlerProc, nullptr);
    }
}

void FreeCarbonEventHandler() {
    if (gHandler) {
        platform::events::removeHandler(gHandler);
        gHandler = nullptr;
    }
}

std::int32_t MyEventHandlerProc(const platform::events::Event* event, void*) {
    std::uint32_t modifiers = 0;
    // When the event gives no modifier word, the value left by an earlier command stays.
    if (platform::events::eventClass(event) == platform::events::kClassCommand &&
        platform::events::parameter(event, platform::events::kParamKeyModifiers, modifiers)) {
        FinPIUtil::EventHandlerModifiers = modifiers;
    }
    return platform::events::kEventNotHandled;
}
