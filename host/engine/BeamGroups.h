// The layout's own beam groups and the stem direction of each.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "FXFrames.h"
#include "FrameStaff.h"

namespace fxengine {

using EntryGroup = std::vector<std::size_t>;  // entry indices, in order

// Per voice, runs of note entries shorter than a quarter: a run starts at an entry that starts a beam or at
// the first such entry after a longer entry or a rest, and ends before the next entry that starts a beam, a
// longer entry or a rest. Grace entries neither join nor break a run. Every other entry (rests, longer
// notes, grace notes) is a group of its own. Groups end at the barline: they never leave the frame; but
// entries appended after the measure's end without a beam start (the copies a join across the barline
// makes) run on in the measure's last group. Hidden entries take part like any other.
std::vector<EntryGroup> BeamGroups(std::span<const EXENTRY> entries);

// The group that holds the entry at index, found from its neighbours alone.
EntryGroup BeamGroupOf(std::span<const EXENTRY> entries, std::size_t index);

// The stem direction of a group: the first direction an entry's settings force, else the note count: the
// extreme note farther from the middle line decides (below it: up), except that a group of several entries
// whose extremes mirror each other goes up when fewer entries lie above than below. positions[k] are the
// staff positions of the group's k-th entry.
Stem GroupStem(const FrameStaff& staff, std::span<const EXENTRY> entries, const EntryGroup& group,
               std::span<const std::vector<int>> positions);

}  // namespace fxengine
