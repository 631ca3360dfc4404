// A measure's items of the kinds a measure-item mask chooses, cached, cleared and copied kind by kind.
#include <string>
#include <vector>

#include "FXSim.h"
#include "FinPIChord.h"
#include "FinPIMeas.h"
#include "FinPIMeasureText.h"
#include "FinPIRegion.h"
#include "FinPISmartShape.h"
#include "FinPISmartShapeMeasSimple.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

// Measure-item mask bits for measure text, chords and smart shapes; they are joined with | to
// choose several kinds.
constexpr ufourbyte kMeasureText = 0x008;
constexpr ufourbyte kChords = 0x100;
constexpr ufourbyte kSmartShapes = 0x001;

class FinPIMeasOthersTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // Kept so that the cache test can make this document current again after switching away.
        m_document = NewDocument(2, 8);
    }
    static void AddText(twobyte staff, twobyte meas, const char* text) {
        FinPIMeasureText added(static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1, nullptr, nullptr);
        ASSERT_TRUE(added.Text().SetText_UTF8(text));
        ASSERT_TRUE(added.Commit());
    }
    static void AddChord(twobyte staff, twobyte meas, fourbyte position) {
        FinPIChord chord(nullptr, nullptr, static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1);
        chord.word0 = 0x0101;
        chord.position = position;
        ASSERT_TRUE(chord.Commit());
    }
    // Loads incis one after another until LoadNextInci fails. A text whose raw text is null counts
    // as an empty string.
    static std::vector<std::u16string> Texts(twobyte staff, twobyte meas) {
        std::vector<std::u16string> texts;
        FinPIMeasureText text(static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1, nullptr, nullptr);
        while (text.LoadNextInci()) {
            texts.emplace_back(text.Text().RawText().Text() ? text.Text().RawText().Text() : u"");
        }
        return texts;
    }
    // Reads each chord of the staff and measure in inci order, keeping only its position.
    static std::vector<fourbyte> Chords(twobyte staff, twobyte meas) {
        std::vector<fourbyte> chords;
        FinPIChord chord(nullptr, nullptr, static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1);
        while (chord.LoadNextInci()) {
            chords.push_back(chord.position);
        }
        return chords;
    }

    utwobyte m_document = 0;
};

// The source is staff 1, measure 2; the target is staff 2, measure 5. Solo and the chord reach
// staff 2, Tutti on staff 2 of the source is not taken, and staff 1 of measure 5 gets nothing.
TEST_F(FinPIMeasOthersTest, CopiesTheChosenKindsOfTheSourceCursorStaffOnly) {
    AddText(1, 2, "Solo");
    AddChord(1, 2, 1024);
    AddText(2, 2, "Tutti");
    const FinPIRegion source(1, 2);
    const FinPIRegion target(2, 5);
    FinPIViriziCache cache;
    ASSERT_TRUE(FinPIMeas(5).CopyMeasOthers(kMeasureText | kChords, source, target, cache, 0, 0, 1, 0));
    EXPECT_EQ(Texts(2, 5), (std::vector<std::u16string>{u"Solo"}));
    EXPECT_EQ(Chords(2, 5), (std::vector<fourbyte>{1024}));
    EXPECT_TRUE(Texts(1, 5).empty());
}

TEST_F(FinPIMeasOthersTest, KindsOutsideTheMaskAreNotCopied) {
    AddText(1, 2, "Solo");
    AddChord(1, 2, 1024);
    const FinPIRegion source(1, 2);
    const FinPIRegion target(1, 5);
    FinPIViriziCache cache;
    // Only the chord bit is set, so the text of the same source measure stays behind.
    ASSERT_TRUE(FinPIMeas(5).CopyMeasOthers(kChords, source, target, cache, 0, 0, 1, 0));
    EXPECT_TRUE(Texts(1, 5).empty());
    EXPECT_EQ(Chords(1, 5), (std::vector<fourbyte>{1024}));
}

TEST_F(FinPIMeasOthersTest, ASourceMeasureThatDoesNotLoadCopiesNothing) {
    AddChord(1, 5, 0);
    FinPIRegion source(1, 2);
    // Both ends of the source are moved to measure 40, which does not load. The copy fails, and
    // the chord already in measure 5 is left alone.
    source.Start().measure = 40;
    source.End().measure = 40;
    source.MoveFirstMeas(source.Start().slot);
    const FinPIRegion target(1, 5);
    FinPIViriziCache cache;
    EXPECT_FALSE(FinPIMeas(5).CopyMeasOthers(kChords, source, target, cache, 0, 0, 1, 0));
    EXPECT_EQ(Chords(1, 5), (std::vector<fourbyte>{0}));
}

TEST_F(FinPIMeasOthersTest, ClearingTakesTheChosenKindsOfTheCursorStaff) {
    AddText(1, 3, "Solo");
    AddChord(1, 3, 0);
    AddChord(2, 3, 0);
    const FinPIRegion region(1, 3);
    // Only staff 1's chord goes: staff 2's chord and staff 1's text both stay.
    ASSERT_TRUE(FinPIMeas(3).ClearMeasOthers(kChords, region));
    EXPECT_TRUE(Chords(1, 3).empty());
    EXPECT_EQ(Chords(2, 3), (std::vector<fourbyte>{0}));
    EXPECT_EQ(Texts(1, 3), (std::vector<std::u16string>{u"Solo"}));
}

// A shape from measure 3 to 4 on staff 1, between two positions.
CMPER AddMeasureShape() {
    // Type 11, stored under a new number, with its left end at measure 3, position 0 and its right
    // end at measure 4, position 1024. Returns the number the shape was given.
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    shape.SetCmper1(FinPIViriziData::kNewCmper);
    shape.shapeType = 11;
    shape.SetLeftEndpoint(1, 3, 0, 0);
    shape.SetRightEndpoint(1, 4, 1024, 0);
    EXPECT_TRUE(shape.Commit());
    return shape.Cmper1();
}

TEST_F(FinPIMeasOthersTest, AKindThatFailsLeavesTheOthersDone) {
    AddChord(1, 3, 0);
    const CMPER shape = AddMeasureShape();
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 3, 0};
    points.end = EMUSICPOINT{0, 1, 4, 4096};
    // The region runs from the start of measure 3 to position 4096 of measure 4, so it covers the
    // whole shape.
    FinPIRegion region(points);
    ASSERT_TRUE(region.MoveFirstMeas(1));
    // Deleting records under the shape tag is made to fail. The chord is cleared anyway and the
    // call returns false with the shape still stored. The pending error is discarded so that it
    // does not carry over.
    FXSim_FailCall("FX_DeleteEData", 0, 'O\010Sx', 0);
    EXPECT_FALSE(FinPIMeas(3).ClearMeasOthers(kSmartShapes | kChords, region));
    EXPECT_TRUE(Chords(1, 3).empty());
    EXPECT_TRUE(FinPISmartShape(static_cast<utwobyte>(shape)).IsLoaded());
    FinPIPendingError::Discard();
}

TEST_F(FinPIMeasOthersTest, AShapeIsClearedFromItsFirstMeasureWithItsMeasureRecords) {
    const CMPER shape = AddMeasureShape();
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 3, 0};
    points.end = EMUSICPOINT{0, 1, 4, 4096};
    FinPIRegion region(points);
    ASSERT_TRUE(region.MoveFirstMeas(1));
    ASSERT_TRUE(FinPIMeas(3).ClearMeasOthers(kSmartShapes, region));
    // The shape goes, its record in measure 4 goes with it, and bit 0x2000 of measure 4's flags1
    // is clear afterwards.
    EXPECT_FALSE(FinPISmartShape(static_cast<utwobyte>(shape)).IsLoaded());
    FinPISmartShapeMeasSimple record(4, 0);
    EXPECT_FALSE(record.LoadForShapeID(static_cast<utwobyte>(shape)));
    EXPECT_FALSE(FinPIMeas(4).flags1 & 0x2000);
}

TEST_F(FinPIMeasOthersTest, AShapeReachingPastTheRegionIsNotCleared) {
    const CMPER shape = AddMeasureShape();
    EREGION points{};
    points.start = EMUSICPOINT{0, 1, 3, 0};
    // The region ends at 4095 in measure 3, while the shape reaches into measure 4, so the shape
    // stays.
    points.end = EMUSICPOINT{0, 1, 3, 4095};
    FinPIRegion region(points);
    ASSERT_TRUE(region.MoveFirstMeas(1));
    ASSERT_TRUE(FinPIMeas(3).ClearMeasOthers(kSmartShapes, region));
    EXPECT_TRUE(FinPISmartShape(static_cast<utwobyte>(shape)).IsLoaded());
}

// The measures of one document cached with their measure text, then copied into another document.
TEST_F(FinPIMeasOthersTest, CachedMeasuresCarryTheirItemsIntoAnotherDocument) {
    AddText(1, 2, "Solo");
    const FinPIRegion source(1, 2);
    FinPIViriziCache cache(m_document);
    // The cache is filled while m_document is current, so it holds the source measure's text.
    ASSERT_TRUE(source.CacheMeasures(kMeasureText, cache));

    const utwobyte other = NewDocument(2, 8);
    ASSERT_TRUE(FXSim_SetCurrentDocument(other));
    const FinPIRegion target(1, 4);
    // The target is in the other document; its text comes from the cache filled earlier.
    ASSERT_TRUE(FinPIMeas(4).CopyMeasOthers(kMeasureText, source, target, cache, 0, 0, 1, 0));
    EXPECT_EQ(Texts(1, 4), (std::vector<std::u16string>{u"Solo"}));
    ASSERT_TRUE(FXSim_SetCurrentDocument(m_document));
    // Switching back shows that measure 4 of m_document got nothing.
    EXPECT_TRUE(Texts(1, 4).empty());
}

}  // namespace
