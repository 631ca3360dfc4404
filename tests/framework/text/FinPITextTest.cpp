/*
 * Exercises FinPIText as a text block record that names a raw text by its text number. It covers
 * loading, committing new, changed and emptied texts, deleting, walking the blocks with LoadNext,
 * comparing and copying blocks, and the search, replace, UTF-8 and first-font helpers. The fixture
 * opens a new document before each test. Its helpers put blocks and raw texts into that document
 * and read back what a commit stored, so each test checks the stored records and not only the
 * object. PutBlock's second argument is the number of the raw text the block names, with 0 for
 * none.
 */
#include <gtest/gtest.h>

#include <string>

#include "FXBinding.h"
#include "FinPIText.h"
#include "FinPIViriziCache.h"
#include "FrameworkTest.h"
#include "TextRecords.h"

namespace {

class TextBlockTest : public FrameworkTest {
protected:
    // Errors keep the first 49 characters of their function's name.
    static std::string Kept(const std::string& function) { return function.substr(0, 49); }

    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument();
    }

    static std::u16string RawOf(const FinPIText& text) {
        return text.RawText().Text() ? text.RawText().Text() : u"";
    }
};

TEST_F(TextBlockTest, LoadsTheBlockWithItsRawText) {
    PutRawText(5, u"^font(Times)Allegro");
    PutBlock(3, 5);
    // Loading block 3 follows its text number to raw text 5, which comes back loaded with Cmper1 5
    // and the block's tag.
    const FinPIText text('txbl', 3, 1);
    ASSERT_TRUE(text.IsLoaded());
    EXPECT_EQ(RawOf(text), u"^font(Times)Allegro");
    EXPECT_TRUE(text.RawText().IsLoaded());
    EXPECT_EQ(text.RawText().Cmper1(), 5);
    EXPECT_EQ(text.RawText().Tag(), EXTAG{'txbl'});
    EXPECT_FALSE(text.IsEmpty());
}

TEST_F(TextBlockTest, BlockWithoutATextLoadsEmpty) {
    PutBlock(3, 0);
    // Text number 0 loads the block with no raw text: Text() is null and IsEmpty holds.
    const FinPIText text('txbl', 3, 1);
    ASSERT_TRUE(text.IsLoaded());
    EXPECT_EQ(text.RawText().Text(), nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

// A block naming a raw text that is not there would otherwise be kept with text number 0 and stored so
// by the next commit: the text would be lost for good.
TEST_F(TextBlockTest, BlockWhoseRawTextIsMissingFailsToLoadAndIsNotRewritten) {
    PutBlock(3, 9);
    FinPIText text('txbl', 3, 1);
    EXPECT_FALSE(text.IsLoaded());
    EXPECT_FALSE(text.RawText().IsLoaded());
    // Commit succeeds without storing anything over the block, so the stored block still names
    // text 9.
    EXPECT_TRUE(text.Commit());
    ASSERT_TRUE(BlockExists(3));
    EXPECT_EQ(StoredBlock(3).textNumber, 9);
}

TEST_F(TextBlockTest, CommitCreatesTheRawTextThenTheBlockNamingIt) {
    FinPIText text(u"Flute", 'txbl');
    // Commit first stores the raw text to get its new number, then stores the block naming it. A
    // reread of the block therefore finds the same text.
    ASSERT_TRUE(text.Commit());
    ASSERT_TRUE(text.IsLoaded());
    const CMPER number = text.Cmper1();
    const EDTTextBlock2004 stored = StoredBlock(number);
    EXPECT_NE(stored.textNumber, 0);
    EXPECT_EQ(stored.textKind, kBlockKind);
    EXPECT_EQ(StoredRawText(static_cast<CMPER>(stored.textNumber)), u"Flute");
    const FinPIText reread('txbl', static_cast<short>(number), 1);
    EXPECT_EQ(RawOf(reread), u"Flute");
}

TEST_F(TextBlockTest, CommitSavesAChangedText) {
    PutRawText(5, u"Oboe");
    PutBlock(3, 5);
    FinPIText text('txbl', 3, 1);
    // The changed text is saved under its old number 5, and the block is not renumbered.
    ASSERT_TRUE(text.SetText_UTF8("Oboe d'amore"));
    ASSERT_TRUE(text.Commit());
    EXPECT_EQ(StoredRawText(5), u"Oboe d'amore");
    EXPECT_EQ(StoredBlock(3).textNumber, 5);
}

TEST_F(TextBlockTest, EmptiedTextIsDeletedWithItsBlock) {
    PutRawText(5, u"Oboe");
    PutBlock(3, 5);
    FinPIText text('txbl', 3, 1);
    ASSERT_TRUE(text.SetText_UTF8(""));
    EXPECT_EQ(text.RawText().Text(), nullptr);
    ASSERT_TRUE(text.Commit());
    EXPECT_EQ(StoredRawText(5), u"<none>");
    EXPECT_FALSE(BlockExists(3));
}

TEST_F(TextBlockTest, NewBlockWithoutTextCreatesNothing) {
    FinPIText text;
    // A default block without text has nothing to store: Commit succeeds, leaves it unloaded and
    // writes no block 1.
    ASSERT_TRUE(text.Commit());
    EXPECT_FALSE(text.IsLoaded());
    EXPECT_FALSE(BlockExists(1));
}

TEST_F(TextBlockTest, DeleteRemovesTheRawTextAndTheBlock) {
    PutRawText(5, u"Oboe");
    PutBlock(3, 5);
    FinPIText text('txbl', 3, 1);
    ASSERT_TRUE(text.Delete());
    EXPECT_EQ(StoredRawText(5), u"<none>");
    EXPECT_FALSE(BlockExists(3));
}

TEST_F(TextBlockTest, LoadNextReadsEachBlockWithItsText) {
    PutRawText(5, u"One");
    PutRawText(6, u"Two");
    PutBlock(3, 5);
    PutBlock(4, 6);
    FinPIText text('txbl', 3, 1);
    // From block 3, LoadNext moves to block 4 and loads its text 6 along with it.
    ASSERT_TRUE(text.LoadNext());
    EXPECT_EQ(text.Cmper1(), 4);
    EXPECT_EQ(RawOf(text), u"Two");
}

// A walk over the blocks goes on past one whose raw text is missing, to the blocks behind it.
TEST_F(TextBlockTest, LoadNextPassesOverABlockWhoseRawTextIsMissing) {
    PutRawText(5, u"One");
    PutRawText(7, u"Three");
    PutBlock(3, 5);
    PutBlock(4, 6);
    PutBlock(5, 7);
    FinPIText text('txbl', 3, 1);
    // Block 4 names a missing text 6, so LoadNext goes on to block 5. Past the last block,
    // LoadNext fails and leaves the object unloaded.
    ASSERT_TRUE(text.LoadNext());
    EXPECT_EQ(text.Cmper1(), 5);
    EXPECT_EQ(RawOf(text), u"Three");
    EXPECT_FALSE(text.LoadNext());
    EXPECT_FALSE(text.IsLoaded());
}

// A new block names the raw text its commit makes, whatever number its struct carried over from the block
// it was copied from: that block keeps its text.
TEST_F(TextBlockTest, ANewBlockNamesTheRawTextItsCommitMakes) {
    PutRawText(5, u"Oboe");
    PutBlock(3, 5);
    const FinPIText source('txbl', 3, 1);
    FinPIText copy;
    // CopyViriziData copies the whole struct, so text number 5 comes along. The commit must still
    // create a new raw text instead of writing "Flute" into text 5.
    ASSERT_TRUE(copy.CopyViriziData(static_cast<const EDTTextBlock2004*>(&source), sizeof(EDTTextBlock2004)));
    ASSERT_EQ(copy.textNumber, 5);
    ASSERT_TRUE(copy.SetText_UTF8("Flute"));
    ASSERT_TRUE(copy.Commit());
    ASSERT_NE(copy.Cmper1(), 3);
    const EDTTextBlock2004 stored = StoredBlock(copy.Cmper1());
    EXPECT_NE(stored.textNumber, 5);
    EXPECT_EQ(StoredRawText(static_cast<CMPER>(stored.textNumber)), u"Flute");
    EXPECT_EQ(StoredRawText(5), u"Oboe");
}

TEST_F(TextBlockTest, IsEmptyForTextNumbersZeroAndNew) {
    FinPIText text;
    // Both 0 and -1 count as empty, while a positive text number does not.
    text.textNumber = 0;
    EXPECT_TRUE(text.IsEmpty());
    text.textNumber = -1;
    EXPECT_TRUE(text.IsEmpty());
    text.textNumber = 4;
    EXPECT_FALSE(text.IsEmpty());
}

TEST_F(TextBlockTest, BlocksDifferingOnlyInFontCommandsAreSameButNotExact) {
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    const FinPIText a(u"^font(Times)^size(12)Allegro", 'txbl');
    const FinPIText b(u"^font(Maestro)Allegro", 'txbl');
    // IsSame holds despite different font commands because the plain texts match. IsSameExact also
    // compares the commands, so only the identical raw text passes.
    EXPECT_TRUE(a.IsSame(b, cache));
    EXPECT_FALSE(a.IsSameExact(b, cache));
    EXPECT_TRUE(a.IsSameExact(FinPIText(u"^font(Times)^size(12)Allegro", 'txbl'), cache));
}

TEST_F(TextBlockTest, BlocksWithoutTextsAreSameButNotExact) {
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    const FinPIText a;
    const FinPIText b;
    EXPECT_TRUE(a.IsSame(b, cache));
    EXPECT_FALSE(a.IsSameExact(b, cache));
    // A block with a text is never the same as one without.
    EXPECT_FALSE(a.IsSame(FinPIText(u"x", 'txbl'), cache));
}

TEST_F(TextBlockTest, LayoutWordsAndShapeDecideButTextNumbersDoNot) {
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    FinPIText a(u"Allegro", 'txbl');
    FinPIText b(u"Allegro", 'txbl');
    a.textNumber = 3;
    b.textNumber = 8;
    // Text numbers 3 and 8 are ignored. A change to word4 or to shape alone makes even IsSame
    // fail.
    EXPECT_TRUE(a.IsSameExact(b, cache));
    b.word4 = 1;
    EXPECT_FALSE(a.IsSame(b, cache));
    b.word4 = 0;
    b.shape = 2;
    EXPECT_FALSE(a.IsSame(b, cache));
}

TEST_F(TextBlockTest, ComparingWithAnotherKindOfRecordFails) {
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    const FinPIText text(u"a", 'txbl');
    const FinPIRawText raw('txbl', 3);
    EXPECT_FALSE(text.IsSame(raw, cache));
    // The dynamic_cast fails inside Compare, so the pending function names Compare rather than
    // IsSame.
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    EXPECT_EQ(PendingFunction(),
              Kept("tbool FinPIText::Compare(const FinPIViriziData&, FinPIViriziCache&, tbool) const"));
    // Clearing between checks makes each expectation see only the error of its own call.
    ClearPending();
    FinPIText copy;
    EXPECT_FALSE(copy.CopyAttributes(raw));
    EXPECT_EQ(PendingFunction(), Kept("virtual tbool FinPIText::CopyAttributes(const FinPIViriziData&)"));
    ClearPending();
    EXPECT_FALSE(raw.IsSame(text, cache));
    EXPECT_EQ(PendingFunction(),
              Kept("virtual tbool FinPIRawText::IsSame(const FinPIViriziData&, FinPIViriziCache&) const"));
}

TEST_F(TextBlockTest, CopyAttributesTakesLayoutAndTextButKeepsItsTextNumber) {
    FinPIText source(u"Allegro", 'txbl');
    source.textNumber = 7;
    source.word2 = 55;
    FinPIText copy;
    copy.textNumber = 2;
    // The copy takes word2 and the raw text but keeps its own text number 2, so it does not point
    // at the source's raw text 7.
    ASSERT_TRUE(copy.CopyAttributes(source));
    EXPECT_EQ(copy.textNumber, 2);
    EXPECT_EQ(copy.word2, 55);
    EXPECT_EQ(RawOf(copy), u"Allegro");
}

TEST_F(TextBlockTest, SamePlainTextComparesWithoutCommands) {
    // Commands are reduced first, so "^size(9)Fl.^flat()" equals "Fl.b". A text of commands alone
    // still differs from a block with no text at all.
    EXPECT_TRUE(FinPIText(u"^size(9)Fl.^flat()", 'txbl').TextIsSamePlainText(FinPIText(u"Fl.b", 'txbl')));
    EXPECT_FALSE(FinPIText(u"Fl.", 'txbl').TextIsSamePlainText(FinPIText(u"Fl.b", 'txbl')));
    EXPECT_FALSE(FinPIText(u"^size(9)", 'txbl').TextIsSamePlainText(FinPIText()));
}

TEST_F(TextBlockTest, SameTextStyleComparesTheLeadingFontCommands) {
    const FinPIText a(u"^font(Times)^size(12)Allegro", 'txbl');
    EXPECT_TRUE(a.TextHasSameTextStyle(FinPIText(u"^font(Times)^size(12)Andante", 'txbl')));
    EXPECT_FALSE(a.TextHasSameTextStyle(FinPIText(u"^font(Times)^size(14)Allegro", 'txbl')));
    // Commands after the first plain character are not the leading style.
    EXPECT_TRUE(FinPIText(u"x^size(9)", 'txbl').TextHasSameTextStyle(FinPIText(u"y", 'txbl')));
}

TEST_F(TextBlockTest, SearchesAndReplacesInTheRawText) {
    FinPIText text(u"^font(Times)Flute 1, Flute 2", 'txbl');
    // SearchFor looks in the raw text, commands included, and is case-sensitive. A block without
    // text finds nothing, even for an empty pattern.
    EXPECT_TRUE(text.SearchFor("Flute 2"));
    EXPECT_TRUE(text.SearchFor("^font"));
    EXPECT_FALSE(text.SearchFor("flute"));
    // Every occurrence is replaced once, and the inserted "Flute Flute" is not searched again.
    EXPECT_TRUE(text.SearchAndReplace("Flute", "Flute Flute"));
    EXPECT_EQ(RawOf(text), u"^font(Times)Flute Flute 1, Flute Flute 2");
    EXPECT_FALSE(text.SearchAndReplace("Oboe", "Cor"));
    EXPECT_EQ(RawOf(text), u"^font(Times)Flute Flute 1, Flute Flute 2");
    FinPIText none;
    EXPECT_FALSE(none.SearchFor(""));
    EXPECT_FALSE(none.SearchAndReplace("a", "b"));
}

// A text with an unpaired surrogate has no UTF-8 form to search: nothing is found, and nothing of it lost.
TEST_F(TextBlockTest, AReplaceThatFindsNothingLeavesTheTextAsItWas) {
    const std::u16string lone = u"Vi\xD800ola";
    FinPIText text(lone.c_str(), 'txbl');
    // Conversion to UTF-8 fails on the lone surrogate, so the replace reports false and the raw
    // text is left untouched.
    EXPECT_FALSE(text.SearchAndReplace("Viola", "Bratsche"));
    EXPECT_EQ(RawOf(text), lone);
}

TEST_F(TextBlockTest, SetTextConvertsUtf8) {
    FinPIText text;
    ASSERT_TRUE(text.SetText_UTF8("Fl\xc3\xbbte \xf0\x9d\x84\x9e"));
    EXPECT_EQ(RawOf(text), u"Fl\u00fbte \U0001D11E");
    // The four-byte UTF-8 sequence becomes one supplementary character, a surrogate pair in the
    // raw text, and converts back to the same bytes.
    EXPECT_STREQ(text.RawText().RawText_UTF8().Text(), "Fl\xc3\xbbte \xf0\x9d\x84\x9e");
}

TEST_F(TextBlockTest, FirstFontIsSetBeforeThePlainText) {
    const twobyte times = FXBinding::FontNameToNum("Times");
    FinPIText text(u"^font(Maestro)^size(10)Allegro", 'txbl');
    FinPIFont font(times, 12, FinPIFont::kBold);
    // Maestro at size 10 is replaced by Times at size 12, bold.
    ASSERT_TRUE(text.SetFirstFontInfoTo(font));
    ETextStyle style;
    const eUniChar16* plain = text.RawText().ParseLeadingTextStyleCaretCommands(style);
    EXPECT_EQ(std::u16string(plain), u"Allegro");
    EXPECT_EQ(style.font, times);
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.efx, FinPIFont::kBold);
    const std::u16string before = RawOf(text);
    EXPECT_FALSE(text.SetFirstFontInfoTo(font));
    EXPECT_EQ(RawOf(text), before);
}

}  // namespace
