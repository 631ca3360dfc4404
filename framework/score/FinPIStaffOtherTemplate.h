// A staff-attached record class over one host struct, with id {staff, inci}, laid out and bound like
// FinPIMeasOtherTemplate; kStaffFlagMask is the staff record's has-such-records bit.
#pragma once

#include "FinPIStaffOther.h"

template <class EDT, EXTAG kTag, utwobyte kStaffFlagMask, ufourbyte kVersion>
class FinPIStaffOtherTemplate : public FinPIStaffOther, public EDT {
public:
    FinPIStaffOtherTemplate(const FinPIRegionView* region, FinPIViriziCache* cache, CMPER staff, twobyte inci)
        : FinPIStaffOther(region, cache, kVersion, kTag, kStaffFlagMask, staff, inci), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
};
