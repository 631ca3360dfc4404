#include "ParduneConfig.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The older record: the fields up to offsetShown, two offset sets (over and under placements), then
// the fields from systemBreaks to slurFilter.
constexpr std::size_t kHeadBytes = offsetof(ParduneConfig, offsets);
constexpr std::size_t kOlderSpecsAt = kHeadBytes;
constexpr std::size_t kOlderTailAt = kOlderSpecsAt + 2 * sizeof(FinPITieOffsetSpec);
constexpr std::size_t kTailBytes = ParduneConfig::kOlderSize - kOlderTailAt;
static_assert(kTailBytes == offsetof(ParduneConfig, noteheadFilter) - offsetof(ParduneConfig, systemBreaks));

// Lengths up to which a stored older record lacks a group of fields.
constexpr long kWithoutFilters = 22;
constexpr long kWithoutAvoid = 84;
constexpr long kWithSlurFlags = 98;

constexpr twobyte kLastShownSpec = ParduneConfig::kPlacementTypes;
constexpr twobyte kLastShownStartOffset = ParduneConfig::kSystemStartOffsets;

}  // namespace

void ParduneConfig::Complete(long storedLength) {
    if (storedLength <= kOlderSize) {
        ConvertOlder(storedLength);
    }
    size = sizeof(ParduneConfig);
    // Both pick an entry of an array: a stored value out of range would reach past it.
    offsetShown = std::clamp<twobyte>(offsetShown, 1, kLastShownSpec);
    startOffsetShown = std::clamp<twobyte>(startOffsetShown, 1, kLastShownStartOffset);
    startPlacement = std::clamp<twobyte>(startPlacement, 1, kPlacements);
}

void ParduneConfig::ConvertOlder(long storedLength) {
    unsigned char older[kOlderSize];
    std::memcpy(older, this, sizeof older);
    *this = ParduneConfig{};
    auto* bytes = reinterpret_cast<unsigned char*>(this);
    std::memcpy(bytes, older, kHeadBytes);
    FinPITieOffsetSpec olderSpecs[2];
    std::memcpy(olderSpecs, older + kOlderSpecsAt, sizeof olderSpecs);
    // The older record kept one offset set for over and one for under placements.
    for (int type = 0; type < kPlacementTypes; ++type) {
        offsets[type] = olderSpecs[type % 2];
    }
    std::memcpy(&systemBreaks, older + kOlderTailAt, kTailBytes);

    if (storedLength < 1) {
        *this = ParduneConfig{};
        std::fill(std::begin(layers), std::end(layers), twobyte{1});
        staffPositions = 2;
        onlyInStaff = 1;
        changeDirection = 0;
        direction = 1;
        changePlacement = 1;
        placement = 3;
    }
    if (storedLength <= kWithoutFilters) {
        directionFilter = 1;
        whichTies = 1;
        offsetShown = 1;
        for (twobyte* on : {&startHandle, &startParenthesize, &startApplyOffset, &startOffsetShown,
                            &startSkipInner, &startPlacement, &insideClearForced, &insideOnlyParenthesized,
                            &insideRevertPosition, &insidePlacementToPrefs}) {
            *on = 1;
        }
        const twobyte startDefaults[kSystemStartOffsets] = {12, -12, 24, 0};
        std::copy(std::begin(startDefaults), std::end(startDefaults), startOffsets);
    }
    if (storedLength <= kWithoutAvoid) {
        avoidStaffLines = 2;
    }
    if (storedLength <= kWithSlurFlags) {
        // These records kept two flags where the slur tests and the note rule are now: a slur starting
        // at the tie's start, and one ending at its end.
        slurTests = static_cast<twobyte>((slurTests != 0 ? 0x1 : 0) | (slurNoteRule != 0 ? 0x2 : 0));
        slurNoteRule = 2;
        slurLongStemSide = 0;
    }
    noteheadFilter = 1;
}
