// Facts about the operating system the suite runs on.
#include "FinPIUtil.h"
#include "platform/SystemInfo.h"

namespace {
constexpr std::uint32_t kAppearanceManagerPresent = 0x0001;
}  // namespace

tbool FinPIUtil::QLFX_AppearanceMgrExists() {
    return (platform::system::appearanceAttributes() & kAppearanceManagerPresent) != 0;
}
