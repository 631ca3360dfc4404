// Text, shape and metatool definitions of expressions: their two layouts, their texts and blocks, their
// font accessors, comparisons and the host's conversion of a text with a font.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIExpressionMetatool.h"
#include "FinPIHostVersion.h"
#include "FinPIShapeExpression.h"
#include "FinPITextExpression.h"
#include "FinPIViriziCache.h"
#include "FrameworkTest.h"
#include "TextRecords.h"

namespace text_expression_test {

// The two layout versions passed to the constructors: kOld keeps the font and text inside the
// record, kNew stores the text in a separate block.
constexpr ufourbyte kOld = FinPITextExpression::kOldVersion;
constexpr ufourbyte kNew = FinPITextExpression::kVersion;

class TextExpressionTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        NewDocument();
    }
    void TearDown() override {
        // The host version is global state that some tests change, so it is reset before the next
        // test runs.
        FinPIHostVersion::value = 0x11000000;
        FrameworkTest::TearDown();
    }

    static std::u16string TextOf(const FinPITextExpression& expr) { return expr.Text(); }
    static twobyte WordOf(const FinPITextExpression& expr, std::size_t at) {
        twobyte word = 0;
        // memcpy reads the two bytes at a byte offset without assuming the address is aligned.
        std::memcpy(&word, static_cast<const char*>(expr.DataBuffer()) + at, sizeof word);
        return word;
    }
    // A new definition with the text, committed; its number.
    static CMPER Committed(const char16_t* text) {
        FinPITextExpression expr(FinPIViriziData::kNewCmper, text, kNew);
        // EXPECT rather than ASSERT, because the helper returns a value.
        EXPECT_TRUE(expr.Commit());
        return expr.Cmper1();
    }
};

TEST_F(TextExpressionTest, TheOlderLayoutKeepsItsTextAsUtf8AndItsFontInside) {
    FinPITextExpression expr(1, u"p\u00E9", kOld);
    ASSERT_TRUE(expr.IsOldLayout());
    EXPECT_EQ(expr.TextID(), 0);
    // A 12-byte header, then "pé" as UTF-8: 1 byte for p, 2 bytes for é, and 1 for the end, making
    // 16.
    EXPECT_EQ(expr.DataSize(), 12 + 3 + 1);
    EXPECT_EQ(std::string(static_cast<const char*>(expr.DataBuffer()) + 12), "p\xC3\xA9");
    EXPECT_EQ(TextOf(expr), u"p\u00E9");
    expr.SetFontID(7);
    expr.SetFontSize(14);
    expr.SetFontEfx(3);
    // Font 7 and size 14 share the first word as 14 * 256 + 7 = 3591.
    EXPECT_EQ(WordOf(expr, 0), 14 * 256 + 7);
    EXPECT_EQ(expr.FontID(), 7);
    EXPECT_EQ(expr.FontSize(), 14);
    EXPECT_EQ(expr.FontEfx(), 3);
    // No error is pending after the accessors have been used on the old layout.
    EXPECT_EQ(PendingCode(), 0);
}

TEST_F(TextExpressionTest, TheNewerLayoutRefusesTheFontAccessors) {
    FinPITextExpression expr(1, u"pp", kNew);
    struct Case {
        const char* function;
        void (*call)(FinPITextExpression&);
    };
    const Case cases[] = {
        {"twobyte FinPITextExpression::FontID() const",
         [](FinPITextExpression& e) { EXPECT_EQ(e.FontID(), 0); }},
        {"twobyte FinPITextExpression::FontSize() const",
         [](FinPITextExpression& e) { EXPECT_EQ(e.FontSize(), 0); }},
        {"twobyte FinPITextExpression::FontEfx() const",
         [](FinPITextExpression& e) { EXPECT_EQ(e.FontEfx(), 0); }},
        {"void FinPITextExpression::SetFontID(twobyte)", [](FinPITextExpression& e) { e.SetFontID(9); }},
        {"void FinPITextExpression::SetFontSize(twobyte)", [](FinPITextExpression& e) { e.SetFontSize(9); }},
        {"void FinPITextExpression::SetFontEfx(FLAG_16)", [](FinPITextExpression& e) { e.SetFontEfx(9); }},
    };
    // The buffer is copied before the calls, so the final check proves no setter changed the
    // record.
    const std::string before(static_cast<const char*>(expr.DataBuffer()),
                             static_cast<std::size_t>(expr.DataSize()));
    for (const Case& c : cases) {
        // Cleared on each round, so each message belongs to the call just made.
        ClearPending();
        c.call(expr);
        // Every refused call must leave the same refusal message pending.
        EXPECT_EQ(PendingText(), "Function is not supported after Finale 2003.") << c.function;
        // Only the first PendingFunction().size() characters of the signature are compared, so a
        // shortened name passes. The next check keeps that comparison from passing on an empty
        // name.
        EXPECT_EQ(PendingFunction(), std::string(c.function).substr(0, PendingFunction().size()))
            << c.function;
        EXPECT_FALSE(PendingFunction().empty());
    }
    EXPECT_EQ(
        std::string(static_cast<const char*>(expr.DataBuffer()), static_cast<std::size_t>(expr.DataSize())),
        before);
}

TEST_F(TextExpressionTest, ANewDefinitionStartsWithTheNewRecordsSettings) {
    FinPITextExpression expr(FinPIViriziData::kNewCmper, u"mf", kNew);
    // A new definition starts as 38 bytes with alignment code 3, which already allows positioning
    // in the measure.
    EXPECT_EQ(expr.DataSize(), 38);
    EXPECT_EQ(expr.Alignment(), 3);
    EXPECT_TRUE(expr.SupportsEDUPositioning());
    EXPECT_EQ(WordOf(expr, 18), 1);
    EXPECT_EQ(WordOf(expr, 24), 2);
    EXPECT_EQ(WordOf(expr, 28), 3);
}

TEST_F(TextExpressionTest, ACommittedDefinitionLoadsWithItsTextAndDescription) {
    FinPITextExpression expr(FinPIViriziData::kNewCmper, u"^size(12)dolce", kNew);
    expr.SetDescription(u"Sweetly");
    // The description's seven units add 2 * 7 bytes. The text itself lives in a separate block,
    // not in this buffer.
    EXPECT_EQ(expr.DataSize(), 2 * 7 + 36);
    ASSERT_TRUE(expr.Commit());
    // Commit replaces kNewCmper with a real number and gives the text a block, so TextID becomes
    // nonzero.
    ASSERT_NE(expr.Cmper1(), FinPIViriziData::kNewCmper);
    EXPECT_NE(expr.TextID(), 0);

    // A null text, so that everything the checks see comes from Load.
    FinPITextExpression loaded(expr.Cmper1(), nullptr, kNew);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(TextOf(loaded), u"^size(12)dolce");
    // The description is read back starting at byte 34 of the loaded buffer.
    EXPECT_EQ(
        std::u16string(reinterpret_cast<const char16_t*>(static_cast<const char*>(loaded.DataBuffer()) + 34)),
        u"Sweetly");
}

TEST_F(TextExpressionTest, AnEmptyTextStoresNoBlockAndAnEmptiedOneDeletesIts) {
    FinPITextExpression empty(FinPIViriziData::kNewCmper, u"", kNew);
    ASSERT_TRUE(empty.Commit());
    // An empty text is committed without any block, so TextID stays 0.
    EXPECT_EQ(empty.TextID(), 0);

    const CMPER number = Committed(u"ff");
    FinPITextExpression expr(number, nullptr, kNew);
    ASSERT_TRUE(expr.Load());
    const twobyte block = expr.TextID();
    ASSERT_TRUE(BlockExists(static_cast<CMPER>(block)));
    // Emptying a committed text and committing again deletes its block and sets TextID back to 0.
    expr.SetText(u"");
    ASSERT_TRUE(expr.Commit());
    EXPECT_EQ(expr.TextID(), 0);
    EXPECT_FALSE(BlockExists(static_cast<CMPER>(block)));
}

TEST_F(TextExpressionTest, DeletingADefinitionDeletesItsBlockAndEnclosure) {
    FinPITextExpression expr(FinPIViriziData::kNewCmper, u"sfz", kNew);
    expr.SetFlags(FinPITextExpression::kHasEnclosure);
    // An enclosure of all zeros is not stored.
    expr.Enclosure().words0[0] = 4;
    ASSERT_TRUE(expr.Commit());
    FinPITextExpression loaded(expr.Cmper1(), nullptr, kNew);
    ASSERT_TRUE(loaded.Load());
    const auto block = static_cast<CMPER>(loaded.TextID());
    // The enclosure was stored only because its first word is nonzero.
    ASSERT_TRUE(loaded.Enclosure().IsLoaded());
    // Delete removes the text block, the enclosure and the definition itself.
    ASSERT_TRUE(loaded.Delete());
    EXPECT_FALSE(BlockExists(block));
    FinPIEnclosure enclosure(FinPIEnclosure::kExpressionTag, expr.Cmper1());
    EXPECT_FALSE(enclosure.Load());
    FinPITextExpression gone(expr.Cmper1(), nullptr, kNew);
    EXPECT_FALSE(gone.Load());
}

// A delete whose block cannot be deleted reports the failure, though the definition goes.
TEST_F(TextExpressionTest, ADeleteReportsAFailedBlockDelete) {
    FinPITextExpression expr(Committed(u"rit."), nullptr, kNew);
    ASSERT_TRUE(expr.Load());
    // Makes the simulated block delete fail, so Delete must report false.
    FXSim_FailCall("FX_DeleteEData", 0, EDTTextBlock2004_TAG, 0);
    EXPECT_FALSE(expr.Delete());
}

TEST_F(TextExpressionTest, TextsThatDifferInFontCommandsAreTheSameButNotExactly) {
    FinPITextExpression a(1, u"^font(Times)pp", kNew);
    FinPITextExpression b(2, u"^font(Arial)pp", kNew);
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    // IsSame ignores the font commands, while IsSameExact compares them as well.
    EXPECT_TRUE(a.IsSame(b, cache));
    EXPECT_FALSE(a.IsSameExact(b, cache));
    FinPITextExpression c(3, u"^font(Times)pp", kNew);
    EXPECT_TRUE(a.IsSameExact(c, cache));
    c.SetAlignment(9);
    // A different alignment makes even IsSame false, so the other settings still count.
    EXPECT_FALSE(a.IsSame(c, cache));
}

TEST_F(TextExpressionTest, TextsOfTheTwoLayoutsCompareByTheirPlainTexts) {
    const FinPITextExpression older(1, u"cresc.", kOld);
    const FinPITextExpression newer(2, u"^size(12)cresc.", kNew);
    const FinPITextExpression other(3, u"dim.", kOld);
    // The old layout's text and the new layout's text with a leading ^size(12) compare equal in
    // both directions.
    EXPECT_TRUE(older.HasSamePlainText(newer));
    EXPECT_TRUE(newer.HasSamePlainText(older));
    EXPECT_TRUE(newer.HasSameText(older));
    EXPECT_FALSE(older.HasSamePlainText(other));
}

TEST_F(TextExpressionTest, AnExecutableShapeNeedsItsFlagAndAValue) {
    FinPITextExpression expr(1, u"x", kNew);
    // The third word holds the value that an executable shape needs.
    auto* words = static_cast<twobyte*>(expr.DataBuffer());
    words[2] = 5;
    EXPECT_FALSE(expr.ValueIsValidExecutableShape());
    expr.SetFlags(FinPITextExpression::kExecutableShape);
    // The flag and a nonzero value are both required; clearing the value at the next step makes
    // the check fail again.
    EXPECT_TRUE(expr.ValueIsValidExecutableShape());
    words[2] = 0;
    EXPECT_FALSE(expr.ValueIsValidExecutableShape());
}

TEST_F(TextExpressionTest, AlignmentCodesAllowPositionsInTheMeasureByHost) {
    struct Case {
        ufourbyte host;
        twobyte code;
        bool edu;
    };
    // Which alignment codes allow positioning in the measure depends on the host value: 7 is
    // allowed under one host and 9 under the other.
    const Case cases[] = {{0x11000000, 3, true},  {0x11000000, 9, true}, {0x11000000, 7, false},
                          {0x11000000, 8, false}, {0x0D000000, 7, true}, {0x0D000000, 9, false}};
    for (const Case& c : cases) {
        FinPIHostVersion::value = c.host;
        FinPITextExpression text(1, u"x", kNew);
        text.SetAlignment(c.code);
        FinPIShapeExpression shape(1, 0);
        shape.SetAlignment(c.code);
        // Text and shape definitions must agree on each code for each host.
        EXPECT_EQ(text.SupportsEDUPositioning() != 0, c.edu) << c.host << " " << c.code;
        EXPECT_EQ(shape.SupportsEDUPositioning() != 0, c.edu) << c.host << " " << c.code;
    }
}

TEST_F(TextExpressionTest, TheHostTurnsATextWithAFontIntoCaretCommands) {
    FinPIVarStringUtf16 out;
    // Font 2 of a new document is Times.
    ASSERT_TRUE(FinPITextExpression::ConvertOldTextToNewText(out, u"pi\u00F9 f", 2, 18, 1));
    EXPECT_EQ(std::u16string(out.Text()), u"^font(Times)^size(18)^nfx(1)pi\u00F9 f");
    // The definition made for it is gone again.
    FinPITextExpression first(1, nullptr, kNew);
    // Definition 1 does not load, so the definition made for the conversion was deleted again.
    EXPECT_FALSE(first.Load());
}

TEST_F(TextExpressionTest, AConversionWhoseCommitFailsFails) {
    // Makes the 'SODT' creation fail, so the conversion, which depends on that creation, returns
    // false.
    FXSim_FailCall("FX_CreateEData", 0, 'SODT', 0);
    FinPIVarStringUtf16 out;
    EXPECT_FALSE(FinPITextExpression::ConvertOldTextToNewText(out, u"p", 2, 12, 0));
}

// ---- Shape expressions ----

class ShapeExpressionTest : public TextExpressionTest {};

TEST_F(ShapeExpressionTest, TheLayoutAndTagFollowTheHost) {
    struct Case {
        ufourbyte host;
        EXTAG tag;
        long size;
    };
    // Both the tag and the buffer size change with the host value.
    const Case cases[] = {{0x11000000, 'O\003DO', 34}, {0x0A000000, 'O\003DO', 36}, {0x0800000, 'otDO', 12}};
    for (const Case& c : cases) {
        FinPIHostVersion::value = c.host;
        const FinPIShapeExpression shape(1, 0);
        EXPECT_EQ(shape.Tag(), c.tag) << c.host;
        EXPECT_EQ(shape.DataSize(), c.size) << c.host;
        // Each new shape definition starts with kListed set.
        EXPECT_EQ(shape.Flags() & FinPIShapeExpression::kListed, FinPIShapeExpression::kListed);
    }
}

TEST_F(ShapeExpressionTest, TheFilterPassesOverDefinitionsWithoutTheirFlag) {
    // Commits three definitions in order; only the second has kListed.
    for (const utwobyte flags : {utwobyte{0}, FinPIShapeExpression::kListed, utwobyte{0}}) {
        FinPIShapeExpression shape(FinPIViriziData::kNewCmper, 0);
        shape.SetFlags(flags);
        // A definition of all zeros is not stored.
        shape.SetShapeNumber(5);
        ASSERT_TRUE(shape.Commit());
    }
    // A second argument of 1 turns on the filter, so definition 1, which lacks the flag, does not
    // load.
    FinPIShapeExpression filtered(1, 1);
    EXPECT_FALSE(filtered.Load());
    FinPIShapeExpression unfiltered(1, 0);
    EXPECT_TRUE(unfiltered.Load());
    FinPIShapeExpression walk(0, 1);
    // A walk from 0 with the filter on skips definition 1 and lands on 2. Definition 3 lacks the
    // flag, so the walk then ends.
    ASSERT_TRUE(walk.LoadNext());
    EXPECT_EQ(walk.Cmper1(), 2);
    EXPECT_FALSE(walk.LoadNext());
}

// ---- Metatools ----

TEST_F(TextExpressionTest, MetatoolsMatchByKindAndDefinition) {
    FinPIExpressionMetatool a(1, 0);
    a.SetDefinitionNumber(4);
    a.SetTextExpression(1);
    FinPIExpressionMetatool b(2, 0);
    b.SetDefinitionNumber(4);
    b.SetTextExpression(1);
    FinPIViriziCache cache(FXBinding::GetCurrentViriziDocument());
    // The two tools are the same because both kind and definition number match.
    EXPECT_TRUE(a.IsSame(b, cache));
    b.SetTextExpression(0);
    EXPECT_FALSE(a.IsSame(b, cache));
    b.SetTextExpression(1);
    b.SetDefinitionNumber(5);
    EXPECT_FALSE(a.IsSame(b, cache));
}

// A metatool's block carries its definition's block: read back, the definition is made again (or reused);
// one that cannot be made fails the read.
TEST_F(TextExpressionTest, AMetatoolsBlockCarriesItsDefinition) {
    const CMPER number = Committed(u"^size(9)mp");
    FinPIExpressionMetatool tool(1, 0);
    tool.SetDefinitionNumber(static_cast<twobyte>(number));
    tool.SetTextExpression(1);
    const long size = tool.GetSerializedSize();
    ASSERT_GT(size, 0);
    std::vector<char> block(static_cast<std::size_t>(size));
    ASSERT_TRUE(tool.GetSerialized(block.data(), size));
    FinPITextExpression original(number, nullptr, kNew);
    ASSERT_TRUE(original.Load());
    // The original is deleted, so the later read has to make the definition again.
    ASSERT_TRUE(original.Delete());

    // Makes the creation of the carried definition fail, so PutSerialized fails. ClearPending then
    // removes the error it left.
    FXSim_FailCall("FX_CreateEData", 0, 'SODT', 1);
    FinPIExpressionMetatool refused(2, 0);
    EXPECT_FALSE(refused.PutSerialized(block.data(), size));
    ClearPending();

    FinPIExpressionMetatool back(2, 0);
    ASSERT_TRUE(back.PutSerialized(block.data(), size));
    ASSERT_TRUE(back.IsTextExpression());
    // The definition is reloaded under the number the read gave the tool, which need not be the
    // original number.
    FinPITextExpression made(static_cast<utwobyte>(back.DefinitionNumber()), nullptr, kNew);
    ASSERT_TRUE(made.Load());
    EXPECT_EQ(TextOf(made), u"^size(9)mp");
}

}  // namespace text_expression_test
