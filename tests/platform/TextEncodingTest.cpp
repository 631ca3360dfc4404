/*
 * Checks the four converters in platform::text. UTF-8 to and from UTF-16 give nullopt for invalid
 * input. Mac Roman to and from UTF-16 always return text, and characters Mac Roman lacks become a
 * question mark. Table cases pin the edges of UTF-8 and sample Mac Roman bytes. Whole-range tests
 * check that UTF-8 round-trips every non-surrogate character, and that the 256 Mac Roman bytes map
 * to distinct characters and back.
 */
#include "platform/TextEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

using platform::text::fromMacRoman;
using platform::text::fromUtf8;
using platform::text::toMacRoman;
using platform::text::toUtf8;

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::optional<std::u16string> text;  // nothing: the bytes are not UTF-8
};

class Utf8DecodingTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8DecodingTest, DecodesValidAndRefusesInvalidBytes) {
    const auto& c = GetParam();
    EXPECT_EQ(fromUtf8(c.bytes), c.text);
}

// The decoder must refuse malformed forms rather than replace them: a lone or missing continuation
// byte, an overlong encoding, an encoded surrogate, anything above U+10FFFF, and lead bytes F5 to
// FF. The embedded zero shows the length comes from the string, not a terminator. A four-byte form
// becomes a two-unit surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodingTest,
    ::testing::Values(Utf8Case{"empty", "", u""}, Utf8Case{"ascii", "Pardune 1", u"Pardune 1"},
                      Utf8Case{"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                      Utf8Case{"two bytes", "\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
                      Utf8Case{"three bytes", "\xE2\x82\xAC", u"\u20AC"},
                      Utf8Case{"last before surrogates", "\xED\x9F\xBF", u"\uD7FF"},
                      Utf8Case{"four bytes become a surrogate pair", "\xF0\x9D\x84\x9E", u"\U0001D11E"},
                      Utf8Case{"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                      Utf8Case{"lone continuation byte", "a\x80", std::nullopt},
                      Utf8Case{"truncated two-byte form", "\xC3", std::nullopt},
                      Utf8Case{"truncated three-byte form", "\xE2\x82", std::nullopt},
                      Utf8Case{"continuation replaced by ascii", "\xC3(", std::nullopt},
                      Utf8Case{"overlong two bytes", "\xC0\xAF", std::nullopt},
                      Utf8Case{"overlong two bytes C1", "\xC1\xBF", std::nullopt},
                      Utf8Case{"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
                      Utf8Case{"overlong four bytes", "\xF0\x80\x80\xAF", std::nullopt},
                      Utf8Case{"encoded high surrogate", "\xED\xA0\x80", std::nullopt},
                      Utf8Case{"encoded low surrogate", "\xED\xBF\xBF", std::nullopt},
                      Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
                      Utf8Case{"lead byte F5", "\xF5\x80\x80\x80", std::nullopt},
                      Utf8Case{"byte FF", "\xFF", std::nullopt}),
    CaseLabel);

struct Utf16Case {
    const char* name;
    std::u16string text;
    std::optional<std::string> bytes;  // nothing: the text holds a lone surrogate
};

class Utf8EncodingTest : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf8EncodingTest, EncodesPairsAndRefusesLoneSurrogates) {
    const auto& c = GetParam();
    EXPECT_EQ(toUtf8(c.text), c.bytes);
}

// Only a high unit directly followed by a low unit is a pair, and it becomes one four-byte
// sequence. A high unit at the end or before a letter, a lone low unit, and a low before a high
// all give nullopt.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8EncodingTest,
    ::testing::Values(Utf16Case{"ascii", u"QLCF", "QLCF"}, Utf16Case{"two bytes", u"\u00FC", "\xC3\xBC"},
                      Utf16Case{"three bytes", u"\uFB01", "\xEF\xAC\x81"},
                      Utf16Case{"surrogate pair", u"a\U0001D11Eb",
                                "a\xF0\x9D\x84\x9E"
                                "b"},
                      Utf16Case{"high surrogate at the end", u"a\xD834", std::nullopt},
                      Utf16Case{"high surrogate before a letter", u"\xD834z", std::nullopt},
                      Utf16Case{"lone low surrogate", u"\xDD1E", std::nullopt},
                      Utf16Case{"pair in the wrong order", u"\xDD1E\xD834", std::nullopt}),
    CaseLabel);

// Takes every unit from 1 to FFFF except the surrogate range D800 to DFFF. It adds the lowest and
// highest supplementary characters and one between them, then expects an exact round trip.
TEST(Utf8RoundTrip, EveryCharacterSurvivesEncodingAndDecoding) {
    std::u16string all;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            all.push_back(static_cast<char16_t>(c));
        }
    }
    all += u"\U00010000\U0001F3B5\U0010FFFF";
    const auto bytes = toUtf8(all);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(fromUtf8(*bytes), all);
}

struct MacRomanCase {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class MacRomanTest : public ::testing::TestWithParam<MacRomanCase> {};

// Each case runs both ways, so for these bytes the mapping must be one to one.
TEST_P(MacRomanTest, ConvertsBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(fromMacRoman(c.bytes), c.text);
    EXPECT_EQ(toMacRoman(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MacRomanTest,
    ::testing::Values(MacRomanCase{"ascii", "Tosquel", u"Tosquel"},
                      MacRomanCase{"accented letters", "\x80\x81\x8E\x9F", u"\u00C4\u00C5\u00E9\u00FC"},
                      MacRomanCase{"symbols and greek", "\xA5\xAA\xB9\xBD", u"\u2022\u2122\u03C0\u03A9"},
                      MacRomanCase{"punctuation", "\xC9\xCA\xD2\xD3", u"\u2026\u00A0\u201C\u201D"},
                      MacRomanCase{"euro and ligatures", "\xDB\xDE\xDF", u"\u20AC\uFB01\uFB02"},
                      MacRomanCase{"apple logo and accents", "\xF0\xF5\xFF", u"\uF8FF\u0131\u02C7"}),
    CaseLabel);

// 256 distinct characters from 256 bytes means no two bytes share a character. toMacRoman can
// therefore invert the table exactly and give back every byte.
TEST(MacRomanTable, EveryByteHasItsOwnCharacterAndComesBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const std::u16string text = fromMacRoman(all);
    ASSERT_EQ(text.size(), 256u);
    EXPECT_EQ(std::set<char16_t>(text.begin(), text.end()).size(), 256u);
    EXPECT_EQ(toMacRoman(text), all);
}

struct MissingCase {
    const char* name;
    std::u16string text;
    std::string bytes;
};

class MacRomanMissingTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MacRomanMissingTest, WritesQuestionMarkForEachMissingCharacter) {
    const auto& c = GetParam();
    EXPECT_EQ(toMacRoman(c.text), c.bytes);
}

// One question mark is written per character, not per UTF-16 unit, so a surrogate pair becomes a
// single ?. A lone surrogate also becomes ?, where toUtf8 would refuse it. Characters Mac Roman
// has are still converted around the missing ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacRomanMissingTest,
    ::testing::Values(MissingCase{"cjk", u"\u4E2D", "?"}, MissingCase{"mixed", u"a\u4E2D\u00E9", "a?\x8E"},
                      MissingCase{"cyrillic", u"\u0416\u0416", "??"},
                      MissingCase{"old currency sign", u"\u00A4", "?"},
                      MissingCase{"surrogate pair is one character", u"x\U0001D11Ey", "x?y"},
                      MissingCase{"lone surrogate", u"\xD834", "?"}),
    CaseLabel);

}  // namespace
