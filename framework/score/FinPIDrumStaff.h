// The drum-staff record of a percussion staff or staff style: its first word is the percussion map
// number. A staff's is 'otDS' {staff, 0} unless the staff record redirects it ('ot' and a given low half,
// a given number); a style's is 'otFY' {style, 0}.
#pragma once

#include "FXRecords.h"
#include "FinPIStaffDependentRecord.h"

class FinPIStaff;

class FinPIDrumStaff
    : public FinPIStaffDependentRecord<
          FinPIOtherTemplate<EDTDrumStaff2010, EDTDrumStaff2010_TAG, EDTDrumStaff2010_VERSION>> {
public:
    static constexpr EXTAG kStyleTag = 'otFY';
    static constexpr EXTAG kTagHigh = 'ot';

    FinPIDrumStaff(EXTAG tag, CMPER number) : FinPIStaffDependentRecord(number, 0) { Rekey(tag, number); }
    // The staff's drum staff, where the staff record keys it.
    explicit FinPIDrumStaff(const FinPIStaff& staff);
    tbool IsSerializedValueASerialization() const override { return 1; }
};
