/*
 * Tests how entry details go into a FinPIViriziCache and come back out. CacheEveryInci puts each
 * record of one detail kind that an entry carries into the cache, keyed by tag, entry detail ID
 * and entry number. Once a cursor is given a cache with SetCache, its details are read from that
 * cache. StemDirection asks the cache before working a direction out, and stores any direction it
 * works out there. A cache belonging to another document is refused when caching and is ignored
 * for stem directions.
 */
#include <gtest/gtest.h>

#include "ArticulationRecords.h"
#include "DetailsTest.h"
#include "FinPIEntryDetail.h"
#include "FinPISecondaryBeamBreak.h"
#include "FinPIViriziCache.h"
#include "StemDirections.h"

namespace {

class EntryDetailCacheTest : public DetailsTest {
protected:
    // The cached articulation of an entry at inci, or null.
    const FinPICachedViriziStruct* Cached(const FinPIViriziCache& cache, ufourbyte entry, twobyte inci,
                                          EXTAG tag = EDTArticulation_TAG) const {
        // The key is the entry detail ID built from the entry number and inci, compared over
        // kEntryDetailIDSize bytes, so each inci of an entry is its own cache record.
        return cache.Find(tag, EntryDetailID(entry, inci), entry, FinPIEntryPtr::kEntryDetailIDSize);
    }
    static twobyte DefinitionOf(const FinPICachedViriziStruct* cached) {
        // The cached bytes are read as an articulation, so this is only valid for records cached
        // under the articulation tag.
        return reinterpret_cast<const EDTArticulation*>(cached->Data())->definition;
    }
};

TEST_F(EntryDetailCacheTest, CacheEveryInciCachesEachRecordOfTheKindUnderTheEntry) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    Attach(0, EDTArticulation_TAG, ArticulationOf(4));
    Attach(1, EDTArticulation_TAG, ArticulationOf(5));
    FinPIViriziCache cache(0);
    Articulation detail(At(0), -1);
    // Only entry 0's detail is cached here, so entry 1's record must stay out even though that
    // entry carries one.
    ASSERT_TRUE(detail.CacheEveryInci(cache));

    const ufourbyte entry = Held(0).entryNumber;
    ASSERT_NE(Cached(cache, entry, 0), nullptr);
    ASSERT_NE(Cached(cache, entry, 1), nullptr);
    EXPECT_EQ(DefinitionOf(Cached(cache, entry, 0)), 3);
    EXPECT_EQ(DefinitionOf(Cached(cache, entry, 1)), 4);
    EXPECT_EQ(Cached(cache, entry, 0)->Version(), EDTArticulation_VERSION);
    // Entry 0 had two records, at incis 0 and 1, so nothing is found at inci 2.
    EXPECT_EQ(Cached(cache, entry, 2), nullptr);
    EXPECT_EQ(Cached(cache, Held(1).entryNumber, 0), nullptr);
}

TEST_F(EntryDetailCacheTest, AKindWithOneRecordCachesOnlyTheFirst) {
    SetFrame(1, 1, 0, {Note(512, FX_ENTRY_BEAM_BREAKS)});
    Load();
    Attach(0, EDTSecondaryBeamBreak_TAG, EDTSecondaryBeamBreak{});
    Attach(0, EDTSecondaryBeamBreak_TAG, EDTSecondaryBeamBreak{});
    FinPIViriziCache cache(0);
    FinPISecondaryBeamBreak detail(At(0), -1);
    // Two records are attached, but this kind keeps only one record per entry, so only inci 0
    // reaches the cache.
    ASSERT_TRUE(detail.CacheEveryInci(cache));
    EXPECT_NE(Cached(cache, Held(0).entryNumber, 0, EDTSecondaryBeamBreak_TAG), nullptr);
    EXPECT_EQ(Cached(cache, Held(0).entryNumber, 1, EDTSecondaryBeamBreak_TAG), nullptr);
}

TEST_F(EntryDetailCacheTest, AnEntryWithoutTheFlagCachesNothing) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    FinPIViriziCache cache(0);
    Articulation detail(At(0), -1);
    // The record is attached, but the entry lacks the articulation flag, so nothing is cached;
    // this still counts as success.
    EXPECT_TRUE(detail.CacheEveryInci(cache));
    EXPECT_TRUE(cache.IsEmpty());
}

TEST_F(EntryDetailCacheTest, CacheEveryInciRefusesACacheOfAnotherDocument) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    const FinPIEntryPtr entry = At(0);
    // The cursor was made in the first document, while the cache below is made after the switch,
    // so the two belong to different documents.
    NewDocument();
    FinPIViriziCache cache(0);
    Articulation detail(entry, -1);
    EXPECT_FALSE(detail.CacheEveryInci(cache));
    EXPECT_EQ(PendingFunction(), "FinPIEntryDetail::CacheEveryInci");
    // The refusal leaves this error waiting under the caching function's name, and puts nothing in
    // the cache.
    EXPECT_EQ(PendingText(), "Wrong Virizi Document for Virizi Cache.");
    EXPECT_TRUE(cache.IsEmpty());
}

TEST_F(EntryDetailCacheTest, TheStemDirectionWorkedOutGoesIntoTheCache) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenDown), Note(1024, kFrozenUp), Rest(1024), Note(1024, kFrozenUp)});
    Load();
    FinPIViriziCache cache(0);
    // Slots 0–2 have their stem direction worked out before caching, so the cache can learn it.
    // The rest at slot 2 has no stem, so it is stored as unknown.
    for (short slot = 0; slot < 3; ++slot) {
        Articulation detail(At(slot), -1);
        detail.StemDirection();
        ASSERT_TRUE(detail.CacheEveryInci(cache));
    }
    // Not asked: not worked out, so not cached.
    Articulation unasked(At(3), -1);
    ASSERT_TRUE(unasked.CacheEveryInci(cache));

    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(0).entryNumber), FinPIUtil::STEMDIR_DOWN);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(1).entryNumber), FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(2).entryNumber), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(3).entryNumber), FinPIUtil::STEMDIR_UNKNOWN);
}

TEST_F(EntryDetailCacheTest, ACursorWithACacheReadsTheEntrysRecordsFromIt) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    FinPIViriziCache cache(0);
    Articulation source(At(0), -1);
    ASSERT_TRUE(source.CacheEveryInci(cache));
    // Added in the document after caching: the cursor reads only what was cached.
    Attach(0, EDTArticulation_TAG, ArticulationOf(9));

    // After the switch the original document is no longer current, so the cursor's answers below
    // can only come from the cache.
    NewDocument();
    FinPIEntryPtr cached = At(0);
    cached.SetCache(&cache);
    Articulation detail(cached, -1);
    ASSERT_TRUE(detail.LoadInci(0));
    EXPECT_EQ(detail.definition, 3);
    EXPECT_FALSE(detail.LoadInci(1));
    // Asked with no buffer, LoadEntryDetail still succeeds for a record that the cache holds.
    EXPECT_TRUE(cached.LoadEntryDetail(EDTArticulation_TAG, 0, nullptr, 0, EDTArticulation_VERSION));
}

TEST_F(EntryDetailCacheTest, StemDirectionAsksTheCursorsCacheFirstAndKeepsWhatItWorksOut) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenDown), Note(1024, kFrozenUp)});
    Load();
    FinPIViriziCache cache(0);
    // The cache is seeded with UP for an entry frozen down, so any answer of UP must have come
    // from the cache.
    cache.CacheStemDirection(Held(0).entryNumber, FinPIUtil::STEMDIR_UP);
    FinPIEntryPtr first = At(0);
    FinPIEntryPtr second = At(1);
    // This cursor has no cache yet, so it works the direction out from the entry.
    EXPECT_EQ(first.StemDirection(0), FinPIUtil::STEMDIR_DOWN);

    first.SetCache(&cache);
    second.SetCache(&cache);
    EXPECT_EQ(first.StemDirection(0), FinPIUtil::STEMDIR_UP);
    // Entry 1 has not been asked yet, so the cache knows nothing of it.
    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(1).entryNumber), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(second.StemDirection(0), FinPIUtil::STEMDIR_UP);
    // Working out entry 1's direction through a cursor with a cache stores the result there.
    EXPECT_EQ(cache.LoadCachedStemDirection(m_doc, Held(1).entryNumber), FinPIUtil::STEMDIR_UP);
    // A copy of the cursor keeps the cache.
    const FinPIEntryPtr copy = first;
    EXPECT_EQ(copy.Cache(), &cache);
}

TEST_F(EntryDetailCacheTest, ACacheOfAnotherDocumentNeitherAnswersNorLearnsStemDirections) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenDown)});
    Load();
    const utwobyte here = m_doc;
    NewDocument();
    FinPIViriziCache other(0);
    other.CacheStemDirection(Held(0).entryNumber, FinPIUtil::STEMDIR_UP);
    // The first document is made current again, while the cache belongs to the second one.
    FXBinding::SetCurrentViriziDocument(here);
    FinPIEntryPtr entry = At(0);
    entry.SetCache(&other);
    // The cache of the other document is not consulted, so the entry's own frozen direction comes
    // back.
    EXPECT_EQ(entry.StemDirection(0), FinPIUtil::STEMDIR_DOWN);
    // Nor is anything learned into it: its seeded UP stays under its own document ID.
    EXPECT_EQ(other.LoadCachedStemDirection(other.DocumentID(), Held(0).entryNumber), FinPIUtil::STEMDIR_UP);
}

}  // namespace
