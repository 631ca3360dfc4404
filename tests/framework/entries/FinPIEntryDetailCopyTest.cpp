/*
 * Tests copying articulation records into another document along with the definitions they refer
 * to by number. DefinedArticulation routes its definition through ReferredRecord, caching it with
 * the articulation and copying it on the way into the target. SetUp stores definitions 3 and 4 and
 * attaches articulations in the source document. CacheAndOpenTarget then caches both source
 * entries and switches to the target, and CopyOnto copies from a cursor that reads the source
 * through the cache. The tests count the target's definitions to see when copies are added, reused
 * or skipped.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ArticulationRecords.h"
#include "DetailsTest.h"
#include "FinPIEntryDetail.h"
#include "FinPIOtherTemplate.h"
#include "FinPIViriziCache.h"
#include "ReferredRecord.h"

namespace {

using Definition = FinPIOtherTemplate<EDTArticulationDefinition2012, EDTArticulationDefinition2012_TAG,
                                      EDTArticulationDefinition2012_VERSION>;

// An articulation that takes its definition along into another document.
class DefinedArticulation final : public ArticulationTemplate {
public:
    using ArticulationTemplate::ArticulationTemplate;
    // The definition record that this articulation's number names is cached next to it, so the
    // copy can find it once the source document is no longer current.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override {
        return ReferredRecord<Definition>::Cache(definition, cache);
    }
    tbool CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                               tbool copyAsNew) override {
        // The source must itself be a DefinedArticulation. Copy takes the source's definition
        // number and writes into this record's `definition` the number that the target document
        // uses.
        return ReferredRecord<Definition>::Copy(static_cast<const DefinedArticulation&>(source).definition,
                                                cache, copyAsNew, definition);
    }
};

// Two entries of staff 1, measure 1 in the source document, each with articulations; a target document
// with two entries of its own.
class EntryDetailCopyTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        // The cache is made while the source document is current, before anything is cached into
        // it.
        m_cache.emplace(0);
        // The distinct main characters let a copied definition be recognised in the target
        // whatever number it gets there.
        PutDefinition(3, 0x1111);
        PutDefinition(4, 0x2222);
        SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024, kArticulationFlag)});
        Load();
        Attach(0, EDTArticulation_TAG, ArticulationOf(3));
        Attach(0, EDTArticulation_TAG, ArticulationOf(4));
        Attach(1, EDTArticulation_TAG, ArticulationOf(3));
    }

    static void PutDefinition(CMPER number, ufourbyte character) {
        EDTArticulationDefinition2012 definition{};
        definition.mainCharacter = character;
        // Only cmper1 is set, so the definition is stored under its number alone.
        EDataID id{};
        id.other.cmper1 = number;
        ASSERT_TRUE(FXBinding::SaveEData(EDTArticulationDefinition2012_TAG, &id, &definition,
                                         sizeof definition, EDTArticulationDefinition2012_VERSION));
    }
    static EDTArticulation ArticulationOf(twobyte definition) {
        EDTArticulation record{};
        record.definition = definition;
        return record;
    }
    // The main character of a definition of the current document, 0 when it does not load.
    static ufourbyte CharacterOf(twobyte number) {
        Definition definition(static_cast<CMPER>(number), 0);
        // 0 stands for "not found" only because both stored characters are nonzero.
        return definition.Load() ? definition.mainCharacter : 0;
    }
    static std::size_t DefinitionCount() {
        std::size_t count = 0;
        Definition definition(0, 0);
        // Walking from number 0 with LoadNext visits every definition of the current document.
        while (definition.LoadNext()) {
            ++count;
        }
        return count;
    }

    // Caches the articulations of both source entries, then opens the target document and holds its frame.
    void CacheAndOpenTarget() {
        // Caching must happen while the source is still current, because OpenTarget switches
        // documents.
        for (short slot = 0; slot < 2; ++slot) {
            DefinedArticulation detail(At(slot), -1);
            ASSERT_TRUE(detail.CacheEveryInci(*m_cache));
        }
        m_targetFrame = OpenTarget({Note(1024), Note(1024)});
        // The baseline count is taken in the target, after it opens and before any copy.
        m_definitionsBefore = DefinitionCount();
    }
    // Copies the articulations of a source entry onto a target entry.
    tbool CopyOnto(short sourceSlot, short targetSlot, tbool* changed) {
        FinPIEntryPtr source = At(sourceSlot);
        // The source cursor reads through the cache, since the source document is no longer
        // current.
        source.SetCache(&*m_cache);
        FinPIEntryPtr target(targetSlot, m_targetFrame.Borrowed());
        DefinedArticulation from(source, -1);
        DefinedArticulation to(target, -1);
        return to.CopyDetail(from, target, 1, 0, 0, changed);
    }
    std::vector<EDTArticulation> TargetRecords(short slot) const {
        std::vector<EDTArticulation> records;
        const FinPIEntryPtr target(slot, m_targetFrame.Borrowed());
        // LoadNext walks the target entry's records in inci order, so index 0 is inci 0.
        for (Articulation detail(target, -1); detail.LoadNext();) {
            records.push_back(detail);
        }
        return records;
    }

    // The cache is held in an optional so that SetUp can construct it only after the base fixture
    // is set up.
    std::optional<FinPIViriziCache> m_cache;  // of the source document
    std::size_t m_definitionsBefore = 0;
    FinPITGFPtr m_targetFrame;
};

TEST_F(EntryDetailCopyTest, AddedRecordsTakeCopiesOfWhatTheyReferToIntoTheTargetDocument) {
    CacheAndOpenTarget();
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, &changed));
    EXPECT_TRUE(changed);

    const auto records = TargetRecords(0);
    ASSERT_EQ(records.size(), 2u);
    // The target's numbers may differ from 3 and 4; the records are matched through the characters
    // of the definitions they now name.
    EXPECT_EQ(CharacterOf(records[0].definition), 0x1111u);
    EXPECT_EQ(CharacterOf(records[1].definition), 0x2222u);
    EXPECT_EQ(DefinitionCount(), m_definitionsBefore + 2);
    // Adding the records also sets the articulation flag on the target entry.
    EXPECT_TRUE(m_targetFrame.TGF()->entries[0].flags & kArticulationFlag);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(EntryDetailCopyTest, ADefinitionUsedTwiceIsCopiedOnce) {
    CacheAndOpenTarget();
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, &changed));
    // Entry 1's only record names definition 3, which the first copy already brought over, so the
    // target's count rises by two and not by three.
    ASSERT_TRUE(CopyOnto(1, 1, &changed));
    const auto first = TargetRecords(0);
    const auto second = TargetRecords(1);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].definition, first[0].definition);
    EXPECT_EQ(DefinitionCount(), m_definitionsBefore + 2);
}

TEST_F(EntryDetailCopyTest, ARecordFoundOnTheTargetTakesNoCopies) {
    CacheAndOpenTarget();
    // The target entry has a record equal to the source's, byte for byte.
    EDataID id = EntryDetailID(m_targetFrame.TGF()->entries[0].entryNumber, -1);
    const EDTArticulation same = ArticulationOf(3);
    // The target entry gets a record byte-equal to source entry 1's record, and the flag is set by
    // hand so that the record can be found.
    ASSERT_TRUE(
        FXBinding::CreateEData(EDTArticulation_TAG, &id, &same, sizeof same, EDTArticulation_VERSION));
    m_targetFrame.TGF()->entries[0].flags |= kArticulationFlag;
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(1, 0, &changed));
    // The equal record counts as already present, so nothing changes and no definition is copied.
    EXPECT_FALSE(changed);
    const auto records = TargetRecords(0);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].definition, 3);
    EXPECT_EQ(DefinitionCount(), m_definitionsBefore);
}

TEST_F(EntryDetailCopyTest, ADefinitionThatWasNotCachedFailsTheCopy) {
    // Attached before caching, so entry 1 carries records naming 3 and then 9.
    Attach(1, EDTArticulation_TAG, ArticulationOf(9));
    CacheAndOpenTarget();
    // Definition 9 does not exist, so nothing of it was cached.
    tbool changed = 0;
    EXPECT_FALSE(CopyOnto(1, 0, &changed));
    EXPECT_EQ(PendingText(), "Source data not cached.");
    // After the failure, exactly one record stands on target entry 0.
    ASSERT_EQ(TargetRecords(0).size(), 1u);
}

TEST_F(EntryDetailCopyTest, WithinOneDocumentNothingReferredToIsCopied) {
    // No target is opened, so source and destination frames are both in the current document;
    // measure 2 holds a single plain quarter.
    SetFrame(1, 2, 0, {Note(1024)});
    FinPIViriziCache sameDocument(0);
    DefinedArticulation cached(At(0), -1);
    ASSERT_TRUE(cached.CacheEveryInci(sameDocument));
    FinPIEntryPtr source = At(0);
    source.SetCache(&sameDocument);
    const FinPITGFPtr frame(1, 2, 0, 0);
    FinPIEntryPtr target(0, frame.Borrowed());
    DefinedArticulation from(source, -1);
    DefinedArticulation to(target, -1);
    const std::size_t before = DefinitionCount();
    tbool changed = 0;
    ASSERT_TRUE(to.CopyDetail(from, target, 1, 0, 0, &changed));
    // Within one document the definition already exists, so none is added and the copied record
    // keeps number 3.
    EXPECT_EQ(DefinitionCount(), before);
    Articulation copied(target, -1);
    ASSERT_TRUE(copied.LoadInci(0));
    EXPECT_EQ(copied.definition, 3);
}

}  // namespace
