// A measure number placed on one staff apart from its region's placement ('D\x03MI', {staff, measure,
// inci}): which region it belongs to (by the region's identifier), its offsets from the region's own
// placement and whether it is the plain or the enclosed form. While any staff of a measure has one, bit
// 0x0400 of the measure's flags1 is set.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"

class FinPIMeasNumberRegion;
class FinPIStaffSystem;

class FinPIMeasNumberSeparate : public FinPIDetailTemplate<EDTMeasNumberSeparate, EDTMeasNumberSeparate_TAG,
                                                           EDTMeasNumberSeparate_VERSION> {
public:
    static constexpr uint8_t kPlainBit = 0x01;
    static constexpr uint8_t kEnclosedBit = 0x02;
    // flags1 of the measure: some staff has a separately placed number.
    static constexpr utwobyte kMeasureHasSeparateBit = 0x0400;

    FinPIMeasNumberSeparate(CMPER staff, CMPER measure, twobyte inci = 0)
        : FinPIDetailTemplate(staff, measure, inci) {}

    CMPER Staff() const { return Cmper1(); }
    CMPER Measure() const { return Cmper2(); }

    // The first instance of the staff and measure that belongs to region and whose flags masked by mask
    // are value; false when none is.
    tbool LoadForRegionWithFlag(const FinPIMeasNumberRegion& region, uint8_t mask, uint8_t value);
    virtual tbool LoadFor(const FinPIMeasNumberRegion& region) { return LoadForRegionWithFlag(region, 0, 0); }
    // Belongs to region from now on, in the enclosed or the plain form.
    virtual void SetForRegion(const FinPIMeasNumberRegion& region, short enclosed);
    // Places the number at (x, y): its offsets from where the region puts numbers in this measure.
    void MoveTo(long x, long y, const FinPIMeasNumberRegion& region, const FinPIStaffSystem& system);
    // Where the region puts numbers in this record's measure.
    virtual long RegionXDisp(const FinPIMeasNumberRegion& region, const FinPIStaffSystem& system,
                             short view) const;
    virtual long RegionYDisp(const FinPIMeasNumberRegion& region, const FinPIStaffSystem& system,
                             short view) const;
    // The record, then the measure's flag; 1 when the record was written (or deleted).
    tbool Commit() override;
    tbool Delete() override;
    // Sets the measure's flag, or clears it (deleted) once no staff of list 0 keeps a number there.
    tbool SetMeasureFlag(short deleted) const;
};

// A separately placed number whose enclosure follows the region's presentation on multimeasure rests.
class FinPIMeasNumberSeparateBoxed : public FinPIMeasNumberSeparate {
public:
    using FinPIMeasNumberSeparate::FinPIMeasNumberSeparate;

    static constexpr uint8_t kOnRestBit = 0x08;

    // kOnRestBit when the current view shows numbers on multimeasure rests and a rest starts at this
    // record's measure, else 0.
    uint8_t FlagMaskForBoxed(const FinPIMeasNumberRegion& region) const;
};
