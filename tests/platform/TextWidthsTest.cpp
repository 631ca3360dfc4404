/*
 * Checks that text::width charges half the point size for each UTF-16 unit. Bold raises the width
 * by a fixed factor, and italic and the other effect bits leave it unchanged.
 */
#include "platform/TextWidths.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

namespace text = platform::text;

struct WidthCase {
    const char* name;
    std::u16string text;
    double pointSize;
    std::uint8_t effects;
    double width;
};

class TextWidthTest : public ::testing::TestWithParam<WidthCase> {};

// OK at kSystemFontSize gives 12, so that size is 12 points and each unit is 6. Bold turns 12 into
// 13.5, and Flute at 24 points from 5 × 12 = 60 into 67.5: a factor of 1.125 in both.
TEST_P(TextWidthTest, IsHalfThePointSizePerUnit) {
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(text::width(c.text, c.pointSize, c.effects), c.width);
}

// Size 9 gives 4.5 per unit, so abc is 13.5 and results are not rounded. U+1D11E is two units at 5
// each, giving 10. Bits set in 0xFC leave OK at 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWidthTest,
    ::testing::Values(
        WidthCase{"OK in the system font", u"OK", text::kSystemFontSize, 0, 12.0},
        WidthCase{"thirteen units", u"All documents", text::kSystemFontSize, 0, 78.0},
        WidthCase{"empty", u"", text::kSystemFontSize, text::kBoldEffect, 0.0},
        WidthCase{"bold", u"OK", text::kSystemFontSize, text::kBoldEffect, 13.5},
        WidthCase{"italic keeps the width", u"OK", text::kSystemFontSize, text::kItalicEffect, 12.0},
        WidthCase{"bold italic", u"OK", text::kSystemFontSize, text::kBoldEffect | text::kItalicEffect, 13.5},
        WidthCase{"other effect bits", u"OK", text::kSystemFontSize, 0xFC, 12.0},
        WidthCase{"odd point size", u"abc", 9.0, 0, 13.5},
        WidthCase{"surrogate pair counts two units", u"\U0001d11e", 10.0, 0, 10.0},
        WidthCase{"bold at 24 points", u"Flute", 24.0, text::kBoldEffect, 67.5}),
    CaseLabel);

}  // namespace
