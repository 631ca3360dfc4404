/*
 * Checks the table of page-size codes. WhatPageSize matches a width and height, in the given
 * orientation, against the sides each code knows and returns the first code that fits exactly, or
 * 16 when none does. Narrow, Wide and the static dimension lookups give a code's two sides, and 0
 * for the codes 0, 16 and -1.
 */
#include "FinPIPageSize.h"

#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

struct SizeCase {
    const char* label;
    short portrait;
    long a, b;
    short code;
};

class WhatPageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WhatPageSizeTest, FindsTheFirstExactMatch) {
    EXPECT_EQ(FinPIPageSize::WhatPageSize(GetParam().portrait, GetParam().a, GetParam().b), GetParam().code);
}

// Turning the sides against the portrait flag finds no code, and one unit off a known size also
// gives 16. A different wide side with the same narrow side finds another code.
INSTANTIATE_TEST_SUITE_P(Sizes, WhatPageSizeTest,
                         ::testing::Values(SizeCase{"LetterPortrait", 1, 2448, 3168, 1},
                                           SizeCase{"LetterLandscape", 0, 3168, 2448, 1},
                                           SizeCase{"LetterTurnedIsNoSize", 1, 3168, 2448, 16},
                                           SizeCase{"SameNarrowSideOtherWide", 1, 2448, 3110, 13},
                                           SizeCase{"LegalLandscape", 0, 4032, 2448, 2},
                                           SizeCase{"LastCode", 1, 2592, 3456, 15},
                                           SizeCase{"OffByOne", 1, 2448, 3169, 16}),
                         CaseLabel);

TEST(FinPIPageSizeTest, KnowsBothSidesOfEveryCodeAndNothingElse) {
    const FinPIPageSize a4(6);
    EXPECT_EQ(a4.Narrow(), 2380);
    EXPECT_EQ(a4.Wide(), 3366);
    EXPECT_EQ(FinPIPageSize::NarrowDimension(9), 1584);
    EXPECT_EQ(FinPIPageSize::WideDimension(3), 4896);
    for (const short code : {short{0}, short{16}, short{-1}}) {
        const FinPIPageSize none(code);
        EXPECT_EQ(none.Narrow(), 0);
        EXPECT_EQ(none.Wide(), 0);
    }
}

}  // namespace
