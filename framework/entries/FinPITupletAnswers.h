// Answers about one tuplet that take its entries' beam groups, stems and notes to work out, kept by the
// tuplet object so that asking again costs a comparison: the direction of its first entry, and whether it
// stands over the notes. Each is kept with the entry era it was worked out in and a copy of the entries of
// the tuplet's frame, as FinPIEntryAnswers keeps the frame's own answers: it serves only inside a step, to
// the same cursor position, while no write since that era can have changed it and the loaded frame holds
// the same entries. Whether it stands over the notes also reads the tuplet's own fields: it is kept with
// them and serves only while they are the same.
#pragma once

#include <cstdint>
#include <vector>

#include "FXFrames.h"
#include "FinPIUtil.h"

class FinPIEntryPtr;

class FinPITupletAnswers {
public:
    using Direction = FinPIUtil::enumSTEM_DIRECTION;

    // The tuplet's fields that decide whether it stands over the notes.
    struct Placement {
        utwobyte flags = 0;
        twobyte tupletV = 0;
        twobyte bracketV = 0;
        short endSlot = -1;
        bool operator==(const Placement&) const = default;
    };

    // The direction kept for the tuplet's first entry; false when none serves.
    bool FindDirection(const FinPIEntryPtr& first, Direction& direction) const;
    // Keeps a direction worked out from era on, when nothing has moved meanwhile.
    void KeepDirection(const FinPIEntryPtr& first, std::uint64_t era, Direction direction);
    // The same for whether the tuplet placed so stands over the notes.
    bool FindOver(const FinPIEntryPtr& first, const Placement& placement, bool& over) const;
    void KeepOver(const FinPIEntryPtr& first, std::uint64_t era, const Placement& placement, bool over);

private:
    // Whether the answers kept hold for the cursor: inside a step, the same document, frame and slot, no
    // write since their era, and the same entries in the loaded frame.
    bool Holds(const FinPIEntryPtr& first) const;
    // Whether an answer worked out from era on may be kept; the answers kept before are dropped first when
    // they no longer hold.
    bool Keeping(const FinPIEntryPtr& first, std::uint64_t era);

    bool m_holding = false;
    std::uint64_t m_era = 0;
    utwobyte m_document = 0;
    const EXTGF2005a* m_frameAddress = nullptr;
    EXTGF2005a m_frame{};
    short m_slot = -1;
    std::vector<EXENTRY> m_entries;
    bool m_directionKept = false;
    Direction m_direction = FinPIUtil::STEMDIR_UNKNOWN;
    bool m_overKept = false;
    Placement m_placement;
    bool m_over = false;
};
