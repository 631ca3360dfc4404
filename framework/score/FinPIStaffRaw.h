// The short raw form of a staff record (its first 72 bytes, {staff, 0}), through which a new staff is
// made: 'O', 0x06, 'I', 'S', or 'O', 0x03, 'I', 'S' on hosts before version word 0x0800.
#pragma once

#include "FXRecords.h"
#include "FinPIHostVersion.h"
#include "FinPIOtherTemplate.h"

class FinPIStaffRaw : public FinPIOtherTemplate<EDTStaffRaw, 0, EDTStaffRaw_VERSION> {
public:
    static constexpr EXTAG kTag = 0x4F064953;
    static constexpr EXTAG kOldTag = 0x4F034953;
    static constexpr utwobyte kTagChangeVersionWord = 0x0800;

    explicit FinPIStaffRaw(CMPER staff) : FinPIOtherTemplate(staff, 0) {
        SetTag(FinPIHostVersion::Word() < kTagChangeVersionWord ? kOldTag : kTag);
    }
};
