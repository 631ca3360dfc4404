// Facts about the operating system the suite runs on.
#pragma once

#include <cstdint>

namespace platform::system {

// The system version as 0xMMmb (0x1049 = 10.4.9).
std::uint32_t version();
// Appearance Manager attributes; bit 0 = present.
std::uint32_t appearanceAttributes();

}  // namespace platform::system
