// Where a measure-number region places the number of a measure, and on which staves.
#include "FinPIMeasNumberRegion.h"
#include "FinPIMultimeasureRest.h"
#include "FinPIStaff.h"
#include "FinPIStaffSystem.h"

namespace {

// The offsets of the column: group 0, group 1, then on a multimeasure rest; x before y.
constexpr int kRestOffsets = 2;
// Staff flags2 (+22): the staff shows measure numbers only where the region's column says.
constexpr utwobyte kStaffNumbersLimitedBit = 0x0400;

// True when a multimeasure-rest record numbered by this measure loads.
bool RestStartsAt(twobyte meas) {
    FinPIMultimeasureRest rest(static_cast<CMPER>(meas), 0);
    return rest.Load() != 0;
}

}  // namespace

twobyte FinPIMeasNumberRegion::EffectiveSettingsGroupNonMM(twobyte meas,
                                                           const FinPIStaffSystem& system) const {
    // Group 0 only for the system's first measure and group 1 for every other. The column's group
    // flags play no part, unlike in GetPrimarySettingsGroup.
    return system.firstMeasure == meas ? 0 : 1;
}

twobyte FinPIMeasNumberRegion::EffectiveNonMMXDisp(twobyte meas, const FinPIStaffSystem& system,
                                                   short view) const {
    // Picks offsets[0] for group 0 or offsets[2] for group 1. The Y accessor below uses the next
    // entry.
    return View(view).offsets[EffectiveSettingsGroupNonMM(meas, system) * 2];
}

twobyte FinPIMeasNumberRegion::EffectiveNonMMYDisp(twobyte meas, const FinPIStaffSystem& system,
                                                   short view) const {
    return View(view).offsets[EffectiveSettingsGroupNonMM(meas, system) * 2 + 1];
}

twobyte FinPIMeasNumberRegion::EffectiveXDisp(twobyte meas, const FinPIStaffSystem& system,
                                              short view) const {
    // A measure where a multimeasure rest starts uses the rest pair, offsets[4] and [5], whatever
    // its group.
    return RestStartsAt(meas) ? View(view).offsets[kRestOffsets * 2]
                              : EffectiveNonMMXDisp(meas, system, view);
}

twobyte FinPIMeasNumberRegion::EffectiveYDisp(twobyte meas, const FinPIStaffSystem& system,
                                              short view) const {
    return RestStartsAt(meas) ? View(view).offsets[kRestOffsets * 2 + 1]
                              : EffectiveNonMMYDisp(meas, system, view);
}

tbool FinPIMeasNumberRegion::IsDefaultNumVisibleOnThisStaff(const FinPIStaff& staff,
                                                            const FinPIStaffSystem& system,
                                                            short view) const {
    // A staff without kStaffNumbersLimitedBit always shows the numbers.
    if (!(staff.flags2 & kStaffNumbersLimitedBit)) {
        return 1;
    }
    const utwobyte columnFlags = View(view).flags;
    const auto inst = static_cast<twobyte>(staff.Cmper1());
    // Otherwise numbers show on the staff in slot 1 when kTopStaffBit is set, or on the bottom
    // staff when kBottomStaffBit is set.
    if ((columnFlags & kTopStaffBit) && system.Inst2Slot(inst) == 1) {
        return 1;
    }
    return (columnFlags & kBottomStaffBit) && system.IsBottomStaff(inst) ? 1 : 0;
}
