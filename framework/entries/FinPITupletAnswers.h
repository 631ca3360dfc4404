// Whether a tuplet stands over the notes takes its entries' beam groups, stems and notes to work out; what
// its vertical offsets add to that is a sum. The answers about a frame's entries (FinPIEntryAnswers) keep,
// for each tuplet of the frame that was asked about, what was worked out without the offsets, so that the
// tuplet objects made for it later (another pass over the staff, the same tuplet after its offsets moved)
// find it. What is kept rests on the frame's entries as those answers keep them, by their mark, and on the
// bits of the tuplet's flags that decide: it serves inside a step, to a cursor without a cache of its own,
// while those answers hold with the same mark and the bits are the same; an answer that needed the
// tuplet's last entry serves only when that entry is the same one.
#pragma once

#include <cstdint>
#include <vector>

#include "FXTypes.h"

class FinPIEntryPtr;

class FinPITupletAnswers {
public:
    // The tuplet inci on its first entry's slot, and the bits of its flags that decide.
    struct Key {
        short slot = -1;
        short inci = 0;
        utwobyte flags = 0;
        bool operator==(const Key&) const = default;
    };
    // What decides, with the vertical offsets, whether the tuplet stands over the notes: its position
    // without them, the factor they take, and the position it must reach to stand over them.
    struct Placement {
        long base = 0;
        short factor = 1;
        long reach = 0;
        // Whether the last entry was needed, and its slot then.
        bool usesEnd = false;
        short endSlot = -1;
        // Whether the tuplet at the vertical position stands over the notes.
        bool Over(short position) const { return position >= reach; }
    };

    // The placement kept for the tuplet of key on first; endSlot is the slot of its last entry as known
    // without a search, -1 when unknown. False when nothing kept serves.
    bool Find(const FinPIEntryPtr& first, const Key& key, short endSlot, Placement& placement) const;
    // Keeps a placement worked out from era on, when nothing has moved meanwhile.
    void Keep(const FinPIEntryPtr& first, std::uint64_t era, const Key& key, const Placement& placement);

private:
    struct Kept {
        Key key;
        Placement placement;
    };

    // Whether the cursor reaches answers kept for its frame: inside a step, without a cache of its own.
    static bool Reaches(const FinPIEntryPtr& first);

    std::uint64_t m_mark = 0;  // the mark of the entries the kept placements rest on; 0 for none
    std::vector<Kept> m_kept;
};
