// What records attached to measures ask of the region they are read or written for: its two points, its
// document, its measure cursor, its staves and measure durations, and the move of a region to another
// region's cursor. FinPIRegion (region layer) is the implementation; records below that layer see regions
// only through this view.
#pragma once

#include <memory>

#include "FXTypes.h"
#include "FinPIDoc.h"

class FinPIRegionView {
public:
    virtual ~FinPIRegionView() = default;

    // A region of the current document whose points are all zero, to compute another region in.
    virtual std::unique_ptr<FinPIRegionView> NewRegion() const = 0;
    virtual const EREGION& Region() const = 0;
    virtual const FinPIDoc& Document() const = 0;
    virtual twobyte CursorSlot() const = 0;
    virtual twobyte CursorMeas() const = 0;
    // Staves and slots of the start point's instrument list.
    virtual twobyte Slot2Inst(twobyte slot) const = 0;
    virtual twobyte Inst2Slot(twobyte inst) const = 0;
    // A measure's duration in EDU under its own time signature.
    virtual TimeEdu32 DuraOfMeas(twobyte meas) const = 0;
    // Takes the two points, in document, with the cursor cleared.
    virtual void SetPoints(const EREGION& points, const FinPIDoc& document) = 0;
    // Moves the region, keeping its number of slots and its selected duration, so that it starts at
    // place's cursor, pos EDU into the cursor measure. Unchanged on failure.
    virtual tbool ShiftRegionToStartAt(const FinPIRegionView& place, TimeEdu32 pos, tbool stepBack) = 0;

protected:
    FinPIRegionView() = default;
    FinPIRegionView(const FinPIRegionView&) = default;
    FinPIRegionView& operator=(const FinPIRegionView&) = default;
};
