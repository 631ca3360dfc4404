/*
 * Checks how record wrappers such as TextBlock, FramedText and Placement put themselves into a
 * FinPIViriziCache and read themselves back. Records are written into the source document with the
 * TwoDocumentsTest Put helpers. They are cached with CacheThis, CacheEveryInci or
 * LoadAndCacheThis, and then read with LoadFromCache or LoadCheckCache, often after MakeCurrent
 * has switched to m_target. Caching is tied to the cache's document: a record from another
 * document, or a cache used while another document is current, is refused. A loose cache accepts
 * records of no document. Refusals return 0 and may park an error, which the tests read through
 * Pending, PendingText and PendingFunction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CacheRecords.h"
#include "CaseNames.h"

namespace {

using case_names::PrintTo;

class RecordCacheTest : public TwoDocumentsTest {
protected:
    // Stores a separate placement at {measure, inci} with the given staff, so each cached instance
    // can be told apart by its first word.
    static void PutPlacement(CMPER measure, twobyte inci, twobyte staff) {
        EDTSeparatePlacement placement{};
        placement.staff = staff;
        Put(EDTSeparatePlacement_TAG, OtherId(measure, inci), placement, EDTSeparatePlacement_VERSION);
    }
};

// CacheThis with dependents 0 and keep 1 files the loaded struct under its tag and id, with the
// struct's full size and version and no target document.
TEST_F(RecordCacheTest, CacheThisKeepsACopyOfTheLoadedRecordUnderItsId) {
    PutText(3, Text(7));
    TextBlock text(3, 0);
    ASSERT_TRUE(text.Load());
    FinPIViriziCache cache(0);
    ASSERT_TRUE(text.CacheThis(cache, 0, 1));

    EDataID id{};
    // SetEDataID writes the wrapper's id into id, giving the key the entry was filed under.
    text.SetEDataID(id);
    const FinPICachedViriziStruct* entry = cache.Find(EDTTextBlock2004_TAG, id, 3, 4);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Size(), sizeof(EDTTextBlock2004));
    EXPECT_EQ(entry->Version(), EDTTextBlock2004_VERSION);
    EXPECT_EQ(entry->TargetDocument(), 0);
    // The first word of the cached bytes is 7, the value given to Text.
    EXPECT_EQ(WordAt(*reinterpret_cast<const EDTTextBlock2004*>(entry->Data()), 0), 7);
}

// One CacheThis attempt. cacheIt receives the cache and m_target, loose selects a kLooseDocument
// cache, and result is the expected return.
struct RefusalCase {
    const char* label;
    std::function<tbool(FinPIViriziCache&, utwobyte)> cacheIt;  // with the other document
    bool loose;
    tbool result;
    const char* text;  // the parked error's text, empty for none
};

class CacheThisRefusalTest : public TwoDocumentsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CacheThisRefusalTest, RefusesWhatItCannotCache) {
    const auto& c = GetParam();
    PutText(3, Text(7));
    FinPIViriziCache cache(c.loose ? FinPIViriziCache::kLooseDocument : 0);
    EXPECT_EQ(c.cacheIt(cache, m_target), c.result);
    EXPECT_EQ(PendingText(), c.text);
    // The function name is checked only when an error was parked.
    if (*c.text) {
        EXPECT_EQ(PendingFunction(), "FinPIViriziData::CacheThis");
    }
    // A refused call leaves the cache empty, and a successful one adds an entry.
    EXPECT_EQ(cache.IsEmpty(), c.result == 0);
}

// An unloaded wrapper is refused without an error by a document cache but accepted by a loose one.
// A wrapper with no buffer parks an error.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CacheThisRefusalTest,
    ::testing::Values(
        RefusalCase{"no buffer",
                    [](FinPIViriziCache& cache, utwobyte) { return Bufferless().CacheThis(cache, 0, 1); },
                    false, 0, "No data buffer exists."},
        RefusalCase{"not loaded",
                    [](FinPIViriziCache& cache, utwobyte) { return TextBlock(3, 0).CacheThis(cache, 0, 1); },
                    false, 0, ""},
        RefusalCase{"not loaded into a loose cache",
                    [](FinPIViriziCache& cache, utwobyte) { return TextBlock(3, 0).CacheThis(cache, 0, 1); },
                    true, 1, ""},
        RefusalCase{"cache of another document",
                    [](FinPIViriziCache& cache, utwobyte other) {
                        TextBlock text(3, 0);
                        text.Load();
                        // Switching documents after the load makes the current document differ
                        // from the cache's, which CacheThis refuses.
                        FXBinding::SetCurrentViriziDocument(other);
                        return text.CacheThis(cache, 0, 1);
                    },
                    false, 0, "Wrong Virizi Document for Virizi Cache."},
        RefusalCase{"record of another document",
                    [](FinPIViriziCache& cache, utwobyte other) {
                        const utwobyte here = cache.DocumentID();
                        // The wrapper is marked loaded while the other document is current. The
                        // cache's document is then restored before CacheThis, so only the record's
                        // document differs.
                        FXBinding::SetCurrentViriziDocument(other);
                        TextBlock text(1, 0);
                        text.SetLoaded(1);
                        FXBinding::SetCurrentViriziDocument(here);
                        return text.CacheThis(cache, 0, 1);
                    },
                    false, 0, "Wrong Virizi Document for Virizi Cache."}),
    CaseLabel);

// With keep 1, a second CacheThis of changed data leaves the first copy (text number 7). With keep
// 0, the changed copy (8) replaces it.
TEST_F(RecordCacheTest, KeepExistingDecidesWhetherARecordCachedAgainReplacesTheFirstCopy) {
    PutText(3, Text(7));
    TextBlock text(3, 0);
    ASSERT_TRUE(text.Load());
    FinPIViriziCache cache(0);
    ASSERT_TRUE(text.CacheThis(cache, 0, 1));
    text.textNumber = 8;
    ASSERT_TRUE(text.CacheThis(cache, 0, 1));

    TextBlock kept(3, 0);
    // With m_target current, LoadCheckCache takes the cached copy, because the cache belongs to
    // m_source.
    MakeCurrent(m_target);
    ASSERT_TRUE(kept.LoadCheckCache(cache));
    EXPECT_EQ(kept.textNumber, 7);

    // The source must be current again for CacheThis to accept the wrapper's record.
    MakeCurrent(m_source);
    ASSERT_TRUE(text.CacheThis(cache, 0, 0));
    MakeCurrent(m_target);
    TextBlock replaced(3, 0);
    ASSERT_TRUE(replaced.LoadCheckCache(cache));
    EXPECT_EQ(replaced.textNumber, 8);
}

// Text 3 refers to shape 4. Only a CacheThis with dependents 1 also caches that shape.
TEST_F(RecordCacheTest, WithDependentsTheReferredRecordsAreCachedToo) {
    PutShape(4, Shape(10, 20));
    PutText(3, Text(7, 4));
    FramedText text(3, 0);
    ASSERT_TRUE(text.Load());
    FinPIViriziCache cache(0);
    ASSERT_TRUE(text.CacheThis(cache, 0, 1));
    EXPECT_EQ(cache.Find(EDTRawShape_TAG, OtherId(4, 0), 4, 4), nullptr);
    ASSERT_TRUE(text.CacheThis(cache, 1, 1));
    EXPECT_NE(cache.Find(EDTRawShape_TAG, OtherId(4, 0), 4, 4), nullptr);
}

// Placements 5/0 to 5/2 carry staff 1 to 3, and 6/0 carries 9. Caching every inci of 5 must take
// the three instances, store no fourth instance, leave number 6 out and leave the wrapper
// unloaded.
TEST_F(RecordCacheTest, CacheEveryInciCachesEachInstanceOfTheNumber) {
    for (twobyte inci = 0; inci < 3; ++inci) {
        PutPlacement(5, inci, static_cast<twobyte>(inci + 1));
    }
    PutPlacement(6, 0, 9);
    FinPIViriziCache cache(0);
    Placement placement(5, 0);
    ASSERT_TRUE(placement.CacheEveryInci(cache));
    EXPECT_FALSE(placement.IsLoaded());
    for (twobyte inci = 0; inci < 3; ++inci) {
        const FinPICachedViriziStruct* entry = cache.Find(EDTSeparatePlacement_TAG, OtherId(5, inci), 5, 4);
        ASSERT_NE(entry, nullptr) << inci;
        EXPECT_EQ(WordAt(*reinterpret_cast<const EDTSeparatePlacement*>(entry->Data()), 0), inci + 1);
    }
    EXPECT_EQ(cache.Find(EDTSeparatePlacement_TAG, OtherId(5, 3), 5, 4), nullptr);
    EXPECT_EQ(cache.Find(EDTSeparatePlacement_TAG, OtherId(6, 0), 6, 4), nullptr);
}

// With m_target current, a cache made while m_source was current belongs to another document, so
// CacheEveryInci parks the wrong-document error.
TEST_F(RecordCacheTest, CacheEveryInciRefusesACacheOfAnotherDocument) {
    FinPIViriziCache cache(0);
    MakeCurrent(m_target);
    Placement placement(5, 0);
    EXPECT_FALSE(placement.CacheEveryInci(cache));
    EXPECT_EQ(PendingFunction(), "FinPIViriziData::CacheEveryInci");
    EXPECT_EQ(PendingText(), "Wrong Virizi Document for Virizi Cache.");
}

// number is the text to load, required says whether a missing record counts as failure, result is
// the expected return, and cached says whether the cache ends up nonempty.
struct LoadAndCacheCase {
    const char* label;
    CMPER number;
    short required;
    tbool result;
    bool cached;
};

class LoadAndCacheTest : public TwoDocumentsTest, public ::testing::WithParamInterface<LoadAndCacheCase> {};

// Only text 3 exists. A missing text fails only when required. Numbers 0 and 0xFFFF cache nothing
// yet return 1. None of the cases parks an error.
TEST_P(LoadAndCacheTest, CachesWhatLoadsAndToleratesWhatIsNotRequired) {
    const auto& c = GetParam();
    PutText(3, Text(7));
    FinPIViriziCache cache(0);
    TextBlock text(c.number, 0);
    EXPECT_EQ(text.LoadAndCacheThis(cache, 0, 1, c.required), c.result);
    EXPECT_EQ(!cache.IsEmpty(), c.cached);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(LoadAndCache, LoadAndCacheTest,
                         ::testing::Values(LoadAndCacheCase{"present", 3, 1, 1, true},
                                           LoadAndCacheCase{"missing", 4, 0, 1, false},
                                           LoadAndCacheCase{"missing and required", 4, 1, 0, false},
                                           LoadAndCacheCase{"number 0", 0, 1, 1, false},
                                           LoadAndCacheCase{"new number", 0xFFFF, 1, 1, false}),
                         CaseLabel);

// The load fills the wrapper from the cached bytes while m_target is current. The wrapper takes
// the cache's document (m_source) and, as its layout version, the version set by CacheFxtVersion.
TEST_F(RecordCacheTest, LoadFromCacheReadsTheCachedCopyAsTheCachesDocument) {
    PutText(3, Text(7));
    TextBlock source(3, 0);
    ASSERT_TRUE(source.Load());
    FinPIViriziCache cache(0);
    ASSERT_TRUE(source.CacheThis(cache, 0, 1));
    cache.CacheFxtVersion(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4, 0x0A000000);

    MakeCurrent(m_target);
    TextBlock text(3, 0);
    EDataID target = OtherId(42, 0);
    short hasTarget = 5;
    ASSERT_TRUE(text.LoadFromCache(cache, target, hasTarget));
    EXPECT_TRUE(text.IsLoaded());
    EXPECT_EQ(text.textNumber, 7);
    EXPECT_EQ(text.DocumentID(), m_source);
    EXPECT_EQ(text.LayoutVersion(), 0x0A000000u);
    EXPECT_EQ(hasTarget, 0);

    // A loaded wrapper is not read again.
    text.textNumber = 9;
    EXPECT_TRUE(text.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(text.textNumber, 9);

    // An uncached id fails, leaving the wrapper unloaded and on the current document.
    TextBlock missing(4, 0);
    EXPECT_FALSE(missing.LoadFromCache(cache, target, hasTarget));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.DocumentID(), m_target);
}

// A struct cached shorter than the wrapper's (only its text number) leaves the rest of the wrapper zero,
// whatever the wrapper held before.
TEST_F(RecordCacheTest, AShorterCachedStructKeepsNothingOfWhatTheWrapperHeld) {
    FinPIViriziCache cache(0);
    const EDTTextBlock2004 shorter = Text(7);
    // Only the size of textNumber is cached, so the load gets fewer bytes than the wrapper's
    // struct holds.
    ASSERT_TRUE(cache.CacheViriziStruct(m_source, EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4,
                                        EDTTextBlock2004_VERSION, &shorter, sizeof shorter.textNumber, 1));
    MakeCurrent(m_target);
    TextBlock text(3, 0);
    text.shape = 5;
    text.textKind = 2;
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(text.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(text.textNumber, 7);
    EXPECT_EQ(text.shape, 0);
    EXPECT_EQ(text.textKind, 0);
}

// PutTargetIDInCache records id 11 against the source's entry, with the current document
// (m_target) as target document. LoadFromCache then sets hasTarget to 1 and gives back that id.
TEST_F(RecordCacheTest, LoadFromCacheTellsTheTargetThatIsRecorded) {
    PutText(3, Text(7));
    TextBlock source(3, 0);
    ASSERT_TRUE(source.Load());
    FinPIViriziCache cache(0);
    ASSERT_TRUE(source.CacheThis(cache, 0, 1));
    MakeCurrent(m_target);
    source.PutTargetIDInCache(OtherId(11, 0), cache);

    TextBlock text(3, 0);
    EDataID target{};
    short hasTarget = 0;
    ASSERT_TRUE(text.LoadFromCache(cache, target, hasTarget));
    EXPECT_EQ(hasTarget, 1);
    EXPECT_EQ(target.other.cmper1, 11);
    EXPECT_EQ(cache.Find(EDTTextBlock2004_TAG, OtherId(3, 0), 3, 4)->TargetDocument(), m_target);
}

// A loose cache takes an unloaded wrapper whichever document is current. A wrapper read from it
// reports kLooseDocument as its document.
TEST_F(RecordCacheTest, ALooseCacheHoldsRecordsOfNoDocument) {
    FinPIViriziCache loose(FinPIViriziCache::kLooseDocument);
    TextBlock unpacked(6, 0);
    unpacked.textNumber = 12;
    ASSERT_TRUE(unpacked.CacheThis(loose, 0, 1));

    MakeCurrent(m_target);
    ASSERT_TRUE(unpacked.CacheThis(loose, 0, 1));
    TextBlock text(6, 0);
    ASSERT_TRUE(text.LoadCheckCache(loose));
    EXPECT_EQ(text.textNumber, 12);
    EXPECT_EQ(text.DocumentID(), FinPIViriziCache::kLooseDocument);
}

// With the cache's document current, LoadCheckCache reads the record from the document, so an
// uncached text still loads. With another document current only cached entries count, and text 3
// was never cached.
TEST_F(RecordCacheTest, LoadCheckCacheReadsTheDocumentWhenTheCacheIsOfTheCurrentOne) {
    PutText(3, Text(7));
    FinPIViriziCache cache(0);
    TextBlock text(3, 0);
    ASSERT_TRUE(text.LoadCheckCache(cache));
    EXPECT_EQ(text.textNumber, 7);
    EXPECT_EQ(text.DocumentID(), m_source);

    MakeCurrent(m_target);
    TextBlock notCached(3, 0);
    EXPECT_FALSE(notCached.LoadCheckCache(cache));
}

}  // namespace
