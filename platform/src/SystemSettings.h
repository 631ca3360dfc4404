// The system facts that SystemInfo.h reports; the test controls change them.
#pragma once

#include <cstdint>

namespace platform::system {

struct SystemSettings {
    std::uint32_t version = 0x1049;
    std::uint32_t appearanceAttributes = 1;  // bit 0: the Appearance Manager is present
};

SystemSettings& systemSettings();

}  // namespace platform::system
