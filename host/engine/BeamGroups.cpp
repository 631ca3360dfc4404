/*
 * Builds beam groups of entries and picks each group's stem direction. BeamGroups walks the
 * entries once and asks BeamGroupOf for the group of each entry not yet placed, marking its
 * members. BeamGroupOf walks back to the group's first entry and forward to its end through
 * Neighbour, which stays in one voice and passes over grace entries. GroupStem chooses from forced
 * stems, else from the staff positions given for each group member.
 */
#include "BeamGroups.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

#include "EntryFlags.h"

namespace fxengine {
namespace {

// The offset farther from the middle line; the bottom one only when strictly farther.
int Farther(int top, int bottom) {
    // On a tie the top wins: top 3 and bottom -3 give 3.
    return std::abs(bottom) > std::abs(top) ? bottom : top;
}

// The nearest entry of the voice before (step -1) or after (step +1) index, grace entries passed over.
std::optional<std::size_t> Neighbour(std::span<const EXENTRY> entries, std::size_t index, int step) {
    const bool voice2 = IsVoice2(entries[index]);
    // The scan stops at index 0 going back and at the last index going forward, giving nothing
    // when no entry of the voice is found.
    for (std::size_t at = index; step < 0 ? at > 0 : at + 1 < entries.size();) {
        at = step < 0 ? at - 1 : at + 1;
        if (!IsGrace(entries[at]) && IsVoice2(entries[at]) == voice2) {
            return at;
        }
    }
    return std::nullopt;
}

bool StartsBeam(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_BEAM_START) != 0;
}

}  // namespace

std::vector<EntryGroup> BeamGroups(std::span<const EXENTRY> entries) {
    std::vector<EntryGroup> groups;
    // An entry already placed in a group never starts another.
    std::vector<bool> grouped(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (grouped[index]) {
            continue;
        }
        groups.push_back(BeamGroupOf(entries, index));
        for (const std::size_t member : groups.back()) {
            grouped[member] = true;
        }
    }
    return groups;
}

EntryGroup BeamGroupOf(std::span<const EXENTRY> entries, std::size_t index) {
    // A grace or non-beamable entry is a group of its own.
    if (IsGrace(entries[index]) || !IsBeamable(entries[index])) {
        return {index};
    }
    std::size_t first = index;
    // Walks back until an entry that starts a beam, or until the previous entry is missing or not
    // beamable.
    while (!StartsBeam(entries[first])) {
        const auto previous = Neighbour(entries, first, -1);
        if (!previous || !IsBeamable(entries[*previous])) {
            break;
        }
        first = *previous;
    }
    EntryGroup group{first};
    // Runs forward until an entry that is not beamable or that starts a beam, which begins the
    // next group.
    for (auto next = Neighbour(entries, first, 1);
         next && IsBeamable(entries[*next]) && !StartsBeam(entries[*next]);
         next = Neighbour(entries, *next, 1)) {
        group.push_back(*next);
    }
    return group;
}

Stem GroupStem(const FrameStaff& staff, std::span<const EXENTRY> entries, const EntryGroup& group,
               std::span<const std::vector<int>> positions) {
    // The first forced stem in group order wins over the note count.
    for (const std::size_t index : group) {
        if (const Stem forced = staff.ForcedStem(entries[index]); forced != Stem::None) {
            return forced;
        }
    }
    const int middle = staff.MiddleLine();
    bool counted = false;
    int highestTop = INT_MIN;
    int lowestBottom = INT_MAX;
    int above = 0;
    int below = 0;
    for (std::size_t k = 0; k < group.size(); ++k) {
        if (IsGrace(entries[group[k]])) {
            continue;
        }
        counted = true;
        // positions is matched by k, the place in the group, not by entry index; each non-grace
        // member's list must be non-empty, since its minimum and maximum are read.
        const auto [low, high] = std::minmax_element(positions[k].begin(), positions[k].end());
        const int top = *high - middle;
        const int bottom = *low - middle;
        highestTop = std::max(highestTop, top);
        lowestBottom = std::min(lowestBottom, bottom);
        const int farther = Farther(top, bottom);
        above += farther > 0 ? 1 : 0;
        below += farther < 0 ? 1 : 0;
    }
    if (!counted) {
        // A group of grace entries only goes up.
        return Stem::Up;
    }
    // Mirrored extremes: highestTop 4 and lowestBottom -4 with one entry above and one below gives
    // above equal to below, so Down.
    if (lowestBottom < 0 && lowestBottom == -highestTop && group.size() > 1) {
        return above < below ? Stem::Up : Stem::Down;
    }
    // highestTop 2 and lowestBottom -5 give -5, below the middle, so Up; on a tie the top decides.
    return Farther(highestTop, lowestBottom) < 0 ? Stem::Up : Stem::Down;
}

}  // namespace fxengine
