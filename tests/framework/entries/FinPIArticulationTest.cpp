/*
 * Tests FinPIArticulation, an entry detail held as EDTArticulation records. Two articulations are
 * the same when they name one definition, and CopyAttributes copies the whole record or keeps the
 * target's definition. A detail of another kind is refused with a pending "dynamic_cast failed."
 * text, and what Delete reports depends on FinPIHostVersion::value. The travel tests copy
 * articulations between two documents through CopyEntryDetails, reading the source through a
 * FinPIViriziCache. Each definition, and the shape it uses, is either matched with an equal one in
 * the target or copied into it. createIfMissing and copyAsNew decide what is added, and undo
 * restores the target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ArticulationRecords.h"
#include "CaseNames.h"
#include "DetailsTest.h"
#include "FXBinding.h"
#include "FXSim.h"
#include "FinPIArticulation.h"
#include "FinPIArticulationDefinition.h"
#include "FinPIEntryDetailMask.h"
#include "FinPIHostVersion.h"
#include "FinPISecondaryBeamBreak.h"
#include "FinPIViriziCache.h"

namespace {

using case_names::PrintTo;

class FinPIArticulationTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        // One note, whose entry at slot 0 carries every articulation these tests make.
        SetFrame(1, 1, 0, {Note(1024)});
        Load();
    }
    FinPIArticulation Made(const EDTArticulation& record) const {
        FinPIArticulation articulation(At(0), -1);
        // Casting to the record base assigns only the record fields; nothing is written to the
        // document.
        static_cast<EDTArticulation&>(articulation) = record;
        return articulation;
    }
};

TEST_F(FinPIArticulationTest, ArticulationsAreTheSameWhenTheyNameOneDefinition) {
    const FinPIArticulation accent = Made(ArticulationOf(3, 10));
    // Definition 3 with different words2 still counts as the same; a definition of 0 counts as
    // empty.
    EXPECT_TRUE(accent.IsSame(Made(ArticulationOf(3, -4))));
    EXPECT_FALSE(accent.IsSame(Made(ArticulationOf(4, 10))));
    EXPECT_TRUE(Made(ArticulationOf(0, 5)).IsEmpty());
    EXPECT_FALSE(accent.IsEmpty());
}

TEST_F(FinPIArticulationTest, ACopyTakesTheWholeRecordOrKeepsItsOwnDefinition) {
    const FinPIArticulation source = Made(ArticulationOf(3, 10));
    FinPIArticulation target = Made(ArticulationOf(7, 0));
    // With 1, words2 takes the source's 10 while the target keeps definition 7; with 0, definition
    // 3 comes across as well.
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.definition, 7);
    EXPECT_EQ(target.words2[0], 10);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.definition, 3);
}

TEST_F(FinPIArticulationTest, AnotherKindIsRefused) {
    FinPIArticulation articulation = Made(ArticulationOf(3, 10));
    // A secondary beam break on the same entry is a detail of another kind.
    const FinPISecondaryBeamBreak other(At(0), -1);
    EXPECT_FALSE(articulation.IsSame(other));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    // Clearing between the checks makes the second text come from CopyAttributes alone.
    ClearPending();
    EXPECT_FALSE(articulation.CopyAttributes(other, 0));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    // A refused copy leaves the target's definition untouched.
    EXPECT_EQ(articulation.definition, 3);
}

// hostVersion goes into FinPIHostVersion::value, hostRefuses makes the simulated host fail the
// delete, and result is what Delete should return.
struct ArticulationDeleteCase {
    const char* label;
    ufourbyte hostVersion;
    bool hostRefuses;
    tbool result;
};

class FinPIArticulationDeleteTest : public FinPIArticulationTest,
                                    public ::testing::WithParamInterface<ArticulationDeleteCase> {
protected:
    void TearDown() override {
        // Puts back the host version the other tests run under, so this case's value does not leak
        // into them.
        FinPIHostVersion::value = 0x11000000;
        FinPIArticulationTest::TearDown();
    }
};

// Hosts from 0x0C00 on answer an articulation's delete with nothing to go by: the delete counts as done.
TEST_P(FinPIArticulationDeleteTest, TheDeleteAnswersAsTheHostVersionSays) {
    const ArticulationDeleteCase& c = GetParam();
    FinPIHostVersion::value = c.hostVersion;
    // The note carries the articulation flag, so LoadInci finds the attached record.
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    FinPIEntryPtr entry = At(0);
    FinPIArticulation articulation(entry, -1);
    ASSERT_TRUE(articulation.LoadInci(0));
    if (c.hostRefuses) {
        // Makes FX_DeleteEData fail for this document, tag and inci 0.
        FXSim_FailCall("FX_DeleteEData", m_doc, EDTArticulation_TAG, 0);
    }
    // NewerRefused traced: the host refuses, the record and flag stay, and Delete still reports 1.
    EXPECT_EQ(articulation.Delete(entry), c.result);
    EXPECT_EQ(Count(0, EDTArticulation_TAG), c.hostRefuses ? 1u : 0u);
    EXPECT_EQ((Flags(0) & kArticulationFlag) != 0, c.hostRefuses);
    // Drops any error the refused delete parked.
    ClearPending();
}

INSTANTIATE_TEST_SUITE_P(Hosts, FinPIArticulationDeleteTest,
                         ::testing::Values(ArticulationDeleteCase{"OlderRefused", 0x0BFF0000, true, 0},
                                           ArticulationDeleteCase{"OlderDeleted", 0x0BFF0000, false, 1},
                                           ArticulationDeleteCase{"NewerRefused", 0x0C000000, true, 1},
                                           ArticulationDeleteCase{"NewerDeleted", 0x0C000000, false, 1}),
                         CaseLabel);

// Between documents: the source's first entry has a staccato whose main form is a shape, its second an
// accent drawn with a character; the target document has two plain notes.
class ArticulationTravelTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        // Both source notes are flagged so their attached articulations are found.
        SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024, kArticulationFlag)});
        Load();
        // Shape 1 (variant 0) backs definition 1, and definition 2 draws a character instead.
        PutShape(1, 0);
        PutDefinition(1, ShapeDefinition(1));
        PutDefinition(2, CharacterDefinition(0xE4A0));
        Attach(0, EDTArticulation_TAG, ArticulationOf(1, 11));
        Attach(1, EDTArticulation_TAG, ArticulationOf(2, 22));
        // The cache is built for the source document, then filled with each entry's articulations;
        // CopyOnto reads the source through it.
        m_cache.emplace(m_doc);
        for (short slot = 0; slot < 2; ++slot) {
            ASSERT_TRUE(At(slot).CacheEntryDetails(kDetailArticulations, 0, *m_cache));
        }
        // m_target is the ID passed to the dump and undo calls.
        m_targetFrame = OpenTarget({Note(1024), Note(1024)});
        m_target = m_targetFrame.ID();
    }

    static EDTArticulationDefinition2012 ShapeDefinition(twobyte shape) {
        // altCharacter and words38 are set so the test can see that a copy carries more than the
        // shape number.
        EDTArticulationDefinition2012 d{};
        d.flags = FinPIArticulationDefinition::kMainShapeFlag;
        d.mainShape = shape;
        d.altCharacter = 0xE4A3;
        d.words38[0] = 38;
        return d;
    }
    static EDTArticulationDefinition2012 CharacterDefinition(ufourbyte character) {
        EDTArticulationDefinition2012 d{};
        d.mainCharacter = character;
        d.altCharacter = character + 1;
        return d;
    }
    static void PutDefinition(CMPER number, const EDTArticulationDefinition2012& d) {
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(FXBinding::SaveEData(EDTArticulationDefinition2012_TAG, &id, &d, sizeof d,
                                         EDTArticulationDefinition2012_VERSION));
    }
    // Gives nullopt when no definition is stored under that number.
    static std::optional<EDTArticulationDefinition2012> Definition(twobyte number) {
        EDTArticulationDefinition2012 d{};
        EDataID id = OtherId(static_cast<CMPER>(number), 0);
        ufourbyte size = sizeof d;
        if (!FXBinding::LoadEData(EDTArticulationDefinition2012_TAG, &id, &d, &size,
                                  EDTArticulationDefinition2012_VERSION)) {
            return std::nullopt;
        }
        return d;
    }
    static std::vector<std::uint8_t> ShapeBytes(int variant) {
        // 80 bytes (66 + 6 + 8), all 3 except four 32-bit words at offset 50 and a float at offset
        // 72 of 1.5 plus variant, so shapes of different variants differ.
        std::vector<std::uint8_t> bytes(66 + 6 + 8, 3);
        const std::uint32_t header[] = {66, 72, 1, 1};
        std::memcpy(bytes.data() + 50, header, sizeof header);
        const float coordinate = 1.5F + static_cast<float>(variant);
        std::memcpy(bytes.data() + 72, &coordinate, sizeof coordinate);
        return bytes;
    }
    static void PutShape(CMPER number, int variant) {
        const auto bytes = ShapeBytes(variant);
        EDataID id = OtherId(number, 0);
        ASSERT_TRUE(FXBinding::SaveEData(EDTShape_TAG, &id, bytes.data(),
                                         static_cast<ufourbyte>(bytes.size()), EDTShape_VERSION));
    }
    static std::vector<std::uint8_t> StoredShape(twobyte number) {
        EDataID id = OtherId(static_cast<CMPER>(number), 0);
        ufourbyte size = 0;
        // The first load, with a null buffer, only asks for the size; an empty vector means the
        // shape is not there.
        if (!FXBinding::LoadEData(EDTShape_TAG, &id, nullptr, &size, EDTShape_VERSION)) {
            return {};
        }
        std::vector<std::uint8_t> bytes(size);
        FXBinding::LoadEData(EDTShape_TAG, &id, bytes.data(), &size, EDTShape_VERSION);
        return bytes;
    }
    static std::size_t DefinitionCount() {
        std::size_t count = 0;
        EDataID id = OtherId(0, 0);
        // Each step moves id to the next stored definition until none is left.
        while (FX_NextEData(EDTArticulationDefinition2012_TAG, &id, nullptr, 0, 0)) {
            ++count;
        }
        return count;
    }
    FinPIEntryPtr Target(short slot) const { return FinPIEntryPtr(slot, m_targetFrame.Borrowed()); }
    std::vector<EDTArticulation> TargetRecords(short slot) const {
        std::vector<EDTArticulation> records;
        // Loads inci 0, 1, ... until a load fails, so the records come back in inci order.
        for (twobyte inci = 0;; ++inci) {
            EDTArticulation record{};
            EDataID id = EntryDetailID(Target(slot).Entry()->entryNumber, inci);
            ufourbyte size = sizeof record;
            if (!FXBinding::LoadEData(EDTArticulation_TAG, &id, &record, &size, EDTArticulation_VERSION)) {
                return records;
            }
            records.push_back(record);
        }
    }
    tbool CopyOnto(short sourceSlot, short targetSlot, tbool createIfMissing, tbool copyAsNew,
                   tbool* changed) {
        FinPIEntryPtr source = At(sourceSlot);
        // The source entry reads its details from the cache filled in SetUp.
        source.SetCache(&*m_cache);
        FinPIEntryPtr target = Target(targetSlot);
        return target.CopyEntryDetails(kDetailArticulations, 0, source, createIfMissing, copyAsNew, nullptr,
                                       changed);
    }

    std::optional<FinPIViriziCache> m_cache;
    FinPITGFPtr m_targetFrame;
    utwobyte m_target = 0;
};

TEST_F(ArticulationTravelTest, ArticulationsTakeCopiesOfTheirDefinitionsAndUndoRestoresTheTarget) {
    // Dumped before the edit so undo can be checked against it.
    const std::string before = FXSim_DumpDocument(m_target);
    const std::size_t definitionsBefore = DefinitionCount();
    // Both copies sit inside one edit, so a single undo reverts them.
    ASSERT_TRUE(FXBinding::StartFinaleEdit("Copy"));
    tbool changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, 1, 0, &changed));
    EXPECT_TRUE(changed);
    ASSERT_TRUE(CopyOnto(1, 1, 1, 0, &changed));
    // Saves the target frame, whose entry flags the copies changed, before the edit closes.
    ASSERT_TRUE(m_targetFrame.SaveTGF());
    ASSERT_TRUE(FXBinding::EndFinaleEdit());

    const auto first = TargetRecords(0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].words2[0], 11);
    const auto staccato = Definition(first[0].definition);
    ASSERT_TRUE(staccato.has_value());
    EXPECT_EQ(staccato->flags, FinPIArticulationDefinition::kMainShapeFlag);
    EXPECT_EQ(staccato->words38[0], 38);
    // The target's copied shape has the same bytes as the source's shape 1.
    EXPECT_EQ(StoredShape(staccato->mainShape), ShapeBytes(0));
    const auto second = TargetRecords(1);
    ASSERT_EQ(second.size(), 1u);
    const auto accent = Definition(second[0].definition);
    ASSERT_TRUE(accent.has_value());
    EXPECT_EQ(accent->mainCharacter, 0xE4A0u);
    // The two source definitions become two distinct target definitions, which is why the count
    // rises by 2.
    EXPECT_NE(second[0].definition, first[0].definition);
    EXPECT_EQ(DefinitionCount(), definitionsBefore + 2);
    EXPECT_NE(Target(0).Entry()->flags & kArticulationFlag, 0u);
    EXPECT_EQ(Pending(), nullptr);

    // Copied again, each articulation is found the same through its definition: nothing is added.
    changed = 0;
    ASSERT_TRUE(CopyOnto(0, 0, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(TargetRecords(0).size(), 1u);
    EXPECT_EQ(DefinitionCount(), definitionsBefore + 2);

    // Undoing the one edit restores the dump taken before it; the repeat copy changed nothing that
    // needs undoing.
    ASSERT_TRUE(FXSim_Undo(m_target));
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

TEST_F(ArticulationTravelTest, AnEqualDefinitionOfTheTargetIsUsedUnlessCopiedAsNew) {
    PutShape(4, 0);
    PutDefinition(1, CharacterDefinition(0xE4A0));  // the source's accent under the staccato's number
    PutDefinition(5, ShapeDefinition(4));           // the staccato, its shape under another number
    const std::size_t definitionsBefore = DefinitionCount();
    // Target definition 5 equals the source's staccato, its shape 4 matching byte for byte, so it
    // is used; number 1 in the target is an accent and does not match.
    ASSERT_TRUE(CopyOnto(0, 0, 1, 0, nullptr));
    ASSERT_EQ(TargetRecords(0).size(), 1u);
    EXPECT_EQ(TargetRecords(0)[0].definition, 5);
    EXPECT_EQ(DefinitionCount(), definitionsBefore);

    // copyAsNew makes a fresh definition under a number that is neither 5 nor 1, which raises the
    // count by one.
    ASSERT_TRUE(CopyOnto(0, 1, 1, 1, nullptr));
    ASSERT_EQ(TargetRecords(1).size(), 1u);
    const twobyte copied = TargetRecords(1)[0].definition;
    EXPECT_NE(copied, 5);
    EXPECT_NE(copied, 1);
    EXPECT_EQ(DefinitionCount(), definitionsBefore + 1);
}

TEST_F(ArticulationTravelTest, WithoutCreateIfMissingNothingIsAdded) {
    const std::string before = FXSim_DumpDocument(m_target);
    tbool changed = 0;
    // Without createIfMissing the call succeeds but adds nothing, leaving the target exactly as
    // dumped.
    EXPECT_TRUE(CopyOnto(0, 0, 0, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(TargetRecords(0).empty());
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

TEST_F(ArticulationTravelTest, ADefinitionThatCannotBeMadeFailsTheCopy) {
    // The target cannot make an articulation definition, so copying the accent fails and leaves no
    // record, no flag, and a pending error.
    FXSim_FailCall("FX_CreateEData", m_target, EDTArticulationDefinition2012_TAG, 0);
    const std::string before = FXSim_DumpDocument(m_target);
    tbool changed = 0;
    EXPECT_FALSE(CopyOnto(1, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(TargetRecords(1).empty());
    EXPECT_EQ(Target(1).Entry()->flags & kArticulationFlag, 0u);
    EXPECT_NE(Pending(), nullptr);
    ClearPending();
    EXPECT_EQ(FXSim_DumpDocument(m_target), before);
}

}  // namespace
