/*
 * Prepares the process once as the framework's host, and returns its shared state to a known start
 * before each input; StartFrameworkHost must run before any input is handled.
 */
#include "FrameworkHost.h"

#include <string>

#include "FinPI.h"
#include "FinPIBundle.h"
#include "FinPIException.h"
#include "FuzzSupport.h"
#include "platform/Resources.h"
#include "platform/TestControls.h"

namespace fuzz {

void StartFrameworkHost() {
    platform::testing::resetAll();
    platform::testing::setPreferencesRoot(ScratchFolder().string());
    std::string error;
    // The resource file is opened and made current before FinPIBundle::Main runs; a failure of
    // either step aborts the process through Require.
    const auto resources = platform::resources::open(FX_FRAMEWORK_RESOURCES, error);
    Require(resources != platform::resources::kNoResFile, "the framework's resource file opens");
    platform::resources::use(resources);
    Require(FinPIBundle::Main(1, 1) == 1, "the framework starts");
    FinPI::FinaleVersion = 0x11000000;
}

void ResetFrameworkState() {
    ClearScratchFolder();
    platform::testing::reloadPreferences();
    platform::testing::failPreferenceWrites(false);
    platform::testing::clearLegacyFolder();
    platform::testing::setSystemVersion(0x1049);
    FinPIPendingError::Discard();
}

}  // namespace fuzz
