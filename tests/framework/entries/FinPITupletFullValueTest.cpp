/*
 * Checks RightOffsetForFullValue, which gives how far a tuplet's bracket reaches to the right. The
 * reach runs from the end entry's right edge to the next entry's left edge or, when the tuplet
 * ends the measure, to the measure's right edge. The fixture writes fixed measure metrics, and
 * Place overwrites one entry's horizontal box and stem-side adjustment, so each expected value
 * follows from numbers inside the test. The first argument asks for the unscaled result, here half
 * the distance because of the 50 % scale, and the second lets grace notes be passed over. Where
 * the reach cannot be worked out the result is 0, and a pending error names the method.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FinPITuplet.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

constexpr const char* kFunction = "FinPITuplet::OffsetRightToFullValue";

// The measure's metrics set outright: left edge 100, width 480, 6 added to the right edge, stretched to
// 200 % and scaled to 50 %. Entry metrics are the layout's with the horizontal values a test gives.
class FinPITupletFullValueTest : public TupletsTest {
protected:
    void SetUp() override {
        TupletsTest::SetUp();
        m_measure.left = 100;
        m_measure.width = 480;
        m_measure.rightEdgeAdd = 6;
        m_measure.edgeScale = 10000;
        m_measure.stretch = 20000;
        m_measure.unscaledScale = 5000;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &m_measure));
    }
    // Starts from the layout's own metrics for the entry, so only the three given values change;
    // an ASSERT failing inside this void helper ends only the helper, not the test.
    void Place(short slot, Evpu32 left, Evpu32 right, twobyte stemSideAdjust = 0) const {
        EEntryMetrics em{};
        const ufourbyte entryNumber = Held(slot).entryNumber;
        ASSERT_TRUE(FX_GetEntryMetrics(1, 1, entryNumber, &em, nullptr, 0, 0x11000000));
        em.entryRect.left = left;
        em.entryRect.right = right;
        em.stemSideAdjust = stemSideAdjust;
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, entryNumber, &em));
    }

    EMeasureMetrics m_measure{};
};

struct NextEntryCase {
    const char* label;
    Evpu32 nextLeft;
    twobyte endAdjust;
    twobyte nextAdjust;
    short unscaled;
    short offset;
};

class FinPITupletNextEntryTest : public FinPITupletFullValueTest,
                                 public ::testing::WithParamInterface<NextEntryCase> {};

TEST_P(FinPITupletNextEntryTest, TheBracketReachesTheNextEntry) {
    // The last eighth has its stem up, the quarter after it its stem down.
    Music("3:2{e0 e2 e4} q10 h0");
    const auto& c = GetParam();
    // The end entry's right edge is 300 in every case, and the next entry starts at nextLeft.
    Place(2, 276, 300, c.endAdjust);
    Place(3, c.nextLeft, c.nextLeft + 24, c.nextAdjust);
    EXPECT_EQ(Tuplet().RightOffsetForFullValue(c.unscaled, 0), c.offset);
    EXPECT_EQ(Pending(), nullptr);
}

// A gap of 40 gives 20 unscaled and 40 scaled; adjustments of 4 and 6 widen it to 50, giving 25; a
// gap of 41 gives 20.5, cut to 20; a next entry starting at 280, left of 300, gives 0 rather than
// -20.
INSTANTIATE_TEST_SUITE_P(Distances, FinPITupletNextEntryTest,
                         ::testing::Values(NextEntryCase{"Unscaled", 340, 0, 0, 1, 20},
                                           NextEntryCase{"Scaled", 340, 0, 0, 0, 40},
                                           NextEntryCase{"StemSideAdjustments", 340, 4, 6, 1, 25},
                                           NextEntryCase{"HalfIsCutOff", 341, 0, 0, 1, 20},
                                           NextEntryCase{"NeverNegative", 280, 0, 0, 1, 0}),
                         CaseLabel);

TEST_F(FinPITupletFullValueTest, GraceNotesAfterTheTupletCanBePassedOver) {
    Music("3:2{e0 e2 e4} ge5 q10 h0");
    Place(2, 276, 300);
    Place(3, 320, 344);
    Place(4, 340, 364);
    const FinPITuplet tuplet = Tuplet();
    // Without passing over, the grace note at 320 is the next entry: (320 - 300) / 2 = 10; passing
    // over reaches the quarter at 340, giving 20.
    EXPECT_EQ(tuplet.RightOffsetForFullValue(1, 0), 10);
    EXPECT_EQ(tuplet.RightOffsetForFullValue(1, 1), 20);
}

TEST_F(FinPITupletFullValueTest, ATupletEndingTheMeasureReachesItsRightEdge) {
    Music("h0 q0 3:2{e0 e2 e4}");
    Place(4, 476, 500);
    // (100 + 480 + 6 - 500) / 2.
    EXPECT_EQ(Tuplet(2).RightOffsetForFullValue(1, 0), 43);
    // The changed metrics are written again and FinPIMetricsCache::InitCache runs before the next
    // query, which then uses the 120 % edge scale; 101.6 comes back as 102, rounded where the 20.5
    // above was cut.
    m_measure.edgeScale = 12000;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &m_measure));
    FinPIMetricsCache::InitCache();
    // (586 x 1.2 - 500) / 2 = 101.6.
    EXPECT_EQ(Tuplet(2).RightOffsetForFullValue(1, 0), 102);
}

TEST_F(FinPITupletFullValueTest, ATupletEndingBeforeTheEndOfAShortFrameGetsNothing) {
    Music("3:2{e0 e2 e4}");
    Place(2, 276, 300);
    // The lone tuplet ends at 300, short of the measure's right edge at 586, yet still gets 0, and
    // no error is raised.
    EXPECT_EQ(Tuplet().RightOffsetForFullValue(1, 0), 0);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPITupletFullValueTest, WithoutAKnownEndEntryThereIsNoReach) {
    Music("3:2{e0 e2 e4} q10 h0");
    // On this older host the field is read as the end slot, and slot 20 lies past the five entries
    // of the music, so no end entry is found.
    EditTuplet(0, [](EDTTuplet2005& record) { record.endSlotOrFlags = 20; });
    FinPI::FinaleVersion = 0x09000000;
    EXPECT_EQ(Tuplet().RightOffsetForFullValue(1, 0), 0);
    EXPECT_EQ(PendingFunction(), kFunction);
    EXPECT_EQ(PendingText(), "End entry has not been calculated.");
    ClearPending();
}

TEST_F(FinPITupletFullValueTest, WithoutMetricsForTheEndEntryThereIsNoReach) {
    // Measure metrics without a stretch count as missing.
    m_measure.stretch = 0;
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 1, &m_measure));
    Music("3:2{e0 e2 e4} q10 h0");
    EXPECT_EQ(Tuplet().RightOffsetForFullValue(1, 0), 0);
    ASSERT_NE(Pending(), nullptr);
    // The result is 0 and the missing-metrics error reaches the caller under this method's name.
    EXPECT_EQ(Pending()->Code(), 29992);
    EXPECT_EQ(PendingFunction(), kFunction);
    ClearPending();
}

TEST_F(FinPITupletFullValueTest, AHiddenNextEntryKeepsTheErrorOfItsMetrics) {
    // The frame is built by hand so that the quarter after the triplet can carry the hidden flag;
    // Attach then gives the first entry a 3:2 record of eighths of 512.
    SetFrame(1, 1, 0,
             {Note(512, {0}, FX_ENTRY_TUPLET_START), Note(512, {2}), Note(512, {4}),
              Note(1024, {10}, FX_ENTRY_HIDDEN), Note(2048, {0})});
    Load();
    EDTTuplet2005 triplet{};
    triplet.count = 3;
    triplet.duration = 512;
    triplet.refCount = 2;
    triplet.refDuration = 512;
    Attach(0, EDTTuplet2005_TAG, triplet, EDTTuplet2005_VERSION);
    // The hidden next entry gives no usable metrics, so the result is 0 and the error from those
    // metrics stays pending.
    EXPECT_EQ(Tuplet().RightOffsetForFullValue(1, 0), 0);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
    ClearPending();
}

}  // namespace
