/*
 * Rekeys a staff's drum-staff record to the tag and number its redirect field yields.
 */
#include "FinPIDrumStaff.h"

#include "FinPIStaff.h"

FinPIDrumStaff::FinPIDrumStaff(const FinPIStaff& staff) : FinPIStaffDependentRecord(staff.Cmper1(), 0) {
    const auto key =
        FinPIStaffRedirect::Of(staff.drumStaffRedirect, EDTDrumStaff2010_TAG, kTagHigh, staff.Cmper1());
    Rekey(key.tag, key.number);
}
