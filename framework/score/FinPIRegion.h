// A selected region of the current document: measures by slots of an instrument list, with start and
// end positions.
#pragma once

#include "FXTypes.h"

class FinPIRegion {
public:
    FinPIRegion() : m_region{} {}
    explicit FinPIRegion(const EREGION& region) : m_region(region) {}

    const EREGION& Region() const { return m_region; }

    // The staff at a slot of the start instrument list; 0 when the slot is empty.
    twobyte Slot2Inst(twobyte slot) const;
    // Re-expresses the region in another instrument list, keeping its first and last staves.
    void ChangeToIUList(utwobyte list);

private:
    // The last slot of a list that holds a staff (1 when slot 2 is empty).
    static twobyte LastOccupiedSlot(utwobyte list);

    EREGION m_region;
};
