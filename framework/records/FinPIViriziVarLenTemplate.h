// A variable-length record whose buffer holds elements of T: a loaded buffer holds at least one.
#pragma once

#include "FinPIViriziVarLen.h"

template <class T>
class FinPIViriziVarLenTemplate : public FinPIViriziVarLen {
public:
    using FinPIViriziVarLen::FinPIViriziVarLen;

    ufourbyte MinimumAllocation() const override { return sizeof(T); }
};
