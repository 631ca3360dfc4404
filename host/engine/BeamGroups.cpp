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
    return std::abs(bottom) > std::abs(top) ? bottom : top;
}

}  // namespace

std::vector<EntryGroup> BeamGroups(std::span<const EXENTRY> entries) {
    std::vector<EntryGroup> groups;
    std::optional<std::size_t> open[2];
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const EXENTRY& entry = entries[index];
        if (IsGrace(entry)) {
            groups.push_back({index});
            continue;
        }
        std::optional<std::size_t>& voice = open[IsVoice2(entry) ? 1 : 0];
        if (!IsBeamable(entry)) {
            voice.reset();
            groups.push_back({index});
        } else if (voice && (entry.flags & FX_ENTRY_BEAM_START) == 0) {
            groups[*voice].push_back(index);
        } else {
            groups.push_back({index});
            voice = groups.size() - 1;
        }
    }
    return groups;
}

Stem GroupStem(const FrameStaff& staff, std::span<const EXENTRY> entries, const EntryGroup& group,
               const std::vector<std::vector<int>>& positions) {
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
    for (const std::size_t index : group) {
        if (IsGrace(entries[index])) {
            continue;
        }
        counted = true;
        const auto [low, high] = std::minmax_element(positions[index].begin(), positions[index].end());
        const int top = *high - middle;
        const int bottom = *low - middle;
        highestTop = std::max(highestTop, top);
        lowestBottom = std::min(lowestBottom, bottom);
        const int farther = Farther(top, bottom);
        above += farther > 0 ? 1 : 0;
        below += farther < 0 ? 1 : 0;
    }
    if (!counted) {
        return Stem::Up;
    }
    if (lowestBottom < 0 && lowestBottom == -highestTop && group.size() > 1) {
        return above < below ? Stem::Up : Stem::Down;
    }
    return Farther(highestTop, lowestBottom) < 0 ? Stem::Up : Stem::Down;
}

}  // namespace fxengine
