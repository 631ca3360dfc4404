// The drum-staff record of a percussion staff: its first word is the staff's percussion map number. The
// staff record may redirect it to another tag ('ot' and a given low half) and number.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIStaff;

class FinPIDrumStaff
    : public FinPIOtherTemplate<EDTDrumStaff2010, EDTDrumStaff2010_TAG, EDTDrumStaff2010_VERSION> {
public:
    explicit FinPIDrumStaff(const FinPIStaff& staff);
};
