#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIMetricsCache.h"

namespace {

using case_names::PrintTo;

// Host records are packed: rectangles are compared field by field as values.
void ExpectRect(const ERECT& rect, Evpu32 left, Evpu32 top, Evpu32 right, Evpu32 bottom) {
    EXPECT_EQ(+rect.left, left);
    EXPECT_EQ(+rect.top, top);
    EXPECT_EQ(+rect.right, right);
    EXPECT_EQ(+rect.bottom, bottom);
}

// Staff 1, measure 1: the four beamed eighths of the layout's worked example (positions -6 .. -3), the
// first of them carrying note-attached expressions.
class FinPIEntryExtentTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
        FinPIMetricsCache::InitCache();
        EXENTRY first = Note(512, {4});
        first.secondFlags = FX_ENTRY2_EXPRESSIONS;
        SetFrame(1, 1, 0, {first, Note(512, {5}), Note(512, {6}), Note(512, {7})});
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    static FinPIEntryPtr At(twobyte staff, twobyte measure, short slot) {
        return FinPIEntryPtr(slot, FinPITGFPtr(staff, measure, 0, 0));
    }
    // The left edge of measure 1 on staff 1 in the engine's layout.
    static Evpu32 MeasureLeft() {
        EEntryMetrics em{};
        EMeasureMetrics mm{};
        EXPECT_TRUE(At(1, 1, 0).GetEntryMetrics(&em, 0, &mm));
        FinPIMetricsCache::InitCache();
        return mm.left;
    }
    void AttachExpression(twobyte xOffset, twobyte yOffset) const {
        EDTStaffExpression record{};
        record.definition = 5;
        record.xOffset = xOffset;
        record.yOffset = yOffset;
        EDataID id = EntryDetailID(EntryNumber(1, 1, 0, 0), 0);
        ASSERT_TRUE(FXBinding::SaveEData(EDTStaffExpression_TAG, &id, &record, sizeof record,
                                         EDTStaffExpression_VERSION));
    }
    // Overrides the metrics of the only entry of a frame and of its measure.
    void Lay(twobyte staff, twobyte measure, ERECT head, ERECT stem, fourbyte stretch, fourbyte edgeScale,
             Evpu32 staffTop) const {
        EMeasureMetrics mm{};
        mm.system = 1;
        mm.width = 480;
        mm.unscaledScale = 10000;
        mm.stretch = stretch;
        mm.edgeScale = edgeScale;
        mm.staffTop = staffTop;
        mm.extentBase = staffTop;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, staff, measure, &mm));
        EEntryMetrics em{};
        em.entryRect = head;
        em.stemRect = stem;
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, staff, measure, EntryNumber(staff, measure, 0, 0), &em));
        FinPIMetricsCache::InitCache();
    }
};

// The worked example: noteheads 24 wide from x + 24, top -60, bottom -84; the stem up to 12; the staff's
// lines from 0 down to -96.
TEST_F(FinPIEntryExtentTest, TheLaidOutEntryReachesFromItsStemTipToTheBottomLine) {
    const Evpu32 left = MeasureLeft();
    ERECT rect{};
    ASSERT_TRUE(At(1, 1, 0).SystemExtentRect(rect, 0));
    ExpectRect(rect, left + 24, 12, left + 48, -96);
}

TEST_F(FinPIEntryExtentTest, ExpressionsWidenTheExtentOnlyWhenAsked) {
    const Evpu32 left = MeasureLeft();
    // 100 above the note at position -6: bottom 28, top 52; 10 right of the notehead's left edge.
    AttachExpression(10, 100);
    ERECT rect{};
    ASSERT_TRUE(At(1, 1, 0).SystemExtentRect(rect, 1));
    ExpectRect(rect, left + 24, 52, left + 24 + 10 + 24, -96);
    ASSERT_TRUE(At(1, 1, 0).SystemExtentRect(rect, 0));
    ExpectRect(rect, left + 24, 12, left + 48, -96);
}

TEST_F(FinPIEntryExtentTest, ScalesDivideTheRectanglesAndStretchTheLines) {
    // Edge scale 50 %: the rectangles double; stretch 100 % over edge 50 % doubles the lines too.
    SetFrame(1, 2, 0, {Note(1024, {4})});
    Lay(1, 2, ERECT{100, -60, 124, -84}, ERECT{124, 12, 124, -72}, 10000, 5000, 0);
    ERECT rect{};
    ASSERT_TRUE(At(1, 2, 0).SystemExtentRect(rect, 0));
    ExpectRect(rect, 200, 24, 248, -192);
}

struct OneLineCase {
    const char* label;
    Evpu32 top;
    Evpu32 bottom;
    Evpu32 extentTop;
    Evpu32 extentBottom;
};

class FinPIOneLineExtentTest : public FinPIEntryExtentTest,
                               public ::testing::WithParamInterface<OneLineCase> {};

// The staff's one line lies at y -300, which is also what is taken off at the end.
TEST_P(FinPIOneLineExtentTest, TheExtentSpansTheLine) {
    const OneLineCase& c = GetParam();
    EditStaff(2, [](EDTStaffSpec2012& spec) { spec.lineCount = 1; });
    SetFrame(2, 2, 0, {Note(1024, {0})});
    Lay(2, 2, ERECT{100, c.top, 124, c.bottom}, ERECT{100, c.top, 124, c.bottom}, 10000, 10000, -300);
    ERECT rect{};
    ASSERT_TRUE(At(2, 2, 0).SystemExtentRect(rect, 0));
    ExpectRect(rect, 100, c.extentTop, 124, c.extentBottom);
}

INSTANTIATE_TEST_SUITE_P(Lines, FinPIOneLineExtentTest,
                         ::testing::Values(OneLineCase{"EntryAboveTheLine", -250, -260, 50, 0},
                                           OneLineCase{"EntryBelowTheLine", -340, -350, 0, -50},
                                           OneLineCase{"EntryAcrossTheLine", -290, -310, 10, -10}),
                         CaseLabel);

TEST_F(FinPIEntryExtentTest, AHiddenEntryKeepsItsError) {
    SetFrame(1, 2, 0, {Note(1024, FX_ENTRY_HIDDEN)});
    ERECT rect{};
    EXPECT_FALSE(At(1, 2, 0).SystemExtentRect(rect, 1));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
}

TEST_F(FinPIEntryExtentTest, ANullCursorHasNoExtent) {
    ERECT rect{};
    EXPECT_FALSE(FinPIEntryPtr().SystemExtentRect(rect, 0));
    EXPECT_EQ(PendingFunction(), "FinPIEntryPtr::SystemExtentRect");
    EXPECT_EQ(PendingText(), "Entry is NULL.");
}

TEST_F(FinPIEntryExtentTest, AMeasureWithoutEdgeScaleHasNoExtent) {
    SetFrame(1, 2, 0, {Note(1024, {4})});
    Lay(1, 2, ERECT{100, -60, 124, -84}, ERECT{124, 12, 124, -72}, 10000, 0, 0);
    ERECT rect{};
    EXPECT_FALSE(At(1, 2, 0).SystemExtentRect(rect, 0));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29992);
}

}  // namespace
