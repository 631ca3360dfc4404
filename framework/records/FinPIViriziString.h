// Variable-length records read as NUL-terminated strings.
#pragma once

#include "FinPIViriziVarLen.h"

class FinPIViriziString : public FinPIViriziVarLen {
public:
    using FinPIViriziVarLen::FinPIViriziVarLen;

    // The string, "" without a buffer or when the buffer holds no terminator.
    const char* StringVal() const;
    // The two strings compared byte for byte.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
};

// A string record {cmper, 0} of an 'ot..' tag.
class FinPIOtherString : public FinPIViriziString {
public:
    FinPIOtherString(EXTAG tag, CMPER cmper, ufourbyte version)
        : FinPIViriziString(tag, cmper, kNewCmper, 0, version) {
        Init(0);
    }
};
