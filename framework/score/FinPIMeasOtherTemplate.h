// A measure-attached record class over one host struct, with id {measure, inci}: the object is the
// measure-attached base followed by the struct, read and written whole under the tag and layout version
// given here. kFlagMask is the measure's has-such-records bit in the flag word kFlagField.
#pragma once

#include "FinPIMeasOther.h"

template <class EDT, EXTAG kTag, utwobyte kFlagMask, FinPIMeasOther::MEAS_OTHER_FLAG_FIELD kFlagField,
          ufourbyte kVersion>
class FinPIMeasOtherTemplate : public FinPIMeasOther, public EDT {
public:
    FinPIMeasOtherTemplate(CMPER meas, twobyte inci, const FinPIRegionView* region, FinPIViriziCache* cache)
        : FinPIMeasOther(kTag, meas, inci, kVersion, kFlagMask, kFlagField, region, cache), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
};
