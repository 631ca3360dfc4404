// Where the layout puts each entry of a saved frame: its notes, its horizontal position and its stem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "BeamGroups.h"
#include "Document.h"
#include "FXFrames.h"
#include "FXMetrics.h"
#include "FrameEntries.h"
#include "FrameStaff.h"
#include "LayoutMemory.h"
#include "RecordReads.h"
#include "StaffWide.h"

namespace fxengine {

struct EntryPlacement {
    StaffPositions positions;  // staff steps of the notes, lowest first, or the rest's position
    int top = 0;               // highest and lowest of them
    int bottom = 0;
    Evpu32 x = 0;  // left edge of the noteheads, page coordinates
    Stem stem = Stem::None;
    Evpu32 tip = 0;  // end of the stem, system coordinates
};

class FramePlacer;

// The placements of a saved frame's entries, each beam group worked out when one of its entries is first
// asked for and then kept: asking for each entry of a frame in turn lays each group out once, and costs no
// more per entry in a long frame than in a short one. The document's records, measure facts and frames and
// the engine's layout settings are read as they are when a group is worked out: whoever keeps a layout
// keeps it only while those it was worked out from are unchanged (the records it read say whether they
// are, see RecordsUnchanged), and the document alive.
//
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
class FrameLayout {
public:
    // The layout keeps its own copy of the entries.
    FrameLayout(const Document& document, const FrameKey& key, const FrameEntries& entries,
                const EMeasureMetrics& measure);
    ~FrameLayout();
    FrameLayout(const FrameLayout&) = delete;
    FrameLayout& operator=(const FrameLayout&) = delete;

    std::span<const EXENTRY> Entries() const { return m_entries; }
    // The placement of the entry at index (below Entries().size()), as its own beam group places it.
    // Placements stay where they are while the layout lives.
    const EntryPlacement& Place(std::size_t index);
    // Every entry's placement, by index, the frame taken a beam group at a time from its first entry;
    // worked out once, then kept with the layout.
    std::span<const EntryPlacement* const> PlaceAll();
    // Whether every record the layout read so far would read the same now.
    bool RecordsUnchanged() { return m_wide->Unchanged() && m_reads.Unchanged(); }

private:
    // A group placed: its entries are m_members[begin, end), placements[k] that of its k-th entry.
    struct PlacedGroup {
        std::size_t begin = 0;
        std::size_t end = 0;
        EntryPlacement* placements = nullptr;  // made in the room, where they stay
    };
    static constexpr std::size_t kNoGroup = SIZE_MAX;

    // Inline: asked for each group looked for and placed; made with the first.
    FramePlacer& Placer() { return m_placer ? *m_placer : MakePlacer(); }
    FramePlacer& MakePlacer();
    std::span<const std::size_t> Members(const PlacedGroup& group) const;
    // The index in m_groups of the group's placements, worked out when they are not there yet.
    std::size_t Placed(std::span<const std::size_t> group);
    // The index in m_groups of the entry's own beam group, placed when it is not there yet.
    std::size_t OwnGroup(std::size_t index);
    const EntryPlacement& PlacementIn(std::size_t group, std::size_t index) const;

    // What the layout works out is made in room of its own, given back at once with the layout.
    LayoutMemory m_memory;

    const Document& m_document;
    FrameKey m_key;
    std::pmr::vector<EXENTRY> m_entries;
    EMeasureMetrics m_measure;
    RecordReads m_reads;
    std::shared_ptr<StaffWide> m_wide;  // what the staff's frames read alike, read with reads of its own
    FramePlacer* m_placer = nullptr;    // made in the room with the first group
    std::pmr::vector<std::size_t> m_members;  // the entries of every group placed, a group after the other
    std::pmr::vector<PlacedGroup> m_groups;   // at most one per entry: each is some entry's own group
    std::pmr::vector<std::size_t> m_groupOf;  // by entry: its own group's index in m_groups, or kNoGroup
    std::pmr::vector<const EntryPlacement*> m_all;  // PlaceAll's answer, empty until it is asked
};

}  // namespace fxengine
