// The fifteen standard paper sizes by code (1-15), as their narrow and wide sides in EVPU; code 16 stands
// for a size that matches none of them.
#pragma once

#include "FXTypes.h"

class FinPIPageSize {
public:
    static constexpr short kFirstCode = 1;
    static constexpr short kLastCode = 15;
    static constexpr short kNoStandardSize = 16;

    // Both sides of the code's size, 0 and 0 for any other code.
    explicit FinPIPageSize(short code);

    static long NarrowDimension(short code);
    static long WideDimension(short code);
    // The first code whose (narrow, wide) is (a, b) when portrait, or whose (wide, narrow) is (a, b)
    // otherwise; kNoStandardSize when none matches exactly.
    static short WhatPageSize(short portrait, long a, long b);

    short Code() const { return m_code; }
    long Narrow() const { return m_narrow; }
    long Wide() const { return m_wide; }

private:
    short m_code;
    long m_narrow;
    long m_wide;
};
