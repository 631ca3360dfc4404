// Where the layout puts each entry of a saved frame: its notes, its horizontal position and its stem.
#pragma once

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
// the entry they lead to. Stems follow the layout's beam groups: an unbeamed stem has the default length,
// a beamed one ends on the straight line through the group's first and last default tips (flat with beam
// style 1 or a flat-beam staff), moved by the group's beam alteration. Stem alterations lengthen either.
std::vector<EntryPlacement> PlaceEntries(const Document& document, const FrameKey& key,
                                         std::span<const EXENTRY> entries, const EMeasureMetrics& measure);

}  // namespace fxengine
