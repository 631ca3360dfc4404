/*
 * Tests FinPIRawText, UTF-16 text stored in a record that is found by its tag and a single number.
 * A stored record of any byte length is read into a buffer with a 0 unit at the end. SetRawText
 * copies its source or frees the buffer. Leading font caret commands are parsed into a style and a
 * pointer to where the plain text starts. Commit writes the record, or deletes it when the text is
 * empty. The fixture starts every test in a new document.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FinPIRawText.h"
#include "FrameworkTest.h"
#include "TextRecords.h"

namespace {

using case_names::PrintTo;

class RawTextTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument();
    }
};

TEST_F(RawTextTest, IsAddressedByItsNumberAlone) {
    const FinPIRawText text('txxp', 7);
    EDataID id;
    // Filled with 0xAB, so the checks show which fields SetEDataID writes and which it leaves
    // alone.
    std::memset(&id, 0xAB, sizeof id);
    text.SetEDataID(id);
    // Only cmper1 is set, to the text's number 7. inci keeps its 0xABAB filler, and the id counts
    // as 2 bytes.
    EXPECT_EQ(id.other.cmper1, 7);
    EXPECT_EQ(id.other.inci, static_cast<twobyte>(0xABAB));
    EXPECT_EQ(text.EDataIDSize(id), 2);
    EXPECT_TRUE(text.IsThis(id));
    EXPECT_EQ(text.Tag(), EXTAG{'txxp'});
    // A number of -2 comes back as the same bits read as an unsigned ufourbyte.
    EXPECT_EQ(FinPIRawText('txbl', -2).EDataIDNumber(), static_cast<ufourbyte>(-2));
    EXPECT_TRUE(FinPIRawText('txbl', 0).IsNewCmper());
    // Two bytes is one UTF-16 unit, so even a 1-byte record gets a full unit of room.
    EXPECT_EQ(text.MinimumAllocation(), 2u);
}

TEST_F(RawTextTest, LoadsByNumberAndTellsItsLength) {
    PutRawText(4, u"Oboe", true, 'txxp');
    FinPIRawText text('txxp', 0);
    // LoadRawTextNum loads by number into an object that was built with number 0.
    ASSERT_TRUE(text.LoadRawTextNum(4));
    EXPECT_EQ(text.RawTextLen(), 4);
    EXPECT_EQ(std::u16string(text.Text()), u"Oboe");
    EXPECT_STREQ(text.RawText_UTF8().Text(), "Oboe");
    // A failed load leaves length 0, so no text from the earlier load remains.
    EXPECT_FALSE(text.LoadRawTextNum(5));
    EXPECT_EQ(text.RawTextLen(), 0);
}

// A text read from the document is bounded by its record: one stored without its 0 unit is read as the
// units it holds, and gets its 0 unit, so that nothing reads past the buffer.
TEST_F(RawTextTest, TextStoredWithoutItsEndIsReadWithinItsRecord) {
    PutRawText(4, u"^size(9)Oboe", false);
    FinPIRawText text('txbl', 4);
    ASSERT_TRUE(text.Load());
    EXPECT_EQ(text.RawTextLen(), 12);
    EXPECT_EQ(std::u16string(text.Text()), u"^size(9)Oboe");
    // The leading ^size(9) takes 8 units, so the plain text starts at "Oboe".
    EXPECT_EQ(std::u16string(text.GetStartOfPlainText()), u"Oboe");
}

TEST_F(RawTextTest, OddLastByteIsNoPartOfTheText) {
    const std::u16string units = u"ab";
    // Five bytes: the 4 bytes of "ab" and a trailing 'x'. The load counts 5 / 2 = 2 whole units.
    std::vector<unsigned char> record(units.size() * 2 + 1, 'x');
    std::memcpy(record.data(), units.data(), units.size() * 2);
    EDataID id = PrefsId(4);
    ASSERT_TRUE(
        FX_SaveEData('txbl', &id, record.data(), static_cast<ufourbyte>(record.size()), kTextVersion));
    FinPIRawText text('txbl', 4);
    ASSERT_TRUE(text.Load());
    EXPECT_EQ(text.RawTextLen(), 2);
    EXPECT_EQ(std::u16string(text.Text()), u"ab");
}

TEST_F(RawTextTest, OneByteRecordLoadsIntoTheMinimumOfTwoBytes) {
    EDataID id = PrefsId(4);
    const unsigned char one = 'a';
    // A 1-byte record, shorter than a single unit.
    ASSERT_TRUE(FX_SaveEData('txbl', &id, &one, 1, kTextVersion));
    FinPIRawText text('txbl', 4);
    ASSERT_TRUE(text.Load());
    // The single byte still counts as one unit, and a 0 unit follows it.
    EXPECT_EQ(text.RawTextLen(), 1);
    EXPECT_EQ(text.Text()[0], u'a');
    EXPECT_EQ(text.Text()[1], 0);
}

TEST_F(RawTextTest, SetRawTextCopiesOrFrees) {
    FinPIRawText text;
    const std::u16string source = u"Clarinet in B^flat()";
    ASSERT_TRUE(text.SetRawText(source.c_str()));
    // "Clarinet in B^flat()" has 20 units, so the copy takes 2 * 20 + 2 = 42 bytes including its 0
    // unit.
    EXPECT_EQ(text.DataSize(), static_cast<long>(2 * source.size() + 2));
    EXPECT_EQ(std::u16string(text.Text()), source);
    // The source points 12 units into the buffer being replaced. The expected "B^flat()" shows the
    // units are taken before the old buffer goes.
    ASSERT_TRUE(text.SetRawText(text.Text() + 12));
    EXPECT_EQ(std::u16string(text.Text()), u"B^flat()");
    // An empty source frees the buffer, leaving Text null rather than a buffer holding only a 0
    // unit.
    EXPECT_TRUE(text.SetRawText(u""));
    EXPECT_EQ(text.Text(), nullptr);
    // A null source is also accepted and leaves a length of 0.
    EXPECT_TRUE(text.SetRawText(nullptr));
    EXPECT_EQ(text.RawTextLen(), 0);
}

TEST_F(RawTextTest, LeadingFontCommandsGiveTheStyleAndTheStartOfThePlainText) {
    const twobyte times = FXBinding::FontNameToNum("Times");
    FinPIRawText text;
    text.SetRawText(u"^font(Times)^size(12)^efx(3)Allegro^size(9)");
    ETextStyle style;
    // ^font, ^size and ^efx fill the style. The trailing ^size(9) comes after the plain text and
    // stays part of it.
    const eUniChar16* plain = text.ParseLeadingTextStyleCaretCommands(style);
    EXPECT_EQ(std::u16string(plain), u"Allegro^size(9)");
    EXPECT_EQ(style.font, times);
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.efx, 3);
    // GetStartOfPlainText returns the same pointer that the parse returns.
    EXPECT_EQ(text.GetStartOfPlainText(), plain);
}

struct LeadCase {
    const char* label;
    std::u16string raw;
    // The expected offset of the plain text, counted in units from the start of the buffer.
    std::size_t plainAt;
};

class LeadingStyleTest : public RawTextTest, public ::testing::WithParamInterface<LeadCase> {};

// The host is handed font commands only: any other command, a malformed one or the end stops the run.
TEST_P(LeadingStyleTest, StopsAtTheFirstUnitAfterTheLeadingFontCommands) {
    FinPIRawText text;
    text.SetRawText(GetParam().raw.c_str());
    ETextStyle style;
    // Filled with 0x5A, so the loop proves every word of the style is written to 0 in each case,
    // even where a leading ^size was skipped.
    std::memset(&style, 0x5A, sizeof style);
    const eUniChar16* plain = text.ParseLeadingTextStyleCaretCommands(style);
    EXPECT_EQ(static_cast<std::size_t>(plain - text.Text()), GetParam().plainAt);
    for (const twobyte word : style.words6) {
        EXPECT_EQ(word, 0);
    }
}

// "^size(9)^flat()" stops at 8, just after ^size(9). "^size(9)^nfx(1)" is consumed to its end at
// 15. "^fontTxt(" is not read as ^font, so it stops at 0.
INSTANTIATE_TEST_SUITE_P(Texts, LeadingStyleTest,
                         ::testing::Values(LeadCase{"plain at once", u"Allegro", 0},
                                           LeadCase{"other command first", u"^flat()^size(9)x", 0},
                                           LeadCase{"font then other", u"^size(9)^flat()", 8},
                                           LeadCase{"malformed font command", u"^size(9)^font(Times", 8},
                                           LeadCase{"commands only", u"^size(9)^nfx(1)", 15},
                                           LeadCase{"longer tag", u"^fontTxt(Times)x", 0}),
                         CaseLabel);

TEST_F(RawTextTest, WithoutABufferThereIsNoStartOfPlainText) {
    const FinPIRawText text;
    ETextStyle style;
    // With no buffer there is nothing to parse, yet the style size still comes back as 0.
    EXPECT_EQ(text.ParseLeadingTextStyleCaretCommands(style), nullptr);
    EXPECT_EQ(style.size, 0);
}

TEST_F(RawTextTest, SameTextNeedsTwoBuffersWithEqualUnits) {
    FinPIRawText a;
    FinPIRawText b;
    // Two texts without buffers do not count as the same.
    EXPECT_FALSE(a.TextIsSame(b));
    a.SetRawText(u"Flute");
    EXPECT_FALSE(a.TextIsSame(b));
    b.SetRawText(u"Flute");
    EXPECT_TRUE(a.TextIsSame(b));
    // Units are compared exactly, so "flute" and "Flute" differ.
    b.SetRawText(u"flute");
    EXPECT_FALSE(a.TextIsSame(b));
}

TEST_F(RawTextTest, CommitCreatesAndDeletesTheRecord) {
    FinPIRawText text('txbm', 0);
    text.SetRawText(u"Coda");
    // Number 0 is new, so Commit creates the record and gives the text its number, read from
    // Cmper1.
    ASSERT_TRUE(text.Commit());
    ASSERT_TRUE(text.IsLoaded());
    const CMPER number = text.Cmper1();
    EXPECT_EQ(StoredRawText(number, 'txbm'), u"Coda");
    text.SetRawText(u"");
    // Committing an empty text deletes the record under that same number.
    ASSERT_TRUE(text.Commit());
    EXPECT_EQ(StoredRawText(number, 'txbm'), u"<none>");
}

}  // namespace
