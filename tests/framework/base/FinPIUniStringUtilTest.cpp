/*
 * Checks the UTF-16 string routines of FinPIUniStringUtil: copies, appends, comparisons, search,
 * single code point encoding and decoding, conversions between UTF-16 and 8-bit text, and decimal
 * number parsing. Destination buffers are prefilled with a marker that no routine writes, so each
 * test sees exactly which units a call wrote and that nothing past its bound changed. 8-bit input
 * is read as UTF-8 when valid and otherwise as Mac Roman, unless the caller asks for Mac Roman
 * first. Failures park an application error in the pending slot, which the fixture empties before
 * and after each test.
 */
#include "FinPIUniStringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FinPIException.h"

using namespace std::string_literals;

namespace {

using case_names::PrintTo;

using U = FinPIUniStringUtil;

// Units that no operation writes: a unit still holding it after a call was left alone.
constexpr eUniChar16 kUntouched = 0xAAAA;
// The same marker for 8-bit destination buffers.
constexpr char kUntouchedByte = '\x5A';

// A buffer of untouched units with a 0-terminated text at its start.
std::vector<eUniChar16> Buffer(const std::u16string& text, std::size_t units = 64) {
    // The text must be shorter than units, since the terminator goes at index text.size().
    std::vector<eUniChar16> buffer(units, kUntouched);
    std::copy(text.begin(), text.end(), buffer.begin());
    buffer[text.size()] = 0;
    return buffer;
}

// The first count units of a buffer, terminators included.
std::u16string Units(const std::vector<eUniChar16>& buffer, std::size_t count) {
    // Built from iterators, so embedded zero units are kept; count must not exceed the buffer's
    // size.
    return std::u16string(buffer.begin(), buffer.begin() + count);
}

// Every test starts and ends with an empty pending-error slot.
class UniStringTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps an error parked by one test out of the next test's Peek checks.
    void SetUp() override { ClearParked(); }
    void TearDown() override { ClearParked(); }
    static void ClearParked() { FinPIPendingError::Discard(); }
    // The text of the parked application error, or null when none is parked.
    static const char* ParkedText() {
        // Null both when nothing is parked and when the parked error is not an application error.
        const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
        return error ? error->Text() : nullptr;
    }
};

template <typename Case>
class UniStringCaseTest : public UniStringTest, public ::testing::WithParamInterface<Case> {};

// Bounded copies: exactly the units given are written, the rest of the buffer is left alone.
using UnitSource = eUniChar16* (*)(eUniChar16*, const eUniChar16*, UniChar_len_t);
using ByteSource = eUniChar16* (*)(eUniChar16*, const char*, UniChar_len_t);

struct BoundedCopyCase {
    const char* name;
    // Binds the source text, so a case calls it with only the destination and the bound n; written
    // is every unit expected to change, terminators included.
    std::function<eUniChar16*(eUniChar16*, UniChar_len_t)> copy;
    UniChar_len_t n;
    std::u16string written;
};

std::function<eUniChar16*(eUniChar16*, UniChar_len_t)> From(UnitSource f, std::u16string src) {
    // The source is captured by value, so its c_str stays valid for as long as the closure lives.
    return [f, src](eUniChar16* dst, UniChar_len_t n) { return f(dst, src.c_str(), n); };
}
std::function<eUniChar16*(eUniChar16*, UniChar_len_t)> From(ByteSource f, const char* src) {
    return [f, src](eUniChar16* dst, UniChar_len_t n) { return f(dst, src, n); };
}

// These four pick overloads of the two names by pointer type: a UTF-16 source or an 8-bit source.
const UnitSource kSafeStrcpy = &U::UniChar_SafeStrcpy;
const UnitSource kStrncpy = &U::UniChar_strncpy;
// The 8-bit forms decode the source first, so a two-byte UTF-8 sequence fills a single unit, and a
// null source yields terminators only.
const ByteSource kSafeStrcpy8 = &U::UniChar_SafeStrcpy;
const ByteSource kStrncpy8 = &U::UniChar_strncpy;

using UniStringBoundedCopyTest = UniStringCaseTest<BoundedCopyCase>;

TEST_P(UniStringBoundedCopyTest, WritesExactlyTheUnitsItsBoundAllows) {
    const auto& c = GetParam();
    auto dst = Buffer(u"");
    // Overwriting the 0 that Buffer put at the start lets a case with a bound of 0 show that
    // nothing at all was written.
    dst[0] = kUntouched;
    EXPECT_EQ(c.copy(dst.data(), c.n), dst.data());
    EXPECT_EQ(Units(dst, c.written.size()), c.written);
    EXPECT_TRUE(
        std::all_of(dst.begin() + c.written.size(), dst.end(), [](auto u) { return u == kUntouched; }));
}

// SafeStrcpy copies at most n - 1 units and fills up to n with terminators, so n = 4 on ten units
// gives "012" and a 0, and n = 0 writes nothing. strncpy writes n units, padding a short source
// with terminators, and adds a terminator at index n when the source is at least n units long, so
// it still writes one 0 when n is 0.
INSTANTIATE_TEST_SUITE_P(
    Copies, UniStringBoundedCopyTest,
    ::testing::Values(
        BoundedCopyCase{"SafeOfTenUnitsIntoFour", From(kSafeStrcpy, u"0123456789"), 4, u"012\0"s},
        BoundedCopyCase{"SafeFillsTheRestWithTerminators", From(kSafeStrcpy, u"ab"), 5, u"ab\0\0\0"s},
        BoundedCopyCase{"SafeExactFitLosesTheLastUnit", From(kSafeStrcpy, u"abcd"), 4, u"abc\0"s},
        BoundedCopyCase{"SafeIntoOneUnit", From(kSafeStrcpy, u"abc"), 1, u"\0"s},
        BoundedCopyCase{"SafeIntoNothing", From(kSafeStrcpy, u"abc"), 0, u""},
        BoundedCopyCase{"NOfTenUnitsIntoFour", From(kStrncpy, u"0123456789"), 4, u"0123\0"s},
        BoundedCopyCase{"NOfExactlyN", From(kStrncpy, u"abcd"), 4, u"abcd\0"s},
        BoundedCopyCase{"NFillsTheRestWithTerminators", From(kStrncpy, u"ab"), 5, u"ab\0\0\0"s},
        BoundedCopyCase{"NOfZeroStillTerminates", From(kStrncpy, u"abc"), 0, u"\0"s},
        BoundedCopyCase{"SafeFrom8BitUtf8", From(kSafeStrcpy8, "caf\xC3\xA9!"), 5, u"caf\u00E9\0"s},
        BoundedCopyCase{"SafeFrom8BitMacRoman", From(kSafeStrcpy8, "caf\xE9"), 8, u"caf\u00C8\0\0\0\0"s},
        BoundedCopyCase{"NFrom8Bit", From(kStrncpy8, "0123456789"), 4, u"0123\0"s},
        BoundedCopyCase{"NFrom8BitNull", From(kStrncpy8, nullptr), 2, u"\0\0"s}),
    CaseLabel);

TEST_F(UniStringTest, StrcpyCopiesTheTerminatorAndNothingMore) {
    auto dst = Buffer(u"");
    const auto src = Buffer(u"abc");
    EXPECT_EQ(U::UniChar_strcpy(dst.data(), src.data()), dst.data());
    // The three units and the terminator are written, and the fifth unit keeps the marker.
    EXPECT_EQ(Units(dst, 5), u"abc\0"s + kUntouched);
    EXPECT_EQ(U::UniChar_strcpy(dst.data(), "\xC3\xA9t\xE9"), dst.data());
    EXPECT_EQ(std::u16string(dst.data()), u"\u221A\u00A9t\u00C8")
        << "a text that is not UTF-8 is read whole as Mac Roman";
}

// Appending: the result, and the position each function returns (an offset from the buffer's start).
struct AppendCase {
    const char* name;
    std::u16string initial;
    std::function<eUniChar16*(eUniChar16*)> append;
    std::u16string result;
    // Strcat, charcat and numcat return the old end, where the new text starts, while strncat
    // returns the buffer's start.
    std::ptrdiff_t returned;
};

using UniStringAppendTest = UniStringCaseTest<AppendCase>;

TEST_P(UniStringAppendTest, AppendsAndTerminates) {
    const auto& c = GetParam();
    auto dst = Buffer(c.initial);
    EXPECT_EQ(c.append(dst.data()) - dst.data(), c.returned);
    EXPECT_EQ(std::u16string(dst.data()), c.result);
    // The unit after the new terminator is still the marker, so an append writes nothing beyond
    // it.
    EXPECT_EQ(dst[c.result.size() + 1], kUntouched);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// strncat appends at most its bound, and no more than the source holds: 200 on "..." appends three
// units, 2 on "defg" appends "de" and 0 appends nothing. charcat writes a code point above U+FFFF
// as a surrogate pair and one beyond U+10FFFF as U+FFFD. The LONG_MIN digits expected here assume
// a 64-bit long.
INSTANTIATE_TEST_SUITE_P(
    Appends, UniStringAppendTest,
    ::testing::Values(
        AppendCase{"Strcat", u"ab", [](auto* d) { return U::UniChar_strcat(d, u"cd"); }, u"abcd", 2},
        AppendCase{"StrcatOntoEmpty", u"", [](auto* d) { return U::UniChar_strcat(d, u"cd"); }, u"cd", 0},
        AppendCase{"StrcatFrom8Bit", u"ab", [](auto* d) { return U::UniChar_strcat(d, "\xC3\xA9"); },
                   u"ab\u00E9", 2},
        AppendCase{"StrncatEllipsisWithRoomForMore", u"x",
                   [](auto* d) { return U::UniChar_strncat(d, "...", 200); }, u"x...", 0},
        AppendCase{"StrncatCut", u"abc", [](auto* d) { return U::UniChar_strncat(d, u"defg", 2); }, u"abcde",
                   0},
        AppendCase{"StrncatOfNothing", u"abc", [](auto* d) { return U::UniChar_strncat(d, u"de", 0); },
                   u"abc", 0},
        AppendCase{"CharcatBasic", u"a", [](auto* d) { return U::UniChar_charcat(d, 'z'); }, u"az", 1},
        AppendCase{"CharcatAboveBasicPlaneIsAPair", u"a",
                   [](auto* d) { return U::UniChar_charcat(d, 0x1D11E); }, u"a\xD834\xDD1E", 1},
        AppendCase{"CharcatBeyondUnicodeIsReplaced", u"a",
                   [](auto* d) { return U::UniChar_charcat(d, 0x110000); }, u"a\uFFFD", 1},
        AppendCase{"Numcat", u"n=", [](auto* d) { return U::UniChar_numcat(d, -42); }, u"n=-42", 2},
        AppendCase{"NumcatLowest", u"", [](auto* d) { return U::UniChar_numcat(d, LONG_MIN); },
                   u"-9223372036854775808", 0}),
    CaseLabel);

// Comparisons give the difference of the first unequal units, read as unsigned 16-bit values.
struct CompareCase {
    const char* name;
    std::u16string a;
    std::u16string b;
    UniChar_len_t n;  // for the bounded form; the unbounded one ignores it
    int unbounded;
    int bounded;
};

using UniStringCompareTest = UniStringCaseTest<CompareCase>;

TEST_P(UniStringCompareTest, GivesTheDifferenceOfTheFirstUnequalUnits) {
    const auto& c = GetParam();
    EXPECT_EQ(U::UniChar_strcmp(c.a.c_str(), c.b.c_str()), c.unbounded);
    EXPECT_EQ(U::UniChar_strncmp(c.a.c_str(), c.b.c_str(), c.n), c.bounded);
}

// In PrefixIsSmaller the shorter text's terminator meets 'c', giving -'c'. In UnitsAreUnsigned,
// 0xFFFF - 'a' is positive because units are never read as negative. With n = 3 only "abc" is
// compared, giving 0 where the unbounded form gives 'X' - 'Y' = -1, and a bound of 0 compares
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Compares, UniStringCompareTest,
    ::testing::Values(CompareCase{"AThenB", u"a", u"b", 1, -1, -1},
                      CompareCase{"BThenA", u"b", u"a", 1, 1, 1},
                      CompareCase{"Equal", u"abc", u"abc", 10, 0, 0}, CompareCase{"Empty", u"", u"", 3, 0, 0},
                      CompareCase{"PrefixIsSmaller", u"ab", u"abc", 5, -'c', -'c'},
                      CompareCase{"UnitsAreUnsigned", u"\xFFFF", u"a", 1, 0xFFFF - 'a', 0xFFFF - 'a'},
                      CompareCase{"BoundStopsBeforeTheDifference", u"abcX", u"abcY", 3, -1, 0},
                      CompareCase{"BoundOfZero", u"a", u"b", 0, -1, 0}),
    CaseLabel);

// The 8-bit argument is decoded as elsewhere, UTF-8 first and then Mac Roman, and a null 8-bit
// text compares equal to the empty text.
TEST_F(UniStringTest, ComparesWith8BitTextAfterConvertingIt) {
    EXPECT_EQ(U::UniChar_strcmp(u"caf\u00E9", "caf\xC3\xA9"), 0);
    EXPECT_EQ(U::UniChar_strcmp(u"caf\u00C8", "caf\xE9"), 0) << "Mac Roman when not UTF-8";
    EXPECT_EQ(U::UniChar_strcmp(u"a", "b"), -1);
    EXPECT_EQ(U::UniChar_strcmp(u"", static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(U::UniChar_strncmp(u"abcX", "abcY", 3), 0);
    EXPECT_EQ(U::UniChar_strncmp(u"abcX", "abcY", 4), 'X' - 'Y');
}

struct FindCase {
    const char* name;
    eUniChar32 c;
    std::ptrdiff_t found;  // offset of the unit found, -1 for none
    // The expected text of the parked error, or null when none should be parked.
    const char* parked;
};

using UniStringFindTest = UniStringCaseTest<FindCase>;

TEST_P(UniStringFindTest, FindsTheFirstUnit) {
    const auto& c = GetParam();
    auto s = Buffer(u"abcabc");
    // In "abcabc", 'c' is found first at 2, and 0 matches the terminator at 6.
    eUniChar16* found = U::UniChar_strchr(s.data(), c.c);
    EXPECT_EQ(found ? found - s.data() : -1, c.found);
    if (c.parked) {
        ASSERT_NE(ParkedText(), nullptr);
        EXPECT_STREQ(ParkedText(), c.parked);
        EXPECT_STREQ(FinPIPendingError::Peek()->FunctionName(),
                     "eUniChar16* FinPIUniStringUtil::UniChar_strchr(eU")
            << "the function name is cut to 49 characters";
    } else {
        EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    }
}

// A code point above U+FFFF is not searched for: the call returns null and parks an error instead.
INSTANTIATE_TEST_SUITE_P(
    Finds, UniStringFindTest,
    ::testing::Values(FindCase{"First", 'c', 2, nullptr}, FindCase{"Terminator", 0, 6, nullptr},
                      FindCase{"Absent", 'z', -1, nullptr},
                      FindCase{"AboveBasicPlane", 0x1D11E, -1,
                               "Non-zero Unicode code pages not supported at this time."}),
    CaseLabel);

struct CodePointCase {
    const char* name;
    std::u16string units;
    // The code point at the start: -1 for a malformed surrogate, 0 for the empty text.
    long codePoint;
};

using UniStringCodePointTest = UniStringCaseTest<CodePointCase>;

TEST_P(UniStringCodePointTest, ReadsTheCodePointAtTheStart) {
    const auto& c = GetParam();
    EXPECT_EQ(U::UniChar_Utf32encode(c.units.c_str()), c.codePoint);
}

// A high surrogate counts only when a low one follows, so a lone low unit, a high unit before 'a'
// and a high unit at the end each give -1. For the pair, ((0xD834 - 0xD800) << 10) + 0x10000 +
// (0xDD1E - 0xDC00) = 0x1D11E.
INSTANTIATE_TEST_SUITE_P(CodePoints, UniStringCodePointTest,
                         ::testing::Values(CodePointCase{"Plain", u"Az", 'A'},
                                           CodePointCase{"LastOfBasicPlane", u"\xFFFF", 0xFFFF},
                                           CodePointCase{"Pair", u"\xD834\xDD1E", 0x1D11E},
                                           CodePointCase{"LastPair", u"\xDBFF\xDFFF", 0x10FFFF},
                                           CodePointCase{"LoneLow", u"\xDC00", -1},
                                           CodePointCase{"HighThenPlain",
                                                         u"\xD834"
                                                         u"a",
                                                         -1},
                                           CodePointCase{"HighAtTheEnd", u"\xD834", -1},
                                           CodePointCase{"Terminator", u"", 0}),
                         CaseLabel);

struct EncodeCodePointCase {
    const char* name;
    eUniChar32 c;
    std::u16string units;
};

using UniStringEncodeCodePointTest = UniStringCaseTest<EncodeCodePointCase>;

TEST_P(UniStringEncodeCodePointTest, WritesOneUnitOrAPairAndATerminator) {
    const auto& c = GetParam();
    auto dst = Buffer(u"");
    EXPECT_EQ(U::UniChar_Utf16encode(dst.data(), c.c), dst.data());
    // Checks the encoded units, then one terminator, then the untouched marker.
    EXPECT_EQ(Units(dst, c.units.size() + 2), c.units + u'\0' + kUntouched);
}

// 0x10000 is the first code point that needs a pair and 0x10FFFF the last; anything beyond is
// written as U+FFFD.
INSTANTIATE_TEST_SUITE_P(EncodeCodePoints, UniStringEncodeCodePointTest,
                         ::testing::Values(EncodeCodePointCase{"Plain", 'A', u"A"},
                                           EncodeCodePointCase{"LastOfBasicPlane", 0xFFFF, u"\xFFFF"},
                                           EncodeCodePointCase{"FirstPair", 0x10000, u"\xD800\xDC00"},
                                           EncodeCodePointCase{"GClef", 0x1D11E, u"\xD834\xDD1E"},
                                           EncodeCodePointCase{"LastPair", 0x10FFFF, u"\xDBFF\xDFFF"},
                                           EncodeCodePointCase{"BeyondUnicode", 0x110000, u"\uFFFD"}),
                         CaseLabel);

// 8-bit text to UTF-16, bounded; written holds every unit written, terminator included.
struct Decode8BitCase {
    const char* name;
    const char* src;
    // Counts every unit written, the terminator included.
    UniChar_len_t max;
    // Nonzero reads the text as Mac Roman without trying UTF-8 first.
    short macRomanFirst;
    std::u16string written;
};

using Utf16encodeTest = UniStringCaseTest<Decode8BitCase>;

TEST_P(Utf16encodeTest, ConvertsWithinTheBound) {
    const auto& c = GetParam();
    auto dst = Buffer(u"");
    dst[0] = kUntouched;
    EXPECT_EQ(U::UniChar_Utf16encode(dst.data(), c.src, c.max, c.macRomanFirst), dst.data());
    EXPECT_EQ(Units(dst, c.written.size()), c.written);
    // The unit after the last expected one stays the marker, so the bound is never exceeded.
    EXPECT_EQ(dst[c.written.size()], kUntouched);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// With max 4, "abcdef" keeps three units and the terminator. A four-byte UTF-8 character needs two
// units, so with max 3 it is dropped whole rather than split, and with max 4 it fits with "a" and
// the terminator. max 1 writes only the terminator, and max 0 writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Converts, Utf16encodeTest,
    ::testing::Values(Decode8BitCase{"Utf8", "caf\xC3\xA9", 10, 0, u"caf\u00E9\0"s},
                      Decode8BitCase{"InvalidUtf8ReadAsMacRoman", "caf\xE9", 10, 0, u"caf\u00C8\0"s},
                      Decode8BitCase{"MacRomanFirst", "caf\xC3\xA9", 10, 1, u"caf\u221A\u00A9\0"s},
                      Decode8BitCase{"Cut", "abcdef", 4, 0, u"abc\0"s},
                      Decode8BitCase{"PairNeverCut", "a\xF0\x9D\x84\x9E", 3, 0, u"a\0"s},
                      Decode8BitCase{"PairFitsExactly", "a\xF0\x9D\x84\x9E", 4, 0, u"a\xD834\xDD1E\0"s},
                      Decode8BitCase{"RoomForTheTerminatorOnly", "abc", 1, 0, u"\0"s},
                      Decode8BitCase{"NoRoom", "abc", 0, 0, u""}),
    CaseLabel);

TEST_F(UniStringTest, Utf16encodeOfNoTextEmptiesAndParks) {
    auto dst = Buffer(u"old");
    // A null source leaves the destination empty and parks an error instead of converting.
    U::UniChar_Utf16encode(dst.data(), nullptr, 10, 0);
    EXPECT_EQ(std::u16string(dst.data()), u"");
    EXPECT_STREQ(ParkedText(), "UTF16 conversion failed.");
}

TEST_F(UniStringTest, Decode8BitTriesUtf8ThenMacRomanUnlessMacRomanComesFirst) {
    EXPECT_EQ(U::Decode8Bit("caf\xC3\xA9", 0), u"caf\u00E9");
    EXPECT_EQ(U::Decode8Bit("caf\xE9", 0), u"caf\u00C8");
    EXPECT_EQ(U::Decode8Bit("caf\xC3\xA9", 1), u"caf\u221A\u00A9");
    EXPECT_EQ(U::Decode8Bit("", 0), u"");
    // Null input gives no value at all, unlike the empty text, which decodes to an empty string.
    EXPECT_EQ(U::Decode8Bit(nullptr, 0), std::nullopt);
}

// UTF-16 to 8-bit text, bounded by max bytes with the terminator; written holds every byte written.
struct Encode8BitCase {
    const char* name;
    std::u16string src;
    UniChar_len_t max;
    std::string written;
    // Whether the call is expected to park an error.
    bool parks;
};

class Encode8BitTest : public UniStringCaseTest<Encode8BitCase> {
protected:
    // Shared by both encoders; parkedText is the error text expected when a case parks, and it is
    // unused for cases that don't.
    void Check(char* (*encode)(char*, const eUniChar16*, UniChar_len_t), const char* parkedText) {
        const auto& c = GetParam();
        std::vector<char> dst(64, kUntouchedByte);
        EXPECT_EQ(encode(dst.data(), c.src.c_str(), c.max), dst.data());
        EXPECT_EQ(std::string(dst.data(), c.written.size()), c.written);
        // The byte after the last expected one must keep the marker.
        EXPECT_EQ(dst[c.written.size()], kUntouchedByte);
        if (c.parks) {
            EXPECT_STREQ(ParkedText(), parkedText);
        } else {
            EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
        }
    }
};

using Utf8encodeTest = Encode8BitTest;

TEST_P(Utf8encodeTest, ConvertsWholeOrLeavesEmpty) {
    Check(&U::UniChar_Utf8encode, "UTF8 conversion failed.");
}

INSTANTIATE_TEST_SUITE_P(
    Converts, Utf8encodeTest,
    ::testing::Values(Encode8BitCase{"Ascii", u"abc", 10, "abc\0"s, false},
                      Encode8BitCase{"TwoByteCharacterFitsExactly", u"caf\u00E9", 6, "caf\xC3\xA9\0"s, false},
                      Encode8BitCase{"TwoByteCharacterNeverSplit", u"caf\u00E9", 5, "\0"s, true},
                      Encode8BitCase{"PairFitsExactly", u"a\xD834\xDD1E", 6, "a\xF0\x9D\x84\x9E\0"s, false},
                      Encode8BitCase{"PairNeverSplit", u"a\xD834\xDD1E", 5, "\0"s, true},
                      Encode8BitCase{"LoneSurrogate", u"a\xDC00", 10, "\0"s, true},
                      Encode8BitCase{"EmptyText", u"", 1, "\0"s, false},
                      Encode8BitCase{"NoRoom", u"a", 0, "", true}),
    CaseLabel);

using NativeencodeTest = Encode8BitTest;

TEST_P(NativeencodeTest, ConvertsToMacRomanCutToTheBound) {
    // parkedText is null because no case of this encoder parks an error.
    Check(&U::UniChar_Nativeencode, nullptr);
}

// Characters with no Mac Roman form become '?', and text that doesn't fit is cut to max - 1 bytes
// plus the terminator; this encoder never parks, even with no room.
INSTANTIATE_TEST_SUITE_P(
    Converts, NativeencodeTest,
    ::testing::Values(Encode8BitCase{"Accented", u"caf\u00E9", 10, "caf\x8E\0"s, false},
                      Encode8BitCase{"MissingCharacter", u"a\u65E5b", 10, "a?b\0"s, false},
                      Encode8BitCase{"Cut", u"abcdef", 4, "abc\0"s, false},
                      Encode8BitCase{"FitsExactly", u"caf\u00E9", 5, "caf\x8E\0"s, false},
                      Encode8BitCase{"NoRoom", u"a", 0, "", false}),
    CaseLabel);

struct NumberCase {
    const char* name;
    std::u16string text;
    long asLong;
    int asInt;
};

using UniStringNumberTest = UniStringCaseTest<NumberCase>;

TEST_P(UniStringNumberTest, ReadsADecimalNumber) {
    const auto& c = GetParam();
    EXPECT_EQ(U::UniChar_atol(c.text.c_str()), c.asLong);
    EXPECT_EQ(U::UniChar_atoi(c.text.c_str()), c.asInt);
}

// Leading spaces and a sign are accepted, and reading stops at the first non-digit; only ASCII
// digits count, so full-width digits give 0. atoi clamps to the int range while atol keeps the
// value, and past the long range both clamp; a lone surrogate after the digits still makes the
// text read as 0. These cases assume an int too narrow for 3000000000 and a long wide enough for
// it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, UniStringNumberTest,
    ::testing::Values(NumberCase{"Plain", u"123", 123, 123},
                      NumberCase{"SpacesSignAndTrailingText", u"  -45xyz", -45, -45},
                      NumberCase{"PlusSign", u"+7", 7, 7}, NumberCase{"NoDigits", u"abc", 0, 0},
                      NumberCase{"Empty", u"", 0, 0}, NumberCase{"OnlyAsciiDigits", u"\uFF11\uFF12", 0, 0},
                      NumberCase{"BeyondInt", u"3000000000", 3000000000L, INT_MAX},
                      NumberCase{"BelowInt", u"-3000000000", -3000000000L, INT_MIN},
                      NumberCase{"BeyondLong", u"99999999999999999999", LONG_MAX, INT_MAX},
                      NumberCase{"LoneSurrogate", u"12\xDC00", 0, 0}),
    CaseLabel);

}  // namespace
