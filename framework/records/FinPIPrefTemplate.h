// A document preference over one host struct, laid out and bound like FinPIOtherTemplate.
#pragma once

#include "FinPIViriziPref.h"

template <class EDT, EXTAG kTag, ufourbyte kVersion>
class FinPIPrefTemplate : public FinPIViriziPref, public EDT {
public:
    explicit FinPIPrefTemplate(CMPER prefNumber = 0) : FinPIViriziPref(kTag, prefNumber, kVersion), EDT{} {
        Init(0);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
};
