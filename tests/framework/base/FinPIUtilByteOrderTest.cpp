// Floats stored by a build of the other byte order.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>

#include "CaseNames.h"
#include "FinPIUtil.h"

namespace {

using case_names::PrintTo;

// Each case pairs a float's raw bit pattern with the pattern expected after the swap, and its
// label becomes the test name through CaseLabel.
struct FloatCase {
    const char* label;
    std::uint32_t bits;
    std::uint32_t swapped;
};

class EndianFloatSwapTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(EndianFloatSwapTest, ReversesTheFourBytes) {
    const FloatCase& c = GetParam();
    // The input is built with bit_cast so the exact pattern reaches the swap, and the result is
    // compared as bits rather than as a float, so a NaN result such as in SwapsToANaN can still
    // match, which float equality never does.
    const float swapped = FinPIUtil::QLFX_EndianFloat_Swap(std::bit_cast<float>(c.bits));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(swapped), c.swapped);
}

// Each byte moves to the opposite end, as in 0x12345678 becoming 0x78563412.
INSTANTIATE_TEST_SUITE_P(Floats, EndianFloatSwapTest,
                         ::testing::Values(FloatCase{"One", 0x3F800000u, 0x0000803Fu},
                                           FloatCase{"MinusOneAndAHalf", 0xBFC00000u, 0x0000C0BFu},
                                           FloatCase{"Zero", 0u, 0u},
                                           FloatCase{"AllBytesApart", 0x12345678u, 0x78563412u},
                                           FloatCase{"SwapsToANaN", 0x0000C07Fu, 0x7FC00000u}),
                         CaseLabel);

TEST(EndianFloatSwap, SwappingTwiceGivesTheFloatBack) {
    // The values include one near the float maximum and 1e-40f, which is subnormal, and the round
    // trip must return each exactly.
    for (const float value : {0.015625f, -123.5f, 3.4e38f, 1e-40f}) {
        EXPECT_EQ(FinPIUtil::QLFX_EndianFloat_Swap(FinPIUtil::QLFX_EndianFloat_Swap(value)), value);
    }
}

}  // namespace
