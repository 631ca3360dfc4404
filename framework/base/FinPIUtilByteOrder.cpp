// Values stored by a build of the other byte order.
#include <array>
#include <bit>
#include <utility>

#include "FinPIUtil.h"

float FinPIUtil::QLFX_EndianFloat_Swap(float value) {
    static_assert(sizeof(float) == 4, "a stored float has four bytes");
    auto bytes = std::bit_cast<std::array<unsigned char, 4>>(value);
    std::swap(bytes[0], bytes[3]);
    std::swap(bytes[1], bytes[2]);
    return std::bit_cast<float>(bytes);
}
