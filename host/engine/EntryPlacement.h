// Where the layout puts each entry of a saved frame: its notes, its horizontal position and its stem.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "Document.h"
#include "FXFrames.h"
#include "FXMetrics.h"
#include "FrameStaff.h"

namespace fxengine {

struct EntryPlacement {
    std::vector<int> positions;  // staff steps of the notes, lowest first, or the rest's position
    int top = 0;                 // highest and lowest of them
    int bottom = 0;
    Evpu32 x = 0;  // left edge of the noteheads, page coordinates
    Stem stem = Stem::None;
    Evpu32 tip = 0;  // end of the stem, system coordinates
};

// Entries are spaced by elapsed position across the measure between its pads; grace entries step left of
// the entry they lead to. A frame whose entries run past the measure's end (a join across the barline
// appends copies of the next measure's first group there) is spaced over the time its entries take, so
// the appended entries sit after the measure's own and before its barline; the measure keeps its width.
// Hidden entries (0x8000) are laid out like any other: they keep their place, and their neighbours keep
// theirs. A clef change stored at the measure's end applies to the entries appended after it. Stems follow
// the layout's beam groups: an unbeamed stem has the default length, a beamed one ends on the straight line
// through the group's first and last default tips (flat with beam style 1 or a flat-beam staff), moved by the
// group's beam alteration. Stem alterations move the tip of either by their offset for the stem's direction
// (up positive, so a negative offset lengthens a down stem).
std::vector<EntryPlacement> PlaceEntries(const Document& document, const FrameKey& key,
                                         std::span<const EXENTRY> entries, const EMeasureMetrics& measure);

// The placement of the entry at index alone: only its beam group is worked out, so asking for each entry
// of a frame in turn costs no more per entry in a long frame than in a short one.
EntryPlacement PlaceEntry(const Document& document, const FrameKey& key, std::span<const EXENTRY> entries,
                          std::size_t index, const EMeasureMetrics& measure);

}  // namespace fxengine
