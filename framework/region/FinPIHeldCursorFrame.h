// The frame at a region's cursor, held from one entry looked up in it to the next, for a walk that looks up
// the entries of a frame in turn and may save the frame between look-ups (a copy onto the entries of a
// target region), so that the frame is loaded once rather than for every entry. A held frame is read only
// while it holds what the host holds: it is let go when the cursor leaves its measure, slot or layer, when
// anything at all is written or the context moves (the era moves) other than by the walk's own save of
// the frame, which the walk tells with Saved(), and when the walk tells with Drop() that it may have
// changed the frame without saving it.
#pragma once

#include <cstdint>

#include "FXTypes.h"
#include "FinPIEntryPtr.h"

class FinPIRegion;

class FinPIHeldCursorFrame {
public:
    // The entry that region.EntryAt(pos, graceOffset, layer, voice2) finds within the region, read in the
    // held frame when one holds for the cursor the position moves to. The entry borrows the held frame: it
    // stays valid until the next look-up or Drop().
    FinPIEntryPtr EntryAt(FinPIRegion& region, TimeEdu32 pos, TimeEdu32 graceOffset, twobyte layer,
                          tbool voice2);
    // The walk saved the frame of the entry last found, after its last change to it, and wrote nothing
    // since: the frame holds what the host holds.
    void Saved();
    // Lets the frame go.
    void Drop();

private:
    FinPIEntryPtr m_frame;  // owns the held frame; empty when none is held
    const FinPIRegion* m_region = nullptr;
    twobyte m_measure = 0;
    twobyte m_slot = 0;
    twobyte m_layer = 0;
    std::uint64_t m_era = 0;
};
