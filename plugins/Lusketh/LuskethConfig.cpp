#include "LuskethConfig.h"

#include <algorithm>

namespace {

// Lengths below which a stored record, written by an older version, lacks a group of fields.
constexpr long kWithoutFilters = 45;
constexpr long kWithoutRestFilter = 77;
constexpr long kWithoutFlatRest = 79;
constexpr long kWithoutMiddleNote = 83;

// The value when it lies from first to last, else the default.
twobyte Within(twobyte value, twobyte first, twobyte last, twobyte fallback) {
    return value >= first && value <= last ? value : fallback;
}

}  // namespace

twobyte LuskethConfig::AngleValue(long degrees) {
    return static_cast<twobyte>(std::clamp<long>(degrees, 0, kMaxAngle));
}

void LuskethConfig::Complete(long storedLength) {
    if (storedLength < 1) {
        *this = LuskethConfig{};
        editAbove = 1;
        editBelow = 1;
        setHooks = 1;
        hookLength = 14;
        setLeftEnd = 1;
        setRightEnd = 1;
        setPlacement = 1;
        alignment = kFarthest;
        fixedDistance = 48;
        belowSeparately = 1;
        extraOffset = 12;
        stemSideLeft = 1;
        stemSideLeftEnd = 28;
        stemSideRight = 1;
        stemSideRightEnd = -30;
        correctFormat = 1;
        setIgnoreFormat = 1;
    }
    if (storedLength < kWithoutFilters) {
        longEndOnly = 0;
        bracketMode = kSetEnds;
        centreNumber = 0;
        placement = kAligned;
        side = kAbove;
        stemClearance = 24;
        noteClearance = 36;
        staffClearance = -96;
        adjustSlope = 0;
        fixBeamSideNumber = 0;
        limitSlope = 1;
        maxAngle = 6;
        limitIfJagged = 1;
        moveByAngle = 1;
        offsetPerDegree = 1;
        moveIfJagged = 1;
    }
    if (storedLength < kWithoutRestFilter) {
        restAtEndOnly = 0;
    }
    if (storedLength < kWithoutFlatRest) {
        flatWithRest = 1;
    }
    if (storedLength < kWithoutMiddleNote) {
        middleNote = 1;
        noteSideMinimum = 0;
        stemSideMinimum = 18;
    }
    size = sizeof(LuskethConfig);
    maxAngle = AngleValue(maxAngle);
    // A choice none of the window's radio buttons or pop-up entries stands for takes its default.
    alignment = Within(alignment, kNearest, kFixedDistance, kFarthest);
    ignoreFormatRule = Within(ignoreFormatRule, 0, 1, 0);
    bracketMode = Within(bracketMode, kSetEnds, kFullValue, kSetEnds);
    placement = Within(placement, kAutomatic, kAligned, kAligned);
}
