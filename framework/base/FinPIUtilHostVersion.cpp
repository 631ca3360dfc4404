// The host's marketing name for a version value.
#include <cstdio>

#include "FinPIUtil.h"

namespace {

// The major version is the value's top byte. From major 6 on the name is the year: major 10 is Finale 2005.
constexpr ufourbyte kFinale97Major = 3;
constexpr ufourbyte kFirstYearMajor = 6;
constexpr int kYearMajorOffset = 5;
constexpr std::size_t kDescriptionSize = 16;

}  // namespace

const char* FinPIUtil::QLFX_FinaleDescription(ufourbyte version, char* buf) {
    const ufourbyte major = version >> 24;
    if (major <= kFinale97Major) {
        return "Finale 97";
    }
    if (major < kFirstYearMajor) {
        return major == kFinale97Major + 1 ? "Finale 98" : "Finale 2000";
    }
    std::snprintf(buf, kDescriptionSize, "Finale 2%03d", static_cast<int>(major) - kYearMajorOffset);
    return buf;
}
