// The base of the records that belong to a staff rather than to a measure (staff-style assignments): the
// staff record, not a measure record, carries the has-such-records bit, in its flag word at offset 10.
#pragma once

#include "FinPIMeasOther.h"

class FinPIStaffOther : public FinPIMeasOther {
public:
    // Records of a staff name no single measure: asking parks an error and gives 0.
    CMPER MeasNum() const override;
    tbool SetOrResetFlag() override;
    tbool MeasHasThisOther(const FinPIMeas& meas) const override;
    CMPER InstNum() const override { return Cmper1(); }

    utwobyte StaffFlagMask() const { return m_staffFlagMask; }

protected:
    FinPIStaffOther(const FinPIRegionView* region, FinPIViriziCache* cache, ufourbyte version, EXTAG tag,
                    utwobyte staffFlagMask, CMPER staff, twobyte inci)
        : FinPIMeasOther(tag, staff, inci, version, 0, MEAS_FLAGS_AT_10, region, cache),
          m_staffFlagMask(staffFlagMask) {}

    void SetStaffFlagMask(utwobyte mask) { m_staffFlagMask = mask; }

private:
    utwobyte m_staffFlagMask;
};
