/*
 * Checks the 8-bit FinPIVarString and the UTF-16 FinPIVarStringUtf16, whose Size counts bytes
 * including the terminator. Cpy and Cat accept a source inside the string's own buffer. The 8-bit
 * Cat returns the start of the buffer, while the UTF-16 Cat returns where the appended text
 * begins. Converting constructors turn UTF-16 into UTF-8 or Mac Roman, and 8-bit text into UTF-16.
 * A failure is left in the FinPIPendingError slot for the test to Peek at. Case tables are named
 * through CaseLabel, so each instance reports its own name.
 */
#include "FinPIVarString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

#include "CaseNames.h"
#include "FinPIException.h"
#include "FinPIVarStringUtf16.h"

using namespace std::string_literals;

namespace {

using case_names::PrintTo;

// Copies the text up to its terminator, so comparisons look at contents and not at pointers.
std::u16string Read(const FinPIVarStringUtf16& s) {
    return s.Text();
}

// Every test starts and ends with an empty pending-error slot.
class VarStringTest : public ::testing::Test {
protected:
    // Clearing before and after each test means a Peek sees only what that test parked, and
    // nothing leaks into the next test.
    void SetUp() override { ClearParked(); }
    void TearDown() override { ClearParked(); }
    static void ClearParked() { FinPIPendingError::Discard(); }
};

template <typename Case>
class VarStringCaseTest : public VarStringTest, public ::testing::WithParamInterface<Case> {};

TEST_F(VarStringTest, EmptyStringsReadAsEmptyTexts) {
    const FinPIVarString narrow;
    const FinPIVarStringUtf16 wide;
    EXPECT_STREQ(narrow.Text(), "");
    // An empty wide string has no buffer, yet Text still gives a terminated empty text.
    EXPECT_EQ(wide.Text()[0], 0);
    EXPECT_EQ(narrow.Ptr(), nullptr);
    EXPECT_EQ(wide.Ptr(), nullptr);
}

TEST_F(VarStringTest, CpyTakesTheTextAndItsTerminator) {
    FinPIVarString narrow;
    EXPECT_STREQ(narrow.Cpy("abc"), "abc");
    // "abc" is three bytes plus the terminator, so 4.
    EXPECT_EQ(narrow.Size(), 4u);
    // The source starts one character into the string's own buffer, which gives "bc" and a size of
    // 3.
    const char* result = narrow.Cpy(narrow.Ptr() + 1);
    EXPECT_EQ(result, narrow.Ptr());
    EXPECT_STREQ(narrow.Text(), "bc") << "a text from its own buffer";
    EXPECT_EQ(narrow.Size(), 3u);

    FinPIVarStringUtf16 wide;
    const eUniChar16* wideResult = wide.Cpy(u"abc");
    EXPECT_EQ(wideResult, wide.Ptr());
    EXPECT_EQ(Read(wide), u"abc");
    // Three units plus the terminator, at 2 bytes each, is 8 bytes.
    EXPECT_EQ(wide.Size(), 8u);
    // A null source leaves an empty text holding just a terminator (2 bytes), rather than no
    // buffer at all.
    wide.Cpy(nullptr);
    EXPECT_EQ(Read(wide), u"");
    EXPECT_EQ(wide.Size(), 2u);
}

// Appending to an 8-bit string: the text and the size it ends with. room is the size the string is
// given before its text, 0 for none.
struct CatCase {
    const char* name;
    const char* initial;  // null: no buffer
    ufourbyte room;
    const char* appended;
    const char* result;
    ufourbyte size;
};

using VarStringCatTest = VarStringCaseTest<CatCase>;

TEST_P(VarStringCatTest, AppendsKeepingTheRoom) {
    const auto& c = GetParam();
    FinPIVarString s;
    if (c.initial) {
        s.Cpy(c.initial);
    }
    // A room of 0 skips AllocPtr. KeepsRoom traced: "ab" takes 3 bytes, AllocPtr(8) grows to 8,
    // and appending "cd" adds 2, so 10.
    if (c.room) {
        s.AllocPtr(c.room);
    }
    const char* result = s.Cat(c.appended);
    EXPECT_EQ(result, s.Ptr());
    EXPECT_STREQ(s.Text(), c.result);
    EXPECT_EQ(s.Size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Appends, VarStringCatTest,
                         ::testing::Values(CatCase{"OntoNoBuffer", nullptr, 0, "abc", "abc", 4},
                                           CatCase{"OntoEmptyText", "", 0, "abc", "abc", 4},
                                           CatCase{"OntoText", "ab", 0, "cd", "abcd", 5},
                                           CatCase{"Nothing", "ab", 0, "", "ab", 3},
                                           CatCase{"NullText", "ab", 0, nullptr, "ab", 3},
                                           CatCase{"KeepsRoom", "ab", 8, "cd", "abcd", 10}),
                         CaseLabel);

TEST_F(VarStringTest, CatOfItsOwnText) {
    FinPIVarString narrow;
    narrow.Cpy("ab");
    // The appended text is the string's own, so "ab" must be read before the buffer grows, which
    // gives "abab".
    narrow.Cat(narrow.Text());
    EXPECT_STREQ(narrow.Text(), "abab");

    FinPIVarStringUtf16 wide(u"ab");
    // Text() + 1 points at "b" inside the same buffer, so the result is "abb".
    wide.Cat(wide.Text() + 1);
    EXPECT_EQ(Read(wide), u"abb");
}

TEST_F(VarStringTest, CatOntoABufferWithoutTerminatorEndsWithOne) {
    FinPIVarString narrow;
    // Three 'x' bytes with no terminator are all taken as text; Cat appends "y" and a terminator,
    // which makes 5 bytes.
    narrow.AllocPtr(3);
    std::memset(narrow.Ptr(), 'x', 3);
    narrow.Cat("y");
    EXPECT_EQ(std::string(narrow.Ptr(), narrow.Size()), "xxxy\0"s);

    FinPIVarStringUtf16 wide;
    // 4 bytes is two units; after the empty append a terminator follows the two 'x' units, which
    // makes 6 bytes.
    wide.AllocPtr(4);
    wide.Ptr()[0] = wide.Ptr()[1] = 'x';
    wide.Cat(u"");
    EXPECT_EQ(Read(wide), u"xx");
    EXPECT_EQ(wide.Size(), 6u);
}

TEST_F(VarStringTest, Utf16CatReturnsWhereTheTextBegins) {
    FinPIVarStringUtf16 s;
    const eUniChar16* begin = s.Cat(u"abc");
    EXPECT_EQ(begin, s.Ptr()) << "on an empty string the text begins at the start";
    EXPECT_EQ(Read(s), u"abc");
    EXPECT_EQ(s.Size(), 8u);

    // "d" plus a surrogate pair is three units and starts at unit 3; seven units with the
    // terminator make 14 bytes.
    begin = s.Cat(u"d\xD834\xDD1E");
    EXPECT_EQ(begin, s.Ptr() + 3);
    EXPECT_EQ(Read(s), u"abcd\xD834\xDD1E");
    EXPECT_EQ(s.Size(), 14u);
}

// The 8-bit string made from a UTF-16 text, in UTF-8 or (native) Mac Roman.
struct NarrowingCase {
    const char* name;
    std::u16string text;
    short native;
    std::string result;
    bool parks;
};

using VarStringNarrowingTest = VarStringCaseTest<NarrowingCase>;

TEST_P(VarStringNarrowingTest, ConvertsTheWholeText) {
    const auto& c = GetParam();
    const FinPIVarString s(c.text.c_str(), c.native);
    EXPECT_EQ(s.Text(), c.result);
    // Size is the converted byte count plus one for the terminator.
    EXPECT_EQ(s.Size(), c.result.size() + 1);
    EXPECT_EQ(FinPIPendingError::Peek() != nullptr, c.parks);
}

// A character with no Mac Roman form becomes '?' without a parked error, while a lone low
// surrogate fails the whole conversion: the text is empty and an error is parked.
INSTANTIATE_TEST_SUITE_P(
    Converts, VarStringNarrowingTest,
    ::testing::Values(NarrowingCase{"Utf8", u"caf\u00E9", 0, "caf\xC3\xA9", false},
                      NarrowingCase{"Native", u"caf\u00E9", 1, "caf\x8E", false},
                      NarrowingCase{"NativeMissingCharacter", u"\u65E5!", 1, "?!", false},
                      NarrowingCase{"Utf8ThreeBytes", u"\u65E5\u65E5\u65E5", 0,
                                    "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5", false},
                      NarrowingCase{"Utf8Pair", u"\xD834\xDD1E", 0, "\xF0\x9D\x84\x9E", false},
                      NarrowingCase{"Empty", u"", 0, "", false},
                      NarrowingCase{"LoneSurrogate", u"a\xDC00", 0, "", true}),
    CaseLabel);

TEST_F(VarStringTest, NarrowingNoTextGivesAnEmptyString) {
    // A null text gives an empty string and parks no error.
    const FinPIVarString s(nullptr, 0);
    EXPECT_STREQ(s.Text(), "");
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// The UTF-16 string made from an 8-bit text: UTF-8 first, Mac Roman second, or Mac Roman only.
struct WideningCase {
    const char* name;
    const char* text;
    short macRomanFirst;
    std::u16string result;
    ufourbyte size;
};

using VarStringWideningTest = VarStringCaseTest<WideningCase>;

TEST_P(VarStringWideningTest, ConvertsTheWholeText) {
    const auto& c = GetParam();
    const FinPIVarStringUtf16 s(c.text, c.macRomanFirst);
    EXPECT_EQ(Read(s), c.result);
    EXPECT_EQ(s.Size(), c.size);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

// Bytes that are not valid UTF-8 fall back to Mac Roman. With Mac Roman first, the two UTF-8 bytes
// become two characters, so there are six units with the terminator, or 12 bytes. NoText leaves no
// buffer (size 0), while Empty holds a terminator (size 2).
INSTANTIATE_TEST_SUITE_P(
    Converts, VarStringWideningTest,
    ::testing::Values(WideningCase{"Utf8", "caf\xC3\xA9", 0, u"caf\u00E9", 10},
                      WideningCase{"InvalidUtf8ReadAsMacRoman", "caf\xE9", 0, u"caf\u00C8", 10},
                      WideningCase{"MacRomanFirst", "caf\xC3\xA9", 1, u"caf\u221A\u00A9", 12},
                      WideningCase{"Utf8Pair", "\xF0\x9D\x84\x9E", 0, u"\xD834\xDD1E", 6},
                      WideningCase{"Empty", "", 0, u"", 2}, WideningCase{"NoText", nullptr, 0, u"", 0}),
    CaseLabel);

TEST_F(VarStringTest, CopiesOwnTheirText) {
    FinPIVarStringUtf16 original(u"name");
    // The copy gets its own buffer, so writing to it leaves the original's text unchanged.
    FinPIVarStringUtf16 copy(original);
    EXPECT_NE(copy.Ptr(), original.Ptr());
    copy.Ptr()[0] = 'N';
    EXPECT_EQ(Read(original), u"name");
    EXPECT_EQ(Read(copy), u"Name");

    FinPIVarString narrow;
    narrow.Cpy("abc");
    FinPIVarString other;
    // Assignment also copies the text, so appending to other leaves narrow as "abc".
    other = narrow;
    other.Cat("d");
    EXPECT_STREQ(narrow.Text(), "abc");
    EXPECT_STREQ(other.Text(), "abcd");
}

}  // namespace
