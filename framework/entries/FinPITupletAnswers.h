// Whether a tuplet stands over the notes takes its entries' beam groups, stems and notes to work out: the
// tuplet object keeps the answer so that asking again costs a comparison. It rests on the entries of the
// tuplet's frame as the answers the frame's handles share keep them (FinPIEntryAnswers), by their mark, and
// on the tuplet's own fields that decide it: it serves inside a step, to the same cursor position, while
// those answers hold with the same mark and the fields are the same.
#pragma once

#include <cstdint>

#include "FXTypes.h"

class FinPIEntryPtr;

class FinPITupletAnswers {
public:
    // The tuplet's fields that decide whether it stands over the notes: the bits of its flags that do, its
    // vertical offsets and the slot of its last entry.
    struct Placement {
        utwobyte flags = 0;
        twobyte tupletV = 0;
        twobyte bracketV = 0;
        short endSlot = -1;
        bool operator==(const Placement&) const = default;
    };

    // Whether the tuplet placed so stands over the notes, as kept; false when nothing kept serves.
    bool FindOver(const FinPIEntryPtr& first, const Placement& placement, bool& over) const;
    // Keeps an answer worked out from era on, when nothing has moved meanwhile.
    void KeepOver(const FinPIEntryPtr& first, std::uint64_t era, const Placement& placement, bool over);

private:
    // Whether the cursor reaches answers kept for its frame: inside a step, without a cache of its own.
    static bool Reaches(const FinPIEntryPtr& first);

    std::uint64_t m_mark = 0;  // 0 while nothing is kept
    short m_slot = -1;
    Placement m_placement;
    bool m_over = false;
};
