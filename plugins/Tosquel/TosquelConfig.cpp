#include "TosquelConfig.h"

namespace {

// Lengths up to which a stored record, written by an older version, lacks a group of fields.
constexpr long kWithoutSlant = 12;
constexpr long kWithoutBreakAngle = 18;

}  // namespace

void TosquelConfig::Complete(long storedLength) {
    if (storedLength < 1) {
        *this = TosquelConfig{};
        leftExtension = 4;
        rightExtension = -4;
        mode = kJoin;
        clefOffset = -40;
    }
    if (storedLength <= kWithoutSlant) {
        slantSingletons = 1;
        companionOffset = 60;
        slantAngle = 192;
    }
    if (storedLength <= kWithoutBreakAngle) {
        unifyStems = 0;
        breakAngle = 576;
    }
    // A mode none of the window's radio buttons stands for would be stored back as no mode at all.
    if (mode < kJoin || mode > kRebuildKeepingExpressions) {
        mode = kJoin;
    }
    size = sizeof(TosquelConfig);
}
