/*
 * Tests records carried between documents through a FinPIViriziCache. A frame holder or measure is
 * cached while one document is current; then another document is opened, and LoadFromCache or
 * LoadCheckCachePtr rebuilds the record from the cache. The restored record reports the document
 * it came from. The tests check the carried fields and per-layer frame numbers, the padded size of
 * the carried record, and that a key never cached is not found.
 */
#include <gtest/gtest.h>

#include "EntriesTest.h"
#include "FinPIGfhold.h"
#include "FinPIGfholdForCache.h"
#include "FinPIMeas.h"
#include "FinPIViriziCache.h"

namespace {

class GfholdCacheTest : public EntriesTest {
protected:
    // Caches the holder of staff 1 in measure 3 of the test document, loaded or not, and opens another
    // document.
    FinPIViriziCache CacheHolder(bool loaded) {
        // The third constructor argument loads the holder when 1 and leaves it unloaded when 0.
        // The clef, flag and percent are set after that, so they travel either way. Opening a
        // document afterwards makes the later loads run with a different current document, whose
        // id m_other keeps.
        FinPIViriziCache cache(0);
        FinPIGfhold holder(1, 3, loaded ? 1 : 0);
        holder.SetClef(4);
        holder.SetFlag(0x0100);
        holder.clefPercent = 80;
        EXPECT_TRUE(holder.CacheThis(cache, 1, 1));
        m_other = NewDocument();
        return cache;
    }

    utwobyte m_other = 0;
};

TEST_F(GfholdCacheTest, AHolderCachedInOneDocumentLoadsWithItsFramesInAnother) {
    SetFrame(1, 3, 0, {Note(1024)});
    SetFrame(1, 3, 2, {Note(1024)});
    // Read before caching, so its flags and frame numbers can be compared with the restored
    // holder.
    const FinPIGfhold original(1, 3, 1);
    FinPIViriziCache cache = CacheHolder(true);

    FinPIGfhold holder(1, 3, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(holder.LoadFromCache(cache, target, hasTarget));
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(holder.DocumentID(), m_doc);
    EXPECT_EQ(holder.Clef(), 4);
    // The restored flag is the loaded flag with the 0x0100 set by CacheHolder added to it.
    EXPECT_EQ(holder.Flag(), original.Flag() | 0x0100);
    EXPECT_EQ(holder.ClefPercent(), 80);
    for (short layer = 0; layer < FXBinding::GetMaxLayers(); ++layer) {
        EXPECT_EQ(holder.FrameID(layer), original.FrameID(layer)) << layer;
    }
    EXPECT_NE(holder.FrameID(0), 0);
    EXPECT_EQ(holder.FrameID(1), 0);
    EXPECT_NE(holder.FrameID(2), 0);
    EXPECT_TRUE(holder.IsMultiLayer());
    EXPECT_EQ(hasTarget, 0);

    // Measure 4 was never cached, so the load fails and leaves the holder unloaded.
    FinPIGfhold other(1, 4, 0);
    EXPECT_FALSE(other.LoadFromCache(cache, target, hasTarget));
    EXPECT_FALSE(other.IsLoaded());
}

TEST_F(GfholdCacheTest, AHolderCachedBeforeItWasLoadedCarriesNoFrames) {
    SetFrame(1, 3, 0, {Note(1024)});
    FinPIViriziCache cache = CacheHolder(false);
    FinPIGfhold holder(1, 3, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(holder.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(holder.Clef(), 4);
    EXPECT_FALSE(holder.HasFrame());
}

TEST_F(GfholdCacheTest, TheCarriedRecordHoldsWholeTwelveByteElements) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(FinPIGfhold(1, 3, 1).CacheThis(cache, 0, 1));
    FinPIGfholdForCache carried(1, 3);
    EDataID id{};
    carried.SetEDataID(id);
    EXPECT_EQ(id.detail.cmper1, 1);
    EXPECT_EQ(id.detail.cmper2, 3);
    // The id number packs cmper1 into the high 16 bits and cmper2 into the low: (1 << 16) | 3 =
    // 65539.
    EXPECT_EQ(carried.EDataIDNumber(), (1u << 16) | 3u);
    const ufourbyte needed =
        FinPIGfholdForCache::kWordsSize + 2u * static_cast<ufourbyte>(FXBinding::GetMaxLayers());
    const ufourbyte size =
        cache.GetCachedViriziSize(m_doc, EDTGfhold2004_TAG, id, carried.EDataIDNumber(), 6);
    // Together these mean the size is the need rounded up to whole 12-byte elements; a need of 14
    // bytes, for example, gives 24.
    EXPECT_EQ(size % 12, 0u);
    EXPECT_GE(size, needed);
    EXPECT_LT(size, needed + 12);
}

TEST_F(GfholdCacheTest, AMeasureReadsThroughTheCacheWhenGivenOne) {
    FinPIViriziCache cache(0);
    FinPIMeas cached(2);
    ASSERT_TRUE(cached.IsLoaded());
    cached.beats = 3;
    ASSERT_TRUE(cached.CacheThis(cache, 1, 1));
    m_other = NewDocument(1, 1);

    // Measure 2, read with the cache, comes from the cache and reports m_doc. Measure 3 was not
    // cached and fails. With nullptr the read goes to the current document instead.
    FinPIMeas measure;
    ASSERT_TRUE(measure.LoadCheckCachePtr(2, &cache));
    EXPECT_EQ(measure.MeasureNumber(), 2);
    EXPECT_EQ(measure.beats, 3);
    EXPECT_EQ(measure.DocumentID(), m_doc);
    EXPECT_FALSE(measure.LoadCheckCachePtr(3, &cache));
    // Without a cache the current document answers: it has one measure.
    EXPECT_FALSE(measure.LoadCheckCachePtr(2, nullptr));
    ASSERT_TRUE(measure.LoadCheckCachePtr(1, nullptr));
    EXPECT_EQ(measure.DocumentID(), m_other);
}

}  // namespace
