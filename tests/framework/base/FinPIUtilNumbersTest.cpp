/*
 * Tests the digit reader, the number reader and the trimming of decimal zeros. The digit reader
 * gives a character's distance from a given zero character, with zeroBased choosing whether that
 * zero character counts as 0 or 1, and accepts it only within the radix. The number reader applies
 * this to a UTF-16 run of a given length, taking sign characters and refusing values too big for a
 * long. Trimming takes a writable C string and returns the shortened text. Each case struct
 * carries a label that CaseLabel uses as the test name, and the PrintTo overloads make failures
 * readable.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPIUtil.h"

namespace {

using case_names::PrintTo;

// value is only checked when valid is true.
struct DigitCase {
    const char* label;
    char32_t character;
    ufourbyte radix;
    char32_t zero;
    short zeroBased;
    bool valid;
    long value;
};

// std::dec after the code point puts the stream back to decimal before the radix is printed.
void PrintTo(const DigitCase& c, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<unsigned>(c.character) << " radix " << std::dec << c.radix
        << (c.zeroBased ? " zero-based" : " one-based");
}

class EffectiveDigitTest : public ::testing::TestWithParam<DigitCase> {};

TEST_P(EffectiveDigitTest, GivesTheDigitsValueWhenItLiesBelowTheRadix) {
    const DigitCase& c = GetParam();
    // The sentinel makes a valid case fail if the call never writes value.
    long value = -99;
    EXPECT_EQ(FinPIUtil::QLFX_EffectiveDigit(value, c.character, c.radix, c.zero, c.zeroBased) != 0, c.valid);
    if (c.valid) {
        EXPECT_EQ(value, c.value);
    }
}

// '9' in radix 9 is digit 9, not below 9, so it fails; '/' lies before '0' and fails. One-based
// 'z' is 25 past 'a' plus one, so 26, and is still accepted in radix 26. U+0665 minus U+0660 gives
// 5, so the zero character need not be ASCII.
INSTANTIATE_TEST_SUITE_P(Digits, EffectiveDigitTest,
                         ::testing::Values(DigitCase{"Seven", U'7', 10, U'0', 1, true, 7},
                                           DigitCase{"Zero", U'0', 10, U'0', 1, true, 0},
                                           DigitCase{"AtTheRadix", U'9', 9, U'0', 1, false, 0},
                                           DigitCase{"BelowTheZero", U'/', 10, U'0', 1, false, 0},
                                           DigitCase{"FirstLetterOneBased", U'a', 26, U'a', 0, true, 1},
                                           DigitCase{"LastLetterOneBased", U'z', 26, U'a', 0, true, 26},
                                           DigitCase{"LetterZeroBased", U'f', 16, U'a', 1, true, 5},
                                           DigitCase{"ArabicIndicFive", U'\u0665', 10, U'\u0660', 1, true,
                                                     5}),
                         CaseLabel);

struct UtilNumberCase {
    const char* label;
    std::u16string text;
    ufourbyte radix;
    char32_t zero;
    short zeroBased;
    bool valid;
    long value;
};

// Copying each UTF-16 unit into a char only reads well for ASCII text, which every case here uses.
void PrintTo(const UtilNumberCase& c, std::ostream* os) {
    *os << std::string(c.text.begin(), c.text.end()) << " radix " << c.radix;
}

class ConvertChar2BinTest : public ::testing::TestWithParam<UtilNumberCase> {};

TEST_P(ConvertChar2BinTest, ReadsTheUnitsAsANumber) {
    const UtilNumberCase& c = GetParam();
    // Unlike the digit test, value is checked even on failure, since the failing cases expect a
    // defined partial value.
    long value = -99;
    EXPECT_EQ(FinPIUtil::QLFX_ConvertChar2Bin(value, c.text.c_str(), static_cast<ufourbyte>(c.text.size()),
                                              c.radix, c.zero, c.zeroBased) != 0,
              c.valid);
    // "ff" with zero 'a' zero-based reads f as 5, so 5×16+5=85; "ab" one-based in radix 26 gives
    // 1×26+2=28. Two minus signs give a positive 7, a minus between digits still negates, and only
    // signs give 0. For "9223372036854775808", the digits from the right fit until the leading 9,
    // so the call fails holding 223372036854775808; the 26-digit leading-zero case stays in range.
    EXPECT_EQ(value, c.value);
}

// A bad digit fails with the digits read so far, from the right; a number too big for a long fails.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ConvertChar2BinTest,
    ::testing::Values(
        UtilNumberCase{"MinusSign", u"-12", 10, U'0', 1, true, -12},
        UtilNumberCase{"BadDigit", u"1a2", 10, U'0', 1, false, 2},
        UtilNumberCase{"PlusSign", u"+305", 10, U'0', 1, true, 305},
        UtilNumberCase{"TwoMinusSigns", u"--7", 10, U'0', 1, true, 7},
        UtilNumberCase{"OnlySigns", u"-+-", 10, U'0', 1, true, 0},
        UtilNumberCase{"MinusInside", u"1-0", 10, U'0', 1, true, -10},
        UtilNumberCase{"Radix16Letters", u"ff", 16, U'a', 1, true, 85},
        UtilNumberCase{"Radix26OneBased", u"ab", 26, U'a', 0, true, 28},
        UtilNumberCase{"Binary", u"101", 2, U'0', 1, true, 5},
        UtilNumberCase{"Empty", u"", 10, U'0', 1, true, 0},
        UtilNumberCase{"LargestLong", u"9223372036854775807", 10, U'0', 1, true, LONG_MAX},
        UtilNumberCase{"MinusLargestLong", u"-9223372036854775807", 10, U'0', 1, true, -LONG_MAX},
        UtilNumberCase{"BeyondLong", u"9223372036854775808", 10, U'0', 1, false, 223372036854775808L},
        UtilNumberCase{"LeadingZeros", u"00000000000000000000000042", 10, U'0', 1, true, 42},
        UtilNumberCase{"FarBeyondLong", u"10000000000000000000000000", 10, U'0', 1, false, 0}),
    CaseLabel);

// A length of 3 stops before 'x', which would otherwise fail as a bad digit.
TEST(ConvertChar2Bin, ReadsOnlyTheGivenLength) {
    long value = 0;
    EXPECT_TRUE(FinPIUtil::QLFX_ConvertChar2Bin(value, u"123x", 3, 10, U'0', 1));
    EXPECT_EQ(value, 123);
}

struct TrimCase {
    const char* label;
    const char* text;
    const char* trimmed;
};

class TrimDecimalZerosTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimDecimalZerosTest, DropsTheZerosAfterTheLastSignificantDecimal) {
    // The copy gives a writable buffer, since the case's string literal must not be modified.
    std::string text = GetParam().text;
    EXPECT_STREQ(FinPIUtil::QLFX_TrimDecimalZeros(text.data()), GetParam().trimmed);
}

// Zeros go only after a point: "100" keeps them, while "100.0000" loses its zeros and the point,
// and "7." drops a bare point.
INSTANTIATE_TEST_SUITE_P(Texts, TrimDecimalZerosTest,
                         ::testing::Values(TrimCase{"AllDecimalsZero", "150.00", "150"},
                                           TrimCase{"OneTrailingZero", "12.50", "12.5"},
                                           TrimCase{"NoTrailingZero", "1.25", "1.25"},
                                           TrimCase{"ZerosBeforeThePointStay", "100.0000", "100"},
                                           TrimCase{"NoPointKeepsItsZeros", "100", "100"},
                                           TrimCase{"ZeroItself", "0.0000", "0"},
                                           TrimCase{"PointAlone", "7.", "7"},
                                           TrimCase{"Negative", "-0.50", "-0.5"}),
                         CaseLabel);

}  // namespace
