/*
 * Looks up fifteen standard paper sizes in a constant table indexed by code minus kFirstCode.
 * SizeOf is the only range guard: codes outside 1 to 15 give a zero size, which the constructor
 * and the static getters pass on. WhatPageSize scans the same table in code order.
 */
#include "FinPIPageSize.h"

#include <array>

namespace {

// Both sides of one paper size, narrow first.
struct Size {
    long narrow;
    long wide;
};

// Letter, legal, tabloid, A5, B5, A4, B4, A3, statement, and the other common book and music sizes.
constexpr std::array<Size, FinPIPageSize::kLastCode> kSizes = {{{2448, 3168},
                                                                {2448, 4032},
                                                                {3168, 4896},
                                                                {1678, 2380},
                                                                {1994, 2834},
                                                                {2380, 3366},
                                                                {2920, 4127},
                                                                {3366, 4761},
                                                                {1584, 2448},
                                                                {1656, 2376},
                                                                {1944, 3024},
                                                                {2160, 2880},
                                                                {2448, 3110},
                                                                {2448, 3744},
                                                                {2592, 3456}}};

// Codes below 1 or above 15 give {0, 0}, so no index outside the 15 entries is formed; code 1
// reads entry 0.
Size SizeOf(short code) {
    if (code < FinPIPageSize::kFirstCode || code > FinPIPageSize::kLastCode) {
        return {0, 0};
    }
    return kSizes[static_cast<std::size_t>(code - FinPIPageSize::kFirstCode)];
}

}  // namespace

FinPIPageSize::FinPIPageSize(short code)
    : m_code(code), m_narrow(SizeOf(code).narrow), m_wide(SizeOf(code).wide) {}

long FinPIPageSize::NarrowDimension(short code) {
    return SizeOf(code).narrow;
}

long FinPIPageSize::WideDimension(short code) {
    return SizeOf(code).wide;
}

// A portrait query compares a with the narrow side and b with the wide side; otherwise the pair is
// swapped. Portrait (2448, 3168) and landscape (3168, 2448) both give code 1, while (2448, 3200)
// gives kNoStandardSize.
short FinPIPageSize::WhatPageSize(short portrait, long a, long b) {
    for (short code = kFirstCode; code <= kLastCode; ++code) {
        const Size size = SizeOf(code);
        const bool matches =
            portrait ? size.narrow == a && size.wide == b : size.wide == a && size.narrow == b;
        if (matches) {
            return code;
        }
    }
    return kNoStandardSize;
}
