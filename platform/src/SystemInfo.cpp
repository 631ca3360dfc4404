/*
 * Reports the system version and appearance attributes from the shared settings, which the test
 * controls can change.
 */
#include "platform/SystemInfo.h"

#include "SystemSettings.h"

namespace platform::system {

SystemSettings& systemSettings() {
    static auto* settings = new SystemSettings();
    return *settings;
}

std::uint32_t version() {
    return systemSettings().version;
}

std::uint32_t appearanceAttributes() {
    return systemSettings().appearanceAttributes;
}

}  // namespace platform::system
