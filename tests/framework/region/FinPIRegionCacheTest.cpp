/*
 * Checks that a region's CacheMeasures puts into a FinPIViriziCache the measure records of exactly
 * the region's measures, found again by tag and number through CachedMeasure. The first test makes
 * another document current before caching; it expects the records to come from the region's own
 * document, with the current document left as it was. The second spans past the six-measure
 * document and expects a false result while the measures that exist stay cached. The third passes
 * mask 0x001 and expects a smart shape's record to be cached along with the measure.
 */
#include <gtest/gtest.h>

#include "FXBinding.h"
#include "FinPIRegion.h"
#include "FinPISmartShape.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

class RegionCacheTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 6);
        // The first test reads beats == 3 back from cached measure 3 to tell that the record came
        // from this document.
        SetTime(3, 3);
    }

    // A nullptr from Find means no record for that measure went into the cache.
    static const FinPICachedViriziStruct* CachedMeasure(const FinPIViriziCache& cache, CMPER meas) {
        EDataID id{};
        id.other.cmper1 = meas;
        return cache.Find(EDTMeasureSpec2005_TAG, id, meas, 4);
    }

    utwobyte m_document = 0;
};

TEST_F(RegionCacheTest, CacheMeasuresCachesEveryMeasureOfTheRegionFromItsDocument) {
    const FinPIRegion region(Span(2, 0, 4, kEnd));
    FinPIViriziCache cache(0);
    const utwobyte other = NewDocument(1, 1);
    ASSERT_TRUE(FXBinding::SetCurrentViriziDocument(other));

    // With mask 0 only measure records are expected. Measures 1 and 5, on either side of the span,
    // must be absent.
    ASSERT_TRUE(region.CacheMeasures(0, cache));
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other);
    EXPECT_EQ(CachedMeasure(cache, 1), nullptr);
    for (CMPER meas = 2; meas <= 4; ++meas) {
        ASSERT_NE(CachedMeasure(cache, meas), nullptr) << meas;
    }
    EXPECT_EQ(CachedMeasure(cache, 5), nullptr);
    EXPECT_EQ(reinterpret_cast<const EDTMeasureSpec2005*>(CachedMeasure(cache, 3)->Data())->beats, 3);
}

TEST_F(RegionCacheTest, AMeasureThatFailsLeavesTheOthersCached) {
    const FinPIRegion region(Span(5, 0, 7, kEnd));
    FinPIViriziCache cache(0);
    // The document has six measures, so measure 7 cannot be cached and the call returns false, yet
    // measures 5 and 6 are still in the cache.
    EXPECT_FALSE(region.CacheMeasures(0, cache));
    EXPECT_NE(CachedMeasure(cache, 5), nullptr);
    EXPECT_NE(CachedMeasure(cache, 6), nullptr);
    EXPECT_EQ(CachedMeasure(cache, 7), nullptr);
}

// Measure 2 holds a smart shape (measure item 0x001) that reaches into measure 3: the measure's own
// record of the shape goes into the cache with the shape.
TEST_F(RegionCacheTest, MeasureSmartShapesAreCachedWithTheirShapes) {
    FinPISmartShape shape(FinPISmartShape::kNoShape);
    // The shape's number is read back with Cmper1 after Commit and used as the key of the look-up
    // below.
    shape.SetCmper1(FinPIViriziData::kNewCmper);
    shape.shapeType = 11;
    shape.SetLeftEndpoint(1, 2, 0, 0);
    shape.SetRightEndpoint(1, 3, 1024, 0);
    ASSERT_TRUE(shape.Commit());
    const FinPIRegion region(Span(2, 0, 2, kEnd));
    FinPIViriziCache cache(0);
    // The region holds only measure 2, where the shape's left end lies, yet the shape's record is
    // cached under the shape's own number.
    EXPECT_TRUE(region.CacheMeasures(0x001, cache));
    EXPECT_NE(CachedMeasure(cache, 2), nullptr);
    EDataID id{};
    id.other.cmper1 = shape.Cmper1();
    EXPECT_NE(cache.Find('O\010Sx', id, shape.Cmper1(), 2), nullptr);
}

}  // namespace
