/*
 * Checks that ParseHostVersion turns a whole text into an unsigned 32-bit version and returns
 * nothing otherwise. A 0x or 0X prefix reads as hexadecimal, a leading 0 as octal, and anything
 * else as decimal. A sign, a leading blank, trailing letters, a bare prefix, an empty text or a
 * value above 0xFFFFFFFF is refused.
 */
#include "HostVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

struct VersionCase {
    const char* label;
    const char* text;
    std::optional<ufourbyte> version;  // nothing: refused
};

class HostVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(HostVersionTest, TakesOnlyAWholeNumberThatFits) {
    EXPECT_EQ(ParseHostVersion(GetParam().text), GetParam().version);
}

// The cases pair the limits: 0xFFFFFFFF fits, while one more (0x1FFFFFFFF in hexadecimal,
// 4294967296 in decimal) is refused. "010" reads as octal 8, but "08" is refused because 8 is no
// octal digit.
INSTANTIATE_TEST_SUITE_P(Versions, HostVersionTest,
                         ::testing::Values(VersionCase{"Hexadecimal", "0x0C000000", 0x0C000000u},
                                           VersionCase{"UpperCaseHexadecimal", "0X1A0B0000", 0x1A0B0000u},
                                           VersionCase{"Decimal", "201326592", 201326592u},
                                           VersionCase{"Octal", "010", 8u}, VersionCase{"Zero", "0", 0u},
                                           VersionCase{"Largest", "0xFFFFFFFF", 0xFFFFFFFFu},
                                           VersionCase{"TrailingLetters", "12abc", std::nullopt},
                                           VersionCase{"Negative", "-1", std::nullopt},
                                           VersionCase{"Plus", "+12", std::nullopt},
                                           VersionCase{"LeadingBlank", " 12", std::nullopt},
                                           VersionCase{"TooLargeHexadecimal", "0x1FFFFFFFF", std::nullopt},
                                           VersionCase{"TooLargeDecimal", "4294967296", std::nullopt},
                                           VersionCase{"PrefixAlone", "0x", std::nullopt},
                                           VersionCase{"OctalWithAnEight", "08", std::nullopt},
                                           VersionCase{"Empty", "", std::nullopt}),
                         CaseLabel);

}  // namespace
