// A measure-attached record class kept per staff, over one host struct, with id {staff, measure, inci}:
// laid out and bound like FinPIMeasOtherTemplate.
#pragma once

#include "FinPIDetail.h"
#include "FinPIMeasOther.h"

// Holds one per-staff record attached to a measure, whose stored data is exactly the host struct
// EDT, since DataBuffer views this object as its EDT base and DataSize is sizeof(EDT). The
// constructor gives FinPIMeasOther the tag, the staff as first number, inci, version and flag mask
// and field, then stores the measure as second number and calls Init(inci). Its ID is built and
// matched by FinPIDetailID from {Cmper1, Cmper2, Inci}, with a size of 6. The staff is the
// instance: IsInstSpecific is 1, InstNum is Cmper1, and SetEDataIDInst writes the staff into
// id.detail.cmper1.
template <class EDT, EXTAG kTag, utwobyte kFlagMask, FinPIMeasOther::MEAS_OTHER_FLAG_FIELD kFlagField,
          ufourbyte kVersion>
class FinPIMeasDetailTemplate : public FinPIMeasOther, public EDT {
public:
    FinPIMeasDetailTemplate(const FinPIRegionView* region, FinPIViriziCache* cache, CMPER staff, CMPER meas,
                            twobyte inci)
        : FinPIMeasOther(kTag, staff, inci, kVersion, kFlagMask, kFlagField, region, cache), EDT{} {
        SetCmper2(meas);
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }

    // The measure is the record's second number.
    void SetMeasNum(CMPER meas) override { SetCmper2(meas); }

    void SetEDataID(EDataID& id) const override { FinPIDetailID::Write(id, Cmper1(), Cmper2(), Inci()); }
    void GetFromEDataID(const EDataID& id) override { FinPIDetailID::Read(id, *this); }
    ufourbyte EDataIDNumber() const override { return FinPIDetailID::Number(Cmper1(), Cmper2()); }
    short EDataIDSize(const EDataID&) const override { return 6; }
    tbool IsThis(const EDataID& id) const override {
        return FinPIDetailID::Matches(id, Cmper1(), Cmper2(), Inci());
    }

    CMPER MeasNum() const override { return Cmper2(); }
    tbool IsInstSpecific() const override { return 1; }
    void SetEDataIDInst(CMPER staff, EDataID& id) const override { id.detail.cmper1 = staff; }
    CMPER InstNum() const override { return Cmper1(); }
};
