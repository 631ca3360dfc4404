/*
 * Exercises the cache that holds copies of record structs keyed by tag, id, number and a count of
 * significant id bytes, together with each entry's version, target and stem directions. The
 * fixture makes a fresh document in SetUp. Its Cache and Read helpers fix the tag to kTag and the
 * id length to 4. Entries are stored through CacheViriziStruct and looked up through Find,
 * LoadCachedViriziStruct and GetCachedViriziSize, and an entry is found only when the lookup
 * passes the same document, tag, number and significant id bytes. The last two tests check
 * FinPICachedViriziStruct alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "CaseNames.h"
#include "FXBinding.h"
#include "FinPIViriziCache.h"
#include "RecordsTest.h"

namespace {

using case_names::PrintTo;

using Bytes = std::vector<std::uint8_t>;

// Two tags that differ, so a test can show that an entry under one tag never answers a lookup
// under the other.
constexpr ufourbyte kTag = 'TEST';
constexpr ufourbyte kOtherTag = 'TESU';

class ViriziCacheTest : public RecordsTest {
protected:
    // Runs the base set-up before making the document, then keeps its number. Tests pass that
    // number as the document argument, and a cache made for 0 reports it as its own.
    void SetUp() override {
        RecordsTest::SetUp();
        m_document = NewDocument();
    }

    // Caches bytes under {kTag, number} at the id {number, inci}, id length 4.
    tbool Cache(FinPIViriziCache& cache, CMPER number, twobyte inci, const Bytes& bytes, short keep = 1,
                ufourbyte version = 0x09000000) const {
        // An empty byte vector goes in as a null pointer with size 0, the form the "no new data
        // keeps the data" recache case depends on; keep defaults to 1.
        return cache.CacheViriziStruct(m_document, kTag, OtherId(number, inci), number, 4, version,
                                       bytes.empty() ? nullptr : bytes.data(),
                                       static_cast<long>(bytes.size()), keep);
    }
    // The cached bytes of {number, inci}, read into a buffer of size bytes filled with 0xEE.
    Bytes Read(const FinPIViriziCache& cache, CMPER number, twobyte inci, std::size_t size) const {
        // The 0xEE fill makes bytes the load does not write visible: reading 4 cached bytes into 6
        // gives {1, 2, 3, 4, 0xEE, 0xEE}.
        Bytes buffer(size, 0xEE);
        ufourbyte version = 0;
        if (!cache.LoadCachedViriziStruct(m_document, kTag, OtherId(number, inci), number, 4, version,
                                          buffer.data(), static_cast<long>(size), nullptr, nullptr)) {
            // A failed load returns an empty vector, which a test can tell from any nonempty read.
            return {};
        }
        return buffer;
    }

    // Number of the document made in SetUp; 0 before it runs.
    utwobyte m_document = 0;
};

// A cache made for 0 takes the current document's number, 7 is kept as given, and kLooseDocument
// makes a loose cache while 0 does not.
TEST_F(ViriziCacheTest, BelongsToTheCurrentDocumentWhenMadeForDocumentZero) {
    EXPECT_EQ(FinPIViriziCache(0).DocumentID(), m_document);
    EXPECT_EQ(FinPIViriziCache(7).DocumentID(), 7);
    EXPECT_TRUE(FinPIViriziCache(FinPIViriziCache::kLooseDocument).IsLoose());
    EXPECT_FALSE(FinPIViriziCache(0).IsLoose());
}

// Three entries share kTag. Two of them share number 3 and differ only in inci, so the id length
// decides how much of the id must match.
TEST_F(ViriziCacheTest, FindComparesTheIdOnlyInItsSignificantBytes) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 3, 0, {1}));
    ASSERT_TRUE(Cache(cache, 3, 1, {2}));
    ASSERT_TRUE(Cache(cache, 4, 0, {3}));

    const FinPICachedViriziStruct* second = cache.Find(kTag, OtherId(3, 1), 3, 4);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Data()[0], 2);
    // Two bytes name record 3 only: the first entry under the key answers.
    const FinPICachedViriziStruct* first = cache.Find(kTag, OtherId(3, 1), 3, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Data()[0], 1);
    // A length beyond the id counts as the whole id.
    EXPECT_EQ(cache.Find(kTag, OtherId(3, 1), 3, 99), second);
    // An inci never cached, another tag, or another number each find nothing, even when the rest
    // of the key matches.
    EXPECT_EQ(cache.Find(kTag, OtherId(3, 2), 3, 4), nullptr);
    EXPECT_EQ(cache.Find(kOtherTag, OtherId(3, 1), 3, 4), nullptr);
    EXPECT_EQ(cache.Find(kTag, OtherId(3, 1), 4, 4), nullptr);
}

// One recache scenario: bytes cached first at version 0x09000000, bytes cached second at
// 0x0A000000 with keepExisting, and the bytes and version expected afterwards.
struct RecacheCase {
    const char* label;
    Bytes first;
    Bytes second;
    short keepExisting;
    Bytes cached;
    ufourbyte version;
};

class RecacheTest : public ViriziCacheTest, public ::testing::WithParamInterface<RecacheCase> {};

// With keepExisting 1 the first bytes and version stay. With 0 the second call replaces the data
// whole, whether longer, shorter or the same size. An empty second set keeps the old bytes but
// still takes the new version.
TEST_P(RecacheTest, KeepsTheFirstCopyOrTakesTheNewRecordWhole) {
    const auto& c = GetParam();
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 5, 0, c.first, 1, 0x09000000));
    ASSERT_TRUE(Cache(cache, 5, 0, c.second, c.keepExisting, 0x0A000000));
    EXPECT_EQ(cache.GetCachedViriziSize(m_document, kTag, OtherId(5, 0), 5, 4), c.cached.size());
    EXPECT_EQ(Read(cache, 5, 0, c.cached.size()), c.cached);
    ufourbyte version = 0;
    // A null buffer of size 0 still succeeds and reports the version, so this call reads only the
    // version.
    ASSERT_TRUE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(5, 0), 5, 4, version, nullptr, 0,
                                             nullptr, nullptr));
    EXPECT_EQ(version, c.version);
}

INSTANTIATE_TEST_SUITE_P(
    Recache, RecacheTest,
    ::testing::Values(RecacheCase{"kept", {1, 2}, {7, 8, 9}, 1, {1, 2}, 0x09000000},
                      RecacheCase{"grown", {1, 2}, {7, 8, 9}, 0, {7, 8, 9}, 0x0A000000},
                      RecacheCase{"shrunk", {1, 2, 3}, {7}, 0, {7}, 0x0A000000},
                      RecacheCase{"same size", {1, 2}, {7, 8}, 0, {7, 8}, 0x0A000000},
                      RecacheCase{"no new data keeps the data", {1, 2}, {}, 0, {1, 2}, 0x0A000000}),
    CaseLabel);

// Load copies the smaller of the buffer size and the cached size: 2 of 4 bytes into a 2-byte
// buffer, and all 4 into a 6-byte buffer, whose last two bytes keep the 0xEE fill.
TEST_F(ViriziCacheTest, LoadCopiesAtMostTheSmallerSizeAndTellsTheVersion) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 2, 0, {1, 2, 3, 4}, 1, 0x0B000000));
    EXPECT_EQ(Read(cache, 2, 0, 2), (Bytes{1, 2}));
    EXPECT_EQ(Read(cache, 2, 0, 6), (Bytes{1, 2, 3, 4, 0xEE, 0xEE}));
    ufourbyte version = 0;
    EXPECT_TRUE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(2, 0), 2, 4, version, nullptr, 0,
                                             nullptr, nullptr));
    EXPECT_EQ(version, 0x0B000000u);
}

// A lookup in an empty cache fails. An entry stored for m_document stays hidden from any other
// document number.
TEST_F(ViriziCacheTest, AnotherDocumentOrAMissingRecordFindsNothing) {
    FinPIViriziCache cache(0);
    ufourbyte version = 0;
    EXPECT_FALSE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(2, 0), 2, 4, version, nullptr, 0,
                                              nullptr, nullptr));
    ASSERT_TRUE(Cache(cache, 2, 0, {1}));
    const auto other = static_cast<utwobyte>(m_document + 1);
    // Caching under another document's number is refused and stores nothing, as the Find below
    // confirms.
    EXPECT_FALSE(cache.CacheViriziStruct(other, kTag, OtherId(3, 0), 3, 4, 0, nullptr, 0, 0));
    EXPECT_EQ(cache.Find(kTag, OtherId(3, 0), 3, 4), nullptr);
    EXPECT_FALSE(cache.LoadCachedViriziStruct(other, kTag, OtherId(2, 0), 2, 4, version, nullptr, 0, nullptr,
                                              nullptr));
    // A size query that finds nothing answers 0.
    EXPECT_EQ(cache.GetCachedViriziSize(other, kTag, OtherId(2, 0), 2, 4), 0u);
    EXPECT_FALSE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(9, 0), 9, 4, version, nullptr, 0,
                                              nullptr, nullptr));
    EXPECT_EQ(cache.GetCachedViriziSize(m_document, kTag, OtherId(9, 0), 9, 4), 0u);
}

// A fresh entry has no target. The load sets hasTarget to 0 and leaves the passed id alone (cmper1
// stays 99). After CacheTargetID, the load sets hasTarget to 1 and fills the id.
TEST_F(ViriziCacheTest, ARecordedTargetIsToldWithTheRecord) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 2, 0, {1}));
    EDataID target = OtherId(99, 99);
    short hasTarget = 7;
    ufourbyte version = 0;
    ASSERT_TRUE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(2, 0), 2, 4, version, nullptr, 0,
                                             &target, &hasTarget));
    EXPECT_EQ(hasTarget, 0);
    EXPECT_EQ(target.other.cmper1, 99);

    // The first argument is the target document, 4 here, which the entry then reports through
    // TargetDocument; no error is parked.
    cache.CacheTargetID(4, OtherId(12, 1), kTag, OtherId(2, 0), 2, 4);
    ASSERT_TRUE(cache.LoadCachedViriziStruct(m_document, kTag, OtherId(2, 0), 2, 4, version, nullptr, 0,
                                             &target, &hasTarget));
    EXPECT_EQ(hasTarget, 1);
    EXPECT_EQ(target.other.cmper1, 12);
    EXPECT_EQ(target.other.inci, 1);
    EXPECT_EQ(cache.Find(kTag, OtherId(2, 0), 2, 4)->TargetDocument(), 4);
    EXPECT_EQ(Pending(), nullptr);
}

// A source id that is not cached (number 3) is passed over with no error. Target document 0 parks
// an error under CacheTargetID and leaves the entry without a target document.
TEST_F(ViriziCacheTest, ATargetWithoutDocumentIsRefusedAndAMissingSourceIgnored) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 2, 0, {1}));
    cache.CacheTargetID(4, OtherId(12, 0), kTag, OtherId(3, 0), 3, 4);
    EXPECT_EQ(Pending(), nullptr);
    cache.CacheTargetID(0, OtherId(12, 0), kTag, OtherId(2, 0), 2, 4);
    EXPECT_EQ(PendingFunction(), "FinPIViriziCache::CacheTargetID");
    EXPECT_EQ(PendingText(), "No target document id.");
    EXPECT_EQ(cache.Find(kTag, OtherId(2, 0), 2, 4)->TargetDocument(), 0);
}

// CacheFxtVersion rewrites the version of an existing entry and does not create an entry for an
// uncached id.
TEST_F(ViriziCacheTest, FxtVersionChangesOnlyARecordThatIsCached) {
    FinPIViriziCache cache(0);
    ASSERT_TRUE(Cache(cache, 2, 0, {1}, 1, 0x09000000));
    cache.CacheFxtVersion(kTag, OtherId(2, 0), 2, 4, 0x11000000);
    cache.CacheFxtVersion(kTag, OtherId(3, 0), 3, 4, 0x11000000);
    EXPECT_EQ(cache.Find(kTag, OtherId(2, 0), 2, 4)->Version(), 0x11000000u);
    EXPECT_EQ(cache.Find(kTag, OtherId(3, 0), 3, 4), nullptr);
}

// Stem directions are kept per number for the cache's own document. An uncached number, or a
// lookup for another document, gives STEMDIR_UNKNOWN.
TEST_F(ViriziCacheTest, StemDirectionsAreKnownOnlyForCachedEntriesOfTheDocument) {
    FinPIViriziCache cache(0);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_document, 5), FinPIUtil::STEMDIR_UNKNOWN);
    // CacheStemDirection takes no document argument; the directions belong to the cache's
    // document.
    cache.CacheStemDirection(5, FinPIUtil::STEMDIR_DOWN);
    cache.CacheStemDirection(6, FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_document, 5), FinPIUtil::STEMDIR_DOWN);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_document, 6), FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(cache.LoadCachedStemDirection(m_document, 7), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(cache.LoadCachedStemDirection(static_cast<utwobyte>(m_document + 1), 5),
              FinPIUtil::STEMDIR_UNKNOWN);
}

// Copy construction and assignment each give the new entry its own data buffer and carry the
// target over. After DeleteThis on the original, only the original's data becomes null and the
// copy still reads {4, 5, 6}.
TEST(CachedViriziStructTest, OwnsADeepCopyOfItsData) {
    const std::array<std::uint8_t, 3> bytes{4, 5, 6};
    FinPICachedViriziStruct entry(OtherId(1, 0), 0x09000000, bytes.data(), 3);
    entry.SetTarget(2, OtherId(8, 0));
    FinPICachedViriziStruct copy(entry);
    ASSERT_NE(copy.Data(), nullptr);
    EXPECT_NE(copy.Data(), entry.Data());
    EXPECT_EQ(Bytes(copy.Data(), copy.Data() + copy.Size()), (Bytes{4, 5, 6}));
    EXPECT_EQ(copy.TargetDocument(), 2);
    EXPECT_EQ(copy.TargetID().other.cmper1, 8);

    FinPICachedViriziStruct other(OtherId(2, 0), 0, nullptr, 0);
    other = entry;
    EXPECT_EQ(Bytes(other.Data(), other.Data() + other.Size()), (Bytes{4, 5, 6}));
    entry.DeleteThis();
    EXPECT_EQ(entry.Data(), nullptr);
    EXPECT_EQ(Bytes(copy.Data(), copy.Data() + copy.Size()), (Bytes{4, 5, 6}));
}

// Size 0 gives no data even with a source pointer, and AllocateBuffer then returns null. A null
// source with size 4 keeps the size and has no data, yet AllocateBuffer returns a buffer.
TEST(CachedViriziStructTest, HasNoDataWithoutDataOrSize) {
    const std::array<std::uint8_t, 1> bytes{1};
    EXPECT_EQ(FinPICachedViriziStruct(OtherId(1, 0), 0, bytes.data(), 0).Data(), nullptr);
    EXPECT_EQ(FinPICachedViriziStruct(OtherId(1, 0), 0, bytes.data(), 0).AllocateBuffer(), nullptr);
    const FinPICachedViriziStruct sized(OtherId(1, 0), 0, nullptr, 4);
    EXPECT_EQ(sized.Data(), nullptr);
    EXPECT_EQ(sized.Size(), 4u);
    EXPECT_NE(sized.AllocateBuffer(), nullptr);
}

}  // namespace
