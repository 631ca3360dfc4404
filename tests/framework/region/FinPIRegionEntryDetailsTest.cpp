/*
 * Checks that TGFCacheEntryDetails copies the details of a region's entries into a
 * FinPIViriziCache, here articulations attached to four entries of one measure. The region's frame
 * cache has to exist first. The kind mask picks which details are copied, and the cache must
 * belong to the region's document. CachedDefinitions reads the result back by looking up each
 * entry's articulation in turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIRegion.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

// Staff 1, measure 1: four quarter notes, each with an articulation of its own definition (1 to 4).
class FinPIRegionEntryDetailsTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 2);
        EXENTRY quarter{};
        quarter.duration = 1024;
        quarter.flags = FX_ENTRY_NOTE | FX_ENTRY_ARTICULATIONS;
        quarter.noteCount = 1;
        const std::vector<EXENTRY> entries(4, quarter);
        ASSERT_TRUE(FXSim_SetFrame(m_document, 1, 1, 0, entries.data(), 4));
        // Entry numbers come from the host once the frame is saved, so the frame is read back to
        // learn them before details can be attached.
        std::vector<EXENTRY> saved(4);
        ASSERT_EQ(FXSim_GetFrame(m_document, 1, 1, 0, saved.data(), 4), 4);
        for (std::size_t slot = 0; slot < saved.size(); ++slot) {
            const ufourbyte number = saved[slot].entryNumber;
            m_entries.push_back(number);
            EDTArticulation articulation{};
            // Definitions 1 to 4 tag the entries in slot order, so the cache's contents show which
            // entries they came from.
            articulation.definition = static_cast<twobyte>(slot + 1);
            EDataID id{};
            id.entryDetail.entryNumber = number;
            id.entryDetail.inci = -1;
            ASSERT_TRUE(FXBinding::CreateEData(EDTArticulation_TAG, &id, &articulation, sizeof articulation,
                                               EDTArticulation_VERSION));
        }
    }
    // The definitions of the entries whose articulation the cache holds, in entry order.
    std::vector<twobyte> CachedDefinitions(const FinPIViriziCache& cache) const {
        std::vector<twobyte> definitions;
        for (const ufourbyte entry : m_entries) {
            EDataID id{};
            id.entryDetail.entryNumber = entry;
            // Entries the cache lacks are skipped, so the vector lists only the cached ones, still
            // in entry order.
            if (const FinPICachedViriziStruct* cached = cache.Find(EDTArticulation_TAG, id, entry, 6)) {
                definitions.push_back(reinterpret_cast<const EDTArticulation*>(cached->Data())->definition);
            }
        }
        return definitions;
    }

    utwobyte m_document = 0;
    std::vector<ufourbyte> m_entries;
};

TEST_F(FinPIRegionEntryDetailsTest, OnlyTheEntriesInsideTheRegionAreCached) {
    // The quarters sit at 0, 1024, 2048 and 3072. A region from 1024 to 2048 takes the second and
    // third, so both bounds are inclusive and the result is {2, 3}.
    FinPIRegion region(EREGION{{0, 1, 1, 1024}, {0, 2, 1, 2048}});
    FinPIViriziCache cache(m_document);
    // Without TGFCacheCreate first, the call fails and puts nothing in the cache.
    EXPECT_FALSE(region.TGFCacheEntryDetails(kDetailArticulations, 0, cache)) << "no frame cache yet";
    EXPECT_TRUE(cache.IsEmpty());

    ASSERT_TRUE(region.TGFCacheCreate());
    EXPECT_TRUE(region.TGFCacheEntryDetails(kDetailArticulations, 0, cache));
    EXPECT_EQ(CachedDefinitions(cache), (std::vector<twobyte>{2, 3}));
}

TEST_F(FinPIRegionEntryDetailsTest, KindsOutsideTheMaskAreNotCached) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 2, 1, kEnd}});
    ASSERT_TRUE(region.TGFCacheCreate());
    FinPIViriziCache cache(m_document);
    // A mask without kDetailArticulations still succeeds, but these entries carry none of its
    // kinds.
    EXPECT_TRUE(region.TGFCacheEntryDetails(kDetailTuplets | kDetailLyrics, 0, cache));
    EXPECT_TRUE(cache.IsEmpty());
    EXPECT_TRUE(region.TGFCacheEntryDetails(kDetailArticulations, 0, cache));
    EXPECT_EQ(CachedDefinitions(cache), (std::vector<twobyte>{1, 2, 3, 4}));
}

TEST_F(FinPIRegionEntryDetailsTest, ACacheOfAnotherDocumentFailsAndTheCurrentDocumentStays) {
    FinPIRegion region(EREGION{{0, 1, 1, 0}, {0, 2, 1, kEnd}});
    ASSERT_TRUE(region.TGFCacheCreate());
    const utwobyte other = NewDocument(1, 1);
    // The cache belongs to a document other than the region's, so the call fails before caching
    // anything.
    FinPIViriziCache cache(other);
    EXPECT_FALSE(region.TGFCacheEntryDetails(kDetailArticulations, 0, cache));
    EXPECT_TRUE(cache.IsEmpty());
    EXPECT_EQ(FXBinding::GetCurrentViriziDocument(), other) << "the current document is given back";
}

}  // namespace
