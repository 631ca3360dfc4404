// A record class with id {cmper1, cmper2, inci} over one host struct, laid out and bound like
// FinPIOtherTemplate.
#pragma once

#include "FinPIDetail.h"

template <class EDT, EXTAG kTag, ufourbyte kVersion, twobyte kZeroOnInit = 1>
class FinPIDetailTemplate : public FinPIDetail, public EDT {
public:
    FinPIDetailTemplate(CMPER cmper1, CMPER cmper2, twobyte inci)
        : FinPIDetail(kTag, cmper1, cmper2, inci, kVersion, kZeroOnInit), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
};
