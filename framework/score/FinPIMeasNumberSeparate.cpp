/*
 * Keeps a measure number that one staff places apart from its region, and keeps the measure's "has
 * a separate number" bit in step with such records. LoadForRegionWithFlag finds the record for a
 * region. SetForRegion and MoveTo fill in which region it follows, its form and its offsets.
 * Commit and Delete write or remove the record first, then call SetMeasureFlag. That call sets the
 * bit, or clears it only when no staff of list 0 still has a record in the measure.
 */
#include "FinPIMeasNumberSeparate.h"

#include "FXBinding.h"
#include "FinPIMeas.h"
#include "FinPIMeasNumberRegion.h"
#include "FinPIMultimeasureRest.h"

tbool FinPIMeasNumberSeparate::LoadForRegionWithFlag(const FinPIMeasNumberRegion& region, uint8_t mask,
                                                     uint8_t value) {
    // Instances are tried from 0 upward until LoadInci fails. With mask 0 and value 0, as LoadFor
    // passes, the first record of the region matches whatever its flags.
    for (short inci = 0; LoadInci(inci); ++inci) {
        if (regionIdentifier == region.identifier && (flags & mask) == value) {
            return 1;
        }
    }
    // The record is re-initialised on a miss, so it does not keep the last instance read.
    Init(-1);
    return 0;
}

void FinPIMeasNumberSeparate::SetForRegion(const FinPIMeasNumberRegion& region, short enclosed) {
    regionIdentifier = region.identifier;
    const uint8_t on = enclosed ? kEnclosedBit : kPlainBit;
    const uint8_t off = enclosed ? kPlainBit : kEnclosedBit;
    // Only the two form bits change and other flag bits stay. For example, flags 0x01 with
    // enclosed set gives on 0x02 and off 0x01, so (0x01|0x02)&~0x01 = 0x02.
    flags = static_cast<uint8_t>((flags | on) & ~off);
}

void FinPIMeasNumberSeparate::MoveTo(long x, long y, const FinPIMeasNumberRegion& region,
                                     const FinPIStaffSystem& system) {
    // Offsets are kept relative to where the region puts numbers in view 0, narrowed to twobyte.
    // For example, x 500 against a region displacement of 320 stores 180.
    xOffset = static_cast<twobyte>(x - RegionXDisp(region, system, 0));
    yOffset = static_cast<twobyte>(y - RegionYDisp(region, system, 0));
}

long FinPIMeasNumberSeparate::RegionXDisp(const FinPIMeasNumberRegion& region, const FinPIStaffSystem& system,
                                          short view) const {
    return region.EffectiveXDisp(static_cast<twobyte>(Measure()), system, view);
}

long FinPIMeasNumberSeparate::RegionYDisp(const FinPIMeasNumberRegion& region, const FinPIStaffSystem& system,
                                          short view) const {
    return region.EffectiveYDisp(static_cast<twobyte>(Measure()), system, view);
}

tbool FinPIMeasNumberSeparate::Commit() {
    if (!FinPIDetailTemplate::Commit()) {
        return 0;
    }
    // The measure flag is touched only once the record itself was written.
    SetMeasureFlag(0);
    return 1;
}

tbool FinPIMeasNumberSeparate::Delete() {
    if (!FinPIDetailTemplate::Delete()) {
        return 0;
    }
    // The flag is cleared only if no other staff still holds a record for this measure.
    SetMeasureFlag(1);
    return 1;
}

tbool FinPIMeasNumberSeparate::SetMeasureFlag(short deleted) const {
    FinPIMeas measure;
    if (!measure.LoadCmper(Measure(), 0)) {
        return 0;
    }
    if (deleted) {
        // Slots of list 0 are walked from 1 until SlotToInst gives 0. The first staff still
        // holding instance 0 for this measure leaves the flag set and returns without committing
        // the measure.
        for (twobyte slot = 1;; ++slot) {
            const twobyte staff = FXBinding::SlotToInst(slot, 0);
            if (staff == 0) {
                break;
            }
            FinPIMeasNumberSeparate probe(static_cast<CMPER>(staff), Measure());
            if (probe.LoadCmpers(static_cast<CMPER>(staff), Measure(), 0)) {
                return 1;
            }
        }
        measure.flags1 = static_cast<utwobyte>(measure.flags1 & ~kMeasureHasSeparateBit);
    } else {
        measure.flags1 |= kMeasureHasSeparateBit;
    }
    return measure.Commit();
}

uint8_t FinPIMeasNumberSeparateBoxed::FlagMaskForBoxed(const FinPIMeasNumberRegion& region) const {
    // Load on the rest is reached only when the current view has the numbers-on-rests bit, because
    // && stops at the first false operand.
    FinPIMultimeasureRest rest(Measure(), 0);
    return (region.View(FinPIMeasNumberRegion::kCurrentView).flags &
            FinPIMeasNumberRegion::kNumbersOnRestsBit) &&
                   rest.Load()
               ? kOnRestBit
               : 0;
}
