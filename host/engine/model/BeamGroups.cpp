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

bool StartsBeam(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_BEAM_START) != 0;
}

bool IsNote(const EXENTRY& entry) {
    return (entry.flags & FX_ENTRY_NOTE) != 0;
}

bool ShortEnough(const EXENTRY& entry) {
    return entry.duration < kQuarter;
}

// The entries of one frame seen as the framework's entry cursor sees them while it builds a beam group.
class BeamWalk {
public:
    BeamWalk(std::span<const EXENTRY> entries, const BeamRules& rules) : m_entries(entries), m_rules(rules) {}

    // The next entry of the voice: a voice-2 entry is followed by the voice-2 entry right after it; a
    // voice-1 entry by the next entry, past the voice-2 entries it launches.
    std::optional<std::size_t> Next(std::size_t at) const {
        std::size_t next = at + 1;
        if (IsVoice2(m_entries[at])) {
            return next < m_entries.size() && IsVoice2(m_entries[next]) ? std::optional(next) : std::nullopt;
        }
        if ((m_entries[at].flags & FX_ENTRY_LAUNCHES_VOICE2) != 0) {
            while (next < m_entries.size() && IsVoice2(m_entries[next])) {
                ++next;
            }
        }
        return next < m_entries.size() ? std::optional(next) : std::nullopt;
    }

    // The previous entry of the voice: a voice-2 entry's is the voice-2 entry right before it; a voice-1
    // entry's the nearest voice-1 entry before it.
    std::optional<std::size_t> Previous(std::size_t at) const {
        if (IsVoice2(m_entries[at])) {
            return at > 0 && IsVoice2(m_entries[at - 1]) ? std::optional(at - 1) : std::nullopt;
        }
        while (at > 0) {
            if (!IsVoice2(m_entries[--at])) {
                return at;
            }
        }
        return std::nullopt;
    }

    // A shown note, or a shown rest while rests count: it may stand anywhere in a beam.
    bool Counts(std::size_t at) const {
        const EXENTRY& entry = m_entries[at];
        return (IsNote(entry) || m_rules.restsInBeams) && Visible(entry);
    }

    bool Visible(const EXENTRY& entry) const {
        return (entry.flags & FX_ENTRY_HIDDEN) == 0 && m_rules.layerShown;
    }

    // Whether the entry may stand in a beam that runs through it: it does not start a beam and is short
    // enough; one that does not count needs a neighbour on each side that may.
    bool Continues(std::size_t at) const {
        if (StartsBeam(m_entries[at])) {
            return false;
        }
        if (Counts(at)) {
            return ShortEnough(m_entries[at]);
        }
        return Inner(at) && Reaches(Previous(at), false) && Reaches(Next(at), true) &&
               ShortEnough(m_entries[at]);
    }

    std::span<const EXENTRY> Entries() const { return m_entries; }

private:
    // Neither the frame's first nor its last entry.
    bool Inner(std::size_t at) const { return at > 0 && at + 1 < m_entries.size(); }

    // Whether the run of entries that do not count, from at on in the direction, short enough and inner
    // all, ends at an entry that counts and is short enough; forward, no entry on the way may start a beam.
    bool Reaches(std::optional<std::size_t> at, bool forward) const {
        while (at) {
            const EXENTRY& entry = m_entries[*at];
            if (forward && StartsBeam(entry)) {
                return false;
            }
            if (Counts(*at)) {
                return ShortEnough(entry);
            }
            if (StartsBeam(entry) || !Inner(*at) || !ShortEnough(entry)) {
                return false;
            }
            at = forward ? Next(*at) : Previous(*at);
        }
        return false;
    }

    std::span<const EXENTRY> m_entries;
    const BeamRules& m_rules;
};

// The first entry of the group: back while the entries continue the beam.
std::size_t GroupStart(const BeamWalk& walk, std::size_t index) {
    std::size_t scan = index;
    while (walk.Continues(scan)) {
        const auto previous = walk.Previous(scan);
        if (!previous) {
            return scan;
        }
        scan = *previous;
    }
    // Stopped at an entry that may not continue the beam: one that only starts it belongs to the group.
    const EXENTRY& stop = walk.Entries()[scan];
    if (scan == index || (walk.Counts(scan) && ShortEnough(stop))) {
        return scan;
    }
    return walk.Next(scan).value_or(index);
}

}  // namespace

void BeamGroupOf(std::span<const EXENTRY> entries, std::size_t index, const BeamRules& rules,
                 EntryGroup& group) {
    const EXENTRY& entry = entries[index];
    group.clear();
    if (!ShortEnough(entry)) {
        group.push_back(index);
        return;
    }
    const BeamWalk walk(entries, rules);
    const bool grace = IsGrace(entry);
    std::size_t first = GroupStart(walk, index);
    while (first < index && !(IsGrace(entries[first]) == grace && rules.staffJoinsBeams)) {
        first = walk.Next(first).value_or(index);
    }
    if (first == index && (!walk.Counts(index) || !rules.staffJoinsBeams)) {
        group.push_back(index);
        return;
    }
    std::size_t last = index;
    for (auto next = walk.Next(index); next && walk.Continues(*next); next = walk.Next(*next)) {
        last = *next;
    }
    while (last > index && IsGrace(entries[last]) != grace) {
        last = walk.Previous(last).value_or(index);
    }
    for (std::optional<std::size_t> at = first; at && *at <= last; at = walk.Next(*at)) {
        if (IsGrace(entries[*at]) == grace) {
            group.push_back(*at);
        }
    }
    if (std::ranges::find(group, index) == group.end()) {
        // A voice-2 entry that no entry launched, after a voice-1 entry, turns the walk from the first entry
        // aside before it reaches this one: the group is then the walk back from this entry to the first
        // and on to the last.
        group.clear();
        for (std::optional<std::size_t> at = index; at && *at >= first; at = walk.Previous(*at)) {
            if (IsGrace(entries[*at]) == grace) {
                group.insert(group.begin(), *at);
            }
        }
        for (auto at = walk.Next(index); at && *at <= last; at = walk.Next(*at)) {
            if (IsGrace(entries[*at]) == grace) {
                group.push_back(*at);
            }
        }
    }
}

Stem GroupStem(const FrameStaff& staff, std::span<const EXENTRY> entries, std::span<const std::size_t> group,
               std::span<const NoteExtremes> extremes) {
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
        const int top = extremes[k].top - middle;
        const int bottom = extremes[k].bottom - middle;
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
