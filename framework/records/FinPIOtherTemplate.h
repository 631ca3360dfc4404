// A record class with id {cmper1, inci} over one host struct: the object is the record base followed by
// the struct, which it reads and writes whole under the tag and layout version given here. A tag of 0
// leaves the tag to the deriving class, which sets it after construction.
#pragma once

#include "FinPIOther.h"

template <class EDT, EXTAG kTag, ufourbyte kVersion, twobyte kZeroOnInit = 1>
class FinPIOtherTemplate : public FinPIOther, public EDT {
public:
    FinPIOtherTemplate(CMPER cmper, twobyte inci)
        : FinPIOther(kTag, cmper, inci, kVersion, kZeroOnInit), EDT{} {
        Init(inci);
    }

    const void* DataBuffer() const override { return static_cast<const EDT*>(this); }
    void* DataBuffer() override { return static_cast<EDT*>(this); }
    long DataSize() const override { return sizeof(EDT); }
};
