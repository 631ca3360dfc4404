// Measure text as a measure-attached record: its text block goes with it when it is committed, copied
// within a document and into another document, and cleared.
#include <string>
#include <vector>

#include "CopiedMeasures.h"
#include "FXSim.h"
#include "FinPIMeas.h"
#include "FinPIMeasureText.h"
#include "FinPIRegion.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

class FinPIMeasureTextTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 8);
    }
    // A measure text of the staff (staff 1 unless given); returns the number of its text block.
    static CMPER AddText(twobyte meas, const char* text, CMPER staff = 1) {
        FinPIMeasureText added(staff, static_cast<CMPER>(meas), -1, nullptr, nullptr);
        EXPECT_TRUE(added.Text().SetText_UTF8(text));
        EXPECT_TRUE(added.Commit());
        return static_cast<CMPER>(added.textNumber);
    }
    // The text of the measure text of the staff (staff 1 unless given), "<none>" when there is none or
    // its block does not load.
    static std::u16string TextOf(twobyte meas, short inci = 0, CMPER staff = 1) {
        FinPIMeasureText text(staff, static_cast<CMPER>(meas), inci, nullptr, nullptr);
        if (!text.Load() || !text.Text().IsLoaded() || !text.Text().RawText().Text()) {
            return u"<none>";
        }
        return text.Text().RawText().Text();
    }
    // The texts of the staff's measure at instances 0 to 7, each led by its instance (a walk would stop
    // at the first missing instance).
    static std::vector<std::u16string> TextsOf(twobyte meas, CMPER staff = 1) {
        std::vector<std::u16string> texts;
        for (short inci = 0; inci < 8; ++inci) {
            const std::u16string text = TextOf(meas, inci, staff);
            if (text != u"<none>") {
                texts.push_back(static_cast<char16_t>(u'0' + inci) + (u" " + text));
            }
        }
        return texts;
    }
    static bool HasTextFlag(twobyte meas) {
        return (FinPIMeas(static_cast<CMPER>(meas)).flags2 & 0x0100) != 0;
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIMeasureTextTest, ACommittedTextNamesItsNewBlockAndFlagsTheMeasure) {
    const CMPER block = AddText(3, "Solo");
    EXPECT_NE(block, 0);
    EXPECT_EQ(TextOf(3), u"Solo");
    EXPECT_TRUE(HasTextFlag(3));
    FinPIMeasureText text(1, 3, 0, nullptr, nullptr);
    ASSERT_TRUE(text.Load());
    ASSERT_TRUE(text.DeleteMeasOther());
    EXPECT_FALSE(HasTextFlag(3));
    EXPECT_FALSE(FinPIText('txbl', static_cast<short>(block), 1).IsLoaded()) << "the block outlived its text";
}

TEST_F(FinPIMeasureTextTest, ACopyInTheDocumentGetsABlockOfItsOwn) {
    const CMPER block = AddText(kSourceMeasure, "Solo");
    const FinPIRegion source(1, kSourceMeasure);
    const FinPIRegion target(1, kTargetMeasure);
    FinPIMeasureText from(1, kSourceMeasure, 0, &source, nullptr);
    FinPIMeasureText to(1, kTargetMeasure, -1, &target, nullptr);
    ASSERT_TRUE(to.CopyMeasOther(from, FinPIMeas(kSourceMeasure), FinPIMeas(kTargetMeasure), 0, 0, 1, 0));
    EXPECT_EQ(TextOf(kTargetMeasure), u"Solo");
    FinPIMeasureText copied(1, kTargetMeasure, 0, nullptr, nullptr);
    ASSERT_TRUE(copied.Load());
    EXPECT_NE(static_cast<CMPER>(copied.textNumber), block);
    EXPECT_TRUE(HasTextFlag(kTargetMeasure));
}

TEST_F(FinPIMeasureTextTest, ACopyThatLandsAfterTheMeasuresStartIsNotWritten) {
    AddText(kSourceMeasure, "Solo");
    const FinPIRegion source(1, kSourceMeasure);
    const FinPIRegion target(1, kTargetMeasure);
    FinPIMeasureText from(1, kSourceMeasure, 0, &source, nullptr);
    FinPIMeasureText to(1, kTargetMeasure, -1, &target, nullptr);
    EXPECT_TRUE(to.CopyMeasOther(from, FinPIMeas(kSourceMeasure), FinPIMeas(kTargetMeasure), 1024, 0, 1, 0));
    EXPECT_EQ(TextOf(kTargetMeasure), u"<none>");
    EXPECT_FALSE(HasTextFlag(kTargetMeasure));
}

TEST_F(FinPIMeasureTextTest, AnEqualTextAtTheLandingIsUpdatedNotDuplicated) {
    AddText(kSourceMeasure, "Solo");
    AddText(kTargetMeasure, "Solo");
    const FinPIRegion source(1, kSourceMeasure);
    const FinPIRegion target(1, kTargetMeasure);
    FinPIMeasureText from(1, kSourceMeasure, 0, &source, nullptr);
    FinPIMeasureText to(1, kTargetMeasure, -1, &target, nullptr);
    ASSERT_TRUE(to.CopyMeasOther(from, FinPIMeas(kSourceMeasure), FinPIMeas(kTargetMeasure), 0, 0, 1, 0));
    EXPECT_EQ(TextOf(kTargetMeasure, 0), u"Solo");
    EXPECT_EQ(TextOf(kTargetMeasure, 1), u"<none>");
}

// The target document has a block equal to the copied text, named by a text of its own: the copy may
// take that block's text, but the block stays where it is.
TEST_F(FinPIMeasureTextTest, ACopyFromAnotherDocumentLeavesTheTargetsEqualBlockInPlace) {
    AddText(kSourceMeasure, "Solo");
    FinPIViriziCache cache(m_document);
    const FinPIRegion source(1, kSourceMeasure);
    FinPIMeasureText from(1, kSourceMeasure, 0, &source, &cache);
    ASSERT_TRUE(FinPIMeas(kSourceMeasure).CacheThis(cache, 1, 1));
    ASSERT_TRUE(from.CacheEveryInci(cache));

    const utwobyte other = NewDocument(2, 8);
    ASSERT_TRUE(FXSim_SetCurrentDocument(other));
    const CMPER shared = AddText(7, "Solo");
    const FinPIRegion target(1, kTargetMeasure);
    FinPIMeasureText to(1, kTargetMeasure, -1, &target, nullptr);
    FinPIMeas cachedSource;
    ASSERT_TRUE(cachedSource.LoadCheckCachePtr(kSourceMeasure, &cache));
    ASSERT_TRUE(to.CopyMeasOther(from, cachedSource, FinPIMeas(kTargetMeasure), 0, 0, 1, 0));
    EXPECT_EQ(TextOf(kTargetMeasure), u"Solo");
    EXPECT_EQ(TextOf(7), u"Solo") << "the target's own block was deleted";
    EXPECT_TRUE(FinPIText('txbl', static_cast<short>(shared), 1).IsLoaded());
    // The copy has a block of its own: deleting it leaves the other text whole.
    FinPIMeasureText copied(1, kTargetMeasure, 0, nullptr, nullptr);
    ASSERT_TRUE(copied.Load());
    EXPECT_NE(static_cast<CMPER>(copied.textNumber), shared);
    ASSERT_TRUE(copied.DeleteMeasOther());
    EXPECT_EQ(TextOf(7), u"Solo");
}

TEST_F(FinPIMeasureTextTest, ClearingDeletesTheTextsOfTheCursorsStaffWithTheirBlocks) {
    AddText(3, "Solo");
    AddText(3, "Tutti");
    FinPIRegion region(1, 3);
    FinPIMeasureText text(1, 3, 0, &region, nullptr);
    ASSERT_TRUE(text.ClearMeasOther(FinPIMeas(3)));
    EXPECT_EQ(TextOf(3), u"<none>");
    EXPECT_FALSE(HasTextFlag(3));
}

// Each deletion moves the later texts of the staff's measure one instance down: the clear takes every
// text of the cursor's place, and the texts of other places keep their instances.
TEST_F(FinPIMeasureTextTest, ClearingTakesEveryTextOfThePlaceInARowAndLeavesTheOtherPlaces) {
    for (const char* text : {"Solo", "Tutti", "Div."}) {
        AddText(3, text);
    }
    AddText(3, "Oboe", 2);
    AddText(4, "Arco");
    AddText(4, "Pizz.");
    FinPIRegion region(1, 3);
    FinPIMeasureText text(1, 3, 0, &region, nullptr);
    ASSERT_TRUE(text.ClearMeasOther(FinPIMeas(3)));
    EXPECT_EQ(TextsOf(3), std::vector<std::u16string>{});
    EXPECT_EQ(TextsOf(3, 2), std::vector<std::u16string>{u"0 Oboe"});
    EXPECT_EQ(TextsOf(4), (std::vector<std::u16string>{u"0 Arco", u"1 Pizz."}));
    EXPECT_TRUE(HasTextFlag(3)) << "staff 2 still has a text in the measure";
}

}  // namespace
