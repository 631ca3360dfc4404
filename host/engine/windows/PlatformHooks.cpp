/*
 * Routes platform failure reports into the engine's failure channel and turns a window selection
 * into an activate message sent to that dialog.
 */
#include "PlatformHooks.h"

#include "Failures.h"
#include "HostWindows.h"
#include "platform/Failures.h"
#include "platform/Windows.h"

namespace fxengine {
namespace {

void ReportPlatformFailure(const char* message) {
    ReportFailure(message);
}

void ActivateSelected(OpaqueWindowPtr* window) {
    TheWindows().dialogs.Send(window, FX_MSG_ACTIVATE, 0, 0);
}

}  // namespace

void InstallPlatformHooks() {
    platform::failures::setHandler(&ReportPlatformFailure);
    platform::windows::setSelectionListener(&ActivateSelected);
}

}  // namespace fxengine
