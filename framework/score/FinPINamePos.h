// Where a staff's or a staff style's full or abbreviated name is placed (12 bytes, {number, 0}); its
// owner gives its tag ('otNS' and 'otns' for a staff, 'otNy' and 'otNY' for a style). Flag 0x0008 at
// offset 10 tells that the name is positioned by hand.
#pragma once

#include "FXRecords.h"
#include "FinPIStaffDependentRecord.h"

class FinPINamePos
    : public FinPIStaffDependentRecord<FinPIOtherTemplate<MyEDTNamePos, 0, MyEDTNamePos_VERSION>> {
public:
    static constexpr utwobyte kPositionedFlag = 0x0008;

    FinPINamePos(EXTAG tag, CMPER number) : FinPIStaffDependentRecord(number, 0) { Rekey(tag, number); }
};
