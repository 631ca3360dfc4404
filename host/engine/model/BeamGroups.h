// The layout's own beam groups and the stem direction of each.
#pragma once

#include <cstddef>
#include <memory_resource>
#include <span>
#include <vector>

#include "FXFrames.h"
#include "FrameStaff.h"

namespace fxengine {

using EntryGroup = std::pmr::vector<std::size_t>;  // entry indices, in order

// What decides, besides the entries, which entries of a frame share a beam.
struct BeamRules {
    bool restsInBeams = false;     // the document counts rests as beamable ('ot41' word 1 bit 0x0001)
    bool staffJoinsBeams = false;  // the staff lets its entries share beams
    bool layerShown = true;        // the frame's layer is shown on the staff
};

// The beam group of an entry, as the framework's entry cursor finds it, moving between the entries of the
// entry's voice inside the frame. An entry of 1024 EDU or more stands alone. Entries shorter than that run
// back and forth from it while they may stand in a beam: a shown note (or rest, while rests count) may; a
// rest that does not count, or a hidden entry, may only stand inside one, between entries that may. An
// entry that starts a beam (0x800) ends the run before it, and on the way back it starts the group when it
// is a shown note shorter than 1024 EDU. The group then loses from both ends the entries whose grace flag
// differs from the entry's, so grace runs make groups of their own inside a group of main entries. A
// group is the entry alone when it starts there and the entry is a rest that does not count, is hidden,
// or lies on a staff that does not join beams. The group lists the voice's entries from its first to its
// last that share the entry's grace flag. Groups end at the frame's edges; entries appended after the
// measure's end (the copies a join across the barline makes) run on in the measure's last group.
// The group is written over group, whose room serves again.
void BeamGroupOf(std::span<const EXENTRY> entries, std::size_t index, const BeamRules& rules,
                 EntryGroup& group);

// The highest and lowest staff positions of an entry's notes.
struct NoteExtremes {
    int top = 0;
    int bottom = 0;
};

// The stem direction of a group: the first direction an entry's settings force, else the note count: the
// extreme note farther from the middle line decides (below it: up), except that a group of several entries
// whose extremes mirror each other goes up when fewer entries lie above than below. extremes[k] are those
// of the group's k-th entry.
Stem GroupStem(const FrameStaff& staff, std::span<const EXENTRY> entries, std::span<const std::size_t> group,
               std::span<const NoteExtremes> extremes);

}  // namespace fxengine
