/*
 * Drives FinPIText's reduction of raw caret-command text to plain text, the bounds and terminator
 * of its output buffers, its all-white-space test and its static tag matchers. GetPlainTextPrivate
 * takes a buffer, its length, an upper-case flag and a font-tags-only flag. With the last flag
 * clear, every recognised command goes and some put a character in its place. With it set, only
 * font commands go and the others are copied through as typed. The tag tests derive only from
 * TestWithParam, so they run without a document.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPIText.h"
#include "FrameworkTest.h"

namespace {

using case_names::PrintTo;

struct PlainCase {
    const char* label;
    std::u16string raw;
    short upper;
    short fontTagsOnly;
    std::u16string plain;
};

class PlainTextTest : public FrameworkTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainTextTest, ReducesTheRawTextToPlainText) {
    NewDocument();
    const PlainCase& c = GetParam();
    const FinPIText text(c.raw.c_str(), 'txbl');
    eUniChar16 buf[300];
    // Filling with '?' exposes any unit the call neither writes nor terminates: a missing
    // terminator would make the expected string run into them.
    std::fill(std::begin(buf), std::end(buf), u'?');
    text.GetPlainTextPrivate(buf, 300, c.upper, c.fontTagsOnly);
    EXPECT_EQ(std::u16string(buf), c.plain);
}

// In "^nfx(128)a^nfx(128)b^nfx(0)c", the first command turns bit 128 on ('<'), the second leaves
// it on (nothing) and the third turns it off ('>'), giving "<ab>c". A caret whose command never
// closes stays as text. A caret whose ')' comes later swallows everything up to it, so "^^flat()z"
// gives "z" and "x^y ^flat()" gives "x". A name of 120 letters is not taken as a command. An
// over-long argument is consumed, yet no '<' follows, so 128 is not read from it.
INSTANTIATE_TEST_SUITE_P(
    Commands, PlainTextTest,
    ::testing::Values(
        PlainCase{"font commands go", u"^font(Times)^size(12)^efx(0)Allegro", 0, 0, u"Allegro"},
        PlainCase{"font commands go with font tags only", u"^font(Times)^size(12)^efx(0)Allegro", 0, 1,
                  u"Allegro"},
        PlainCase{"flat", u"Fl.^flat()", 0, 0, u"Fl.b"}, PlainCase{"tag in capitals", u"^Flat()", 0, 0, u"b"},
        PlainCase{"sharp", u"F^sharp()", 0, 0, u"F#"}, PlainCase{"value", u"^value()", 0, 0, u"#"},
        PlainCase{"control", u"^control()", 0, 0, u"#"}, PlainCase{"pass", u"^pass()", 0, 0, u"#"},
        PlainCase{"copyright", u"^cprsym() 2024", 0, 0, u"@ 2024"},
        PlainCase{"other commands go", u"p. ^page(0) of ^totpages()", 0, 0, u"p.  of "},
        PlainCase{"arguments never reach the text", u"^natural(Flat) x", 0, 0, u" x"},
        PlainCase{"font tags only keep other commands", u"^font(Arial)Cl. in B^flat()", 0, 1,
                  u"Cl. in B^flat()"},
        PlainCase{"nfx marks changes of bit 128", u"^nfx(128)a^nfx(128)b^nfx(0)c", 0, 0, u"<ab>c"},
        PlainCase{"nfx without bit 128 first changes nothing", u"^nfx(1)a^nfx(129)b", 0, 0, u"a<b"},
        PlainCase{"nfx goes with font tags only", u"^nfx(128)a", 0, 1, u"a"},
        PlainCase{"upper case", u"^font(x)cl. 1", 1, 0, u"CL. 1"},
        PlainCase{"inserts upper-cased too", u"Fl.^flat()", 1, 0, u"FL.B"},
        PlainCase{"upper case keeps kept commands", u"b^flat()c", 1, 1, u"B^flat()C"},
        PlainCase{"only ASCII is upper-cased", u"\u00e9t\u00e9", 1, 0, u"\u00e9T\u00e9"},
        PlainCase{"lone caret stays", u"a^b", 0, 0, u"a^b"},
        PlainCase{"caret at the end stays", u"ab^", 0, 0, u"ab^"},
        PlainCase{"caret without close stays", u"a^size(12", 0, 0, u"a^size(12"},
        PlainCase{"caret before a later command", u"x^y ^flat()", 0, 0, u"x"},
        PlainCase{"carets without a close all stay", u"a^ ^flat(", 0, 0, u"a^ ^flat("},
        PlainCase{"two carets, then a command", u"^^flat()z", 0, 0, u"z"},
        PlainCase{"parenthesis far behind a caret", u"^" + std::u16string(120, u'a') + u"(1)", 0, 0,
                  u"^" + std::u16string(120, u'a') + u"(1)"},
        PlainCase{"long argument is cut", u"^nfx(" + std::u16string(150, u'0') + u"128)z", 0, 0, u"z"},
        PlainCase{"unit above 127 keeps its case", u"\u0161a", 1, 0, u"\u0161A"},
        PlainCase{"empty text", u"", 0, 0, u""}, PlainCase{"no commands", u"Oboe 1", 0, 0, u"Oboe 1"}),
    CaseLabel);

class PlainTextBufferTest : public FrameworkTest {};

TEST_F(PlainTextBufferTest, IsCutToTheBufferAndAlwaysTerminated) {
    NewDocument();
    const FinPIText text(u"^font(Times)Allegro", 'txbl');
    eUniChar16 buf[4] = {u'x', u'x', u'x', u'x'};
    // A buffer of 4 holds three units and the terminator, so "Allegro" comes back as "All".
    text.GetPlainTextPrivate(buf, 4, 0, 0);
    EXPECT_EQ(std::u16string(buf), u"All");
    text.GetPlainTextPrivate(buf, 1, 0, 0);
    EXPECT_EQ(buf[0], 0);
    buf[0] = u'x';
    // Length 0 writes nothing at all, not even a terminator, while length 1 writes only the
    // terminator.
    text.GetPlainTextPrivate(buf, 0, 0, 0);
    EXPECT_EQ(buf[0], u'x');
    const FinPIText empty;
    buf[0] = u'x';
    // A block with no raw text still terminates the buffer.
    empty.GetPlainTextPrivate(buf, 4, 0, 0);
    EXPECT_EQ(buf[0], 0);
}

TEST_F(PlainTextBufferTest, RawTextIsCutToTheBufferAndTerminated) {
    NewDocument();
    const FinPIText text(u"^flat()b", 'txbl');
    eUniChar16 buf[5] = {u'x', u'x', u'x', u'x', u'x'};
    // GetRawText copies commands without reducing them, so 5 units hold "^fla" and the terminator.
    text.GetRawText(buf, 5);
    EXPECT_EQ(std::u16string(buf), u"^fla");
    text.GetRawText(buf, 1);
    EXPECT_EQ(buf[0], 0);
}

struct WhiteSpaceCase {
    const char* label;
    std::u16string raw;
    bool white;
};

class WhiteSpaceTest : public FrameworkTest, public ::testing::WithParamInterface<WhiteSpaceCase> {};

TEST_P(WhiteSpaceTest, TellsATextWithoutVisibleCharacters) {
    NewDocument();
    // IsTextAllWhiteSpace returns an integral truth value, compared with != 0.
    EXPECT_EQ(FinPIText(GetParam().raw.c_str(), 'txbl').IsTextAllWhiteSpace() != 0, GetParam().white);
}

// Only ASCII blanks and commands count as white space. The flat command yields a visible 'b'.
// U+0120 shares its low byte with a space, so its case shows that units are not narrowed to bytes.
INSTANTIATE_TEST_SUITE_P(Texts, WhiteSpaceTest,
                         ::testing::Values(WhiteSpaceCase{"no text", u"", true},
                                           WhiteSpaceCase{"only commands", u"^font(Times)^size(12)", true},
                                           WhiteSpaceCase{"blanks and tabs", u"^size(9) \t\r\n", true},
                                           WhiteSpaceCase{"a flat is visible", u" ^flat() ", false},
                                           WhiteSpaceCase{"a letter", u"  a", false},
                                           WhiteSpaceCase{"no-break space is no ASCII space", u"\u00a0",
                                                          false},
                                           WhiteSpaceCase{"unit 0x0120 is no blank", u"\u0120", false}),
                         CaseLabel);

struct TagCase {
    const char* label;
    std::u16string text;
    const char* tag;
    bool isTag;
    bool isFontTag;
};

class TagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(TagTest, MatchesTheWholeTag) {
    const TagCase& c = GetParam();
    // Both matchers return integral truth values, compared with != 0.
    EXPECT_EQ(FinPIText::IsThisTag(c.text.c_str(), c.tag) != 0, c.isTag);
    EXPECT_EQ(FinPIText::IsFontTag(c.text.c_str()) != 0, c.isFontTag);
}

// A tag matches only as a whole, case-sensitive name: "^fontTxt" is not "^font", but "^size" at
// the very end of the text is. IsFontTag holds for font, size, efx and nfx here and fails for
// flat.
INSTANTIATE_TEST_SUITE_P(Tags, TagTest,
                         ::testing::Values(TagCase{"font", u"^font(Times)", "^font", true, true},
                                           TagCase{"size at the end", u"^size", "^size", true, true},
                                           TagCase{"efx", u"^efx(1)", "^efx", true, true},
                                           TagCase{"nfx", u"^nfx(1)", "^nfx", true, true},
                                           TagCase{"longer name", u"^fontTxt(Times)", "^font", false, false},
                                           TagCase{"other case", u"^Font(Times)", "^font", false, false},
                                           TagCase{"flat", u"^flat()", "^flat", true, false},
                                           TagCase{"short text", u"^fo", "^font", false, false}),
                         CaseLabel);

}  // namespace
