// The reduction of one staff in one staff system ('dtLP', {system, staff, 0}): its percentage of the
// system's staff size.
#pragma once

#include "FXRecords.h"
#include "FinPIDetailTemplate.h"

class FinPIStaffEnduction
    : public FinPIDetailTemplate<EDTStaffEnduction, EDTStaffEnduction_TAG, EDTStaffEnduction_VERSION> {
public:
    FinPIStaffEnduction(CMPER system, CMPER staff, twobyte inci) : FinPIDetailTemplate(system, staff, inci) {}
};
