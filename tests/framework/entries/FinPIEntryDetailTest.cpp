/*
 * Exercises one entry-detail kind at a time on a frame of entries: records are written with
 * Commit, Create, Save and Delete, walked with LoadInci, LoadNext and LoadSameDetail, and removed
 * from or carried between entries with ClearDetail and CopyDetail. Each test builds its entries
 * with SetFrame and Load and plants stored records with Attach. It then checks the stored records
 * through Count and Records and the entry's flag words through Flags and SecondFlags. The cases
 * pin down how a kind's entry flag follows its records: it is set with the first record, kept
 * while any remain and dropped with the last. Kinds stored under two tags, such as the beam
 * extension, are checked for picking their tag from the entry's stem direction.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <utility>

#include "ArticulationRecords.h"
#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIBeamExtension.h"
#include "FinPIEntDetTemplate.h"
#include "FinPIEntryDetail.h"
#include "FinPINullEntryDetail.h"
#include "FinPISecondaryBeamBreak.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

// A kind whose flag lives in the second flag word.
using Expression = PlainKind<FinPIEntDetTemplate<EDTStaffExpression, EDTStaffExpression_TAG, 0, 0x0001, 1,
                                                 EDTStaffExpression_VERSION>>;
using FrozenUp = FinPINullEntryDetail<0x101, 0, 0x101, 0>;
using FrozenDown = FinPINullEntryDetail<0x100, 0, 0x101, 0>;
using Flag10 = FinPINullEntryDetail<0x10, 0, 0, 0>;

// Keeps the articulations of odd definitions when cleared.
class KeepOddArticulations final : public ArticulationTemplate {
public:
    using ArticulationTemplate::ArticulationTemplate;
    // Nonzero for odd definitions, so ClearDetail passes those records over: of 2, 3, 4 and 5 it
    // removes 2 and 4 and keeps 3 and 5.
    tbool SkipOnClearDetail() const override { return definition % 2; }
};

class FinPIEntryDetailTest : public DetailsTest {};

// A detail built with inci -1 starts unloaded. Its first Commit creates a record at inci 0 on
// entry 1 only; entry 0's flag stays clear.
TEST_F(FinPIEntryDetailTest, CommitCreatesTheRecordAndSetsTheEntryFlag) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024)});
    Load();
    FinPIEntryPtr entry = At(1);
    Articulation detail(entry, -1);
    detail.definition = 7;
    ASSERT_TRUE(detail.Commit(entry));
    EXPECT_TRUE(detail.IsLoaded());
    // A successful create leaves the detail loaded at the inci it was written to, here 0.
    EXPECT_EQ(detail.Inci(), 0);
    ASSERT_EQ(Count(1, EDTArticulation_TAG), 1u);
    EXPECT_EQ(Records<EDTArticulation>(1, EDTArticulation_TAG)[0].definition, 7);
    EXPECT_EQ(Flags(1) & kArticulationFlag, kArticulationFlag);
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);

    // A second record takes the next inci; changing a loaded one saves it in place.
    Articulation second(entry, -1);
    // A separate unloaded detail on the same entry appends instead of overwriting, so it lands at
    // inci 1.
    second.definition = 9;
    ASSERT_TRUE(second.Commit(entry));
    EXPECT_EQ(second.Inci(), 1);
    // Reloading inci 0 and committing saves over the first record, so the order stays 8 then 9
    // instead of gaining a third record.
    ASSERT_TRUE(detail.LoadInci(0));
    detail.definition = 8;
    ASSERT_TRUE(detail.Commit(entry));
    const auto records = Records<EDTArticulation>(1, EDTArticulation_TAG);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].definition, 8);
    EXPECT_EQ(records[1].definition, 9);
}

// Entry 1 carries the flag and two records, 5 and 6. The copy is taken while inci 1, holding 6, is
// loaded.
TEST_F(FinPIEntryDetailTest, ACopyOfADetailOnAnOwningCursorHoldsItsOwnFrame) {
    SetFrame(1, 1, 0, {Note(1024), Note(1024, kArticulationFlag)});
    Load();
    Attach(1, EDTArticulation_TAG, ArticulationOf(5));
    Attach(1, EDTArticulation_TAG, ArticulationOf(6));
    // A FinPITGFPtr built inline makes the entry cursor own its frame, as the next assert
    // confirms.
    auto original = std::make_unique<Articulation>(FinPIEntryPtr(1, FinPITGFPtr(1, 1, 0, 0)), -1);
    ASSERT_TRUE(original->EntryPtr().OwnsTGF());
    ASSERT_TRUE(original->LoadInci(1));

    // Copying an owning detail gives the copy a frame of its own, so the two TGF pointers differ.
    const Articulation copy(*original);
    EXPECT_TRUE(copy.EntryPtr().OwnsTGF());
    EXPECT_NE(copy.EntryPtr().TGF(), original->EntryPtr().TGF());
    // Destroying the original and its frame before the checks shows that the copy's entry number,
    // inci, tag, version, definition and flag come from its own state.
    original.reset();
    EXPECT_EQ(copy.EntryPtr().EntryNumber(), At(1).EntryNumber());
    EXPECT_EQ(copy.Inci(), 1);
    EXPECT_TRUE(copy.IsLoaded());
    EXPECT_EQ(copy.ExTag(0), EDTArticulation_TAG);
    EXPECT_EQ(copy.Version(), static_cast<unsigned long>(EDTArticulation_VERSION));
    EXPECT_EQ(copy.definition, 6);
    EXPECT_TRUE(copy.EntryHasFlag());
}

// A cursor from At borrows the fixture's frame, and a copy of its detail keeps pointing at that
// same frame.
TEST_F(FinPIEntryDetailTest, ACopyOfADetailOnABorrowedCursorSharesTheFrame) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    const Articulation original(At(0), -1);
    const Articulation copy(original);
    EXPECT_FALSE(copy.EntryPtr().OwnsTGF());
    EXPECT_EQ(copy.EntryPtr().TGF(), m_frame.TGF());
}

// Committing a loaded record whose definition is 0 deletes it instead of saving it, and the detail
// returns to inci -1. With records 3 and 4, emptying inci 0 leaves [4] and the flag; emptying the
// new inci 0 leaves nothing and clears the flag.
TEST_F(FinPIEntryDetailTest, CommitOfAnEmptyRecordDeletesItAndTheFlagGoesWithTheLast) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(3));
    Attach(0, EDTArticulation_TAG, ArticulationOf(4));
    FinPIEntryPtr entry = At(0);
    Articulation detail(entry, -1);

    ASSERT_TRUE(detail.LoadInci(0));
    detail.definition = 0;
    ASSERT_TRUE(detail.Commit(entry));
    EXPECT_EQ(detail.Inci(), -1);
    ASSERT_EQ(Count(0, EDTArticulation_TAG), 1u);
    EXPECT_EQ(Records<EDTArticulation>(0, EDTArticulation_TAG)[0].definition, 4);
    EXPECT_EQ(Flags(0) & kArticulationFlag, kArticulationFlag);

    ASSERT_TRUE(detail.LoadInci(0));
    detail.definition = 0;
    ASSERT_TRUE(detail.Commit(entry));
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);
}

// An unloaded detail with an empty definition commits successfully without writing a record or
// setting the flag.
TEST_F(FinPIEntryDetailTest, CommitOfAnEmptyUnloadedRecordWritesNothing) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPIEntryPtr entry = At(0);
    Articulation detail(entry, -1);
    EXPECT_TRUE(detail.Commit(entry));
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);
}

// The Expression kind keeps its flag, 0x0001, in the second flag word. The first word stays
// exactly FX_ENTRY_NOTE, and Delete of the only record clears the second-word bit.
TEST_F(FinPIEntryDetailTest, SecondWordKindsKeepTheirFlagInTheSecondWord) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPIEntryPtr entry = At(0);
    Expression detail(entry, -1);
    detail.definition = 2;
    ASSERT_TRUE(detail.Commit(entry));
    EXPECT_EQ(SecondFlags(0) & 0x0001, 0x0001);
    EXPECT_EQ(Flags(0), FX_ENTRY_NOTE);
    ASSERT_TRUE(detail.Delete(entry));
    EXPECT_EQ(SecondFlags(0) & 0x0001, 0);
}

// LoadNext steps through incis 0, 1 and 2 in stored order. The call after the last returns false,
// puts the inci back to -1 and unloads the detail.
TEST_F(FinPIEntryDetailTest, WalksAndDeletesIncisInOrder) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    for (const twobyte definition : {11, 12, 13}) {
        Attach(0, EDTArticulation_TAG, ArticulationOf(definition));
    }
    FinPIEntryPtr entry = At(0);
    Articulation detail(entry, -1);
    std::vector<twobyte> walked;
    while (detail.LoadNext()) {
        walked.push_back(detail.definition);
    }
    EXPECT_EQ(walked, (std::vector<twobyte>{11, 12, 13}));
    EXPECT_EQ(detail.Inci(), -1);
    EXPECT_FALSE(detail.IsLoaded());

    // LoadSameDetail searches for the stored record that matches the wanted detail's definition,
    // 13, and lands on its inci, 2.
    Articulation wanted(entry, -1);
    wanted.definition = 13;
    ASSERT_TRUE(detail.LoadSameDetail(wanted));
    EXPECT_EQ(detail.Inci(), 2);

    // Deleting inci 1 shifts the record 13 down to index 1. The flag stays because two records
    // remain.
    ASSERT_TRUE(detail.LoadInci(1));
    ASSERT_TRUE(detail.Delete(entry));
    const auto left = Records<EDTArticulation>(0, EDTArticulation_TAG);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].definition, 13);
    EXPECT_EQ(Flags(0) & kArticulationFlag, kArticulationFlag);
}

// A default FinPIEntryPtr has no frame, so every load and Create fails and the detail stays
// unloaded. Delete still reports success but leaves the real entry's record alone.
TEST_F(FinPIEntryDetailTest, NothingLoadsWithoutAFrame) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(5));
    FinPIEntryPtr none;
    Articulation detail(none, -1);
    EXPECT_FALSE(detail.LoadInci(0));
    EXPECT_FALSE(detail.LoadNext());
    EXPECT_FALSE(detail.IsLoaded());
    Articulation wanted(At(0), 0);
    EXPECT_FALSE(detail.LoadSameDetail(wanted));
    detail.definition = 5;
    EXPECT_FALSE(detail.Create());
    EXPECT_FALSE(detail.IsLoaded());
    EXPECT_TRUE(detail.Delete(none));
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 1u);
}

// The second record holds only its definition: the words the first one had are not carried into it.
TEST_F(FinPIEntryDetailTest, AShorterStoredRecordKeepsNothingOfTheRecordLoadedBefore) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(11, 7));
    const EDTArticulation shorter = ArticulationOf(12);
    // The second record is written straight through FXBinding with only sizeof definition bytes,
    // so it is shorter than a full record.
    EDataID id = EntryDetailID(Held(0).entryNumber, -1);
    ASSERT_TRUE(FXBinding::CreateEData(EDTArticulation_TAG, &id, &shorter, sizeof shorter.definition,
                                       EDTArticulation_VERSION));
    Articulation detail(At(0), -1);
    ASSERT_TRUE(detail.LoadNext());
    // The first record was attached with a second word of 7, so words2[0] holds 7 before the next
    // load.
    ASSERT_EQ(detail.words2[0], 7);
    ASSERT_TRUE(detail.LoadNext());
    EXPECT_EQ(detail.definition, 12);
    // Loading the short record zeroes the words it lacks instead of leaving the 7 from the
    // previous load.
    EXPECT_EQ(detail.words2[0], 0);
}

// Save requires a prior load and Create requires an unloaded detail. Each refusal returns false
// and leaves a pending error naming the function and the reason, and ClearPending resets it before
// the next check.
TEST_F(FinPIEntryDetailTest, SaveAndCreateRefuseTheWrongState) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    Articulation detail(At(0), -1);
    EXPECT_FALSE(detail.Save());
    EXPECT_EQ(PendingFunction(), "FinPIEntryDetail::Save");
    EXPECT_EQ(PendingText(), "Attempted to Save but never Loaded.");
    ClearPending();

    detail.definition = 1;
    ASSERT_TRUE(detail.Create());
    EXPECT_FALSE(detail.Create());
    EXPECT_EQ(PendingFunction(), "FinPIEntryDetail::Create");
    EXPECT_EQ(PendingText(), "Attempted to Create but already Loaded.");
    ClearPending();
    // The refused second Create wrote nothing, so only the first record exists.
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 1u);
}

// Once NewDocument has made another document current, Commit fails inside
// FinPIEntryPtr::CreateEntryDetail and the entry flag is left unset.
TEST_F(FinPIEntryDetailTest, WritesAreRefusedInADocumentThatIsNotCurrent) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPIEntryPtr entry = At(0);
    Articulation detail(entry, -1);
    detail.definition = 4;
    ASSERT_NE(NewDocument(1, 1), 0);
    EXPECT_FALSE(detail.Commit(entry));
    EXPECT_EQ(PendingFunction(), "FinPIEntryPtr::CreateEntryDetail");
    ClearPending();
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);
}

// One stem case: the entry flags, the tag the committed record must end under, and the other tag,
// under which a stale record is planted.
struct StemTagCase {
    const char* label;
    FLAG_32 flags;
    EXTAG kept;
    EXTAG removed;
};

class FinPIEntryDetailStemTagTest : public DetailsTest, public ::testing::WithParamInterface<StemTagCase> {};

// ExTag(0) and ExTag(1) give the detail's kept and other tags. Commit writes the new record under
// the kept tag and removes the stale record under the other one.
TEST_P(FinPIEntryDetailStemTagTest, CommitKeepsTheRecordUnderTheStemDirectionsTagOnly) {
    const StemTagCase& c = GetParam();
    // Flags containing FX_ENTRY_NOTE build a note; anything else builds a rest.
    SetFrame(1, 1, 0, {c.flags & FX_ENTRY_NOTE ? Note(1024, c.flags) : Rest(1024, c.flags)});
    Load();
    EDTBeamExtension old{};
    old.left = 5;
    old.flags = 0x0800;
    Attach(0, c.removed, old);
    FinPIEntryPtr entry = At(0);
    FinPIBeamExtension detail(entry, -1);
    EXPECT_EQ(detail.ExTag(0), static_cast<unsigned long>(c.kept));
    EXPECT_EQ(detail.ExTag(1), static_cast<unsigned long>(c.removed));
    detail.left = 12;
    detail.flags = 0x0800;
    ASSERT_TRUE(detail.Commit(entry));
    EXPECT_EQ(Count(0, c.kept), 1u);
    EXPECT_EQ(Count(0, c.removed), 0u);
    EXPECT_EQ(Records<EDTBeamExtension>(0, c.kept)[0].left, 12);
    EXPECT_EQ(Flags(0) & FX_ENTRY_BEAM_EXTENSION, FX_ENTRY_BEAM_EXTENSION);
}

// Frozen up keeps the up tag and frozen down keeps the down tag. A rest with no flags also uses
// the down tag.
INSTANTIATE_TEST_SUITE_P(Directions, FinPIEntryDetailStemTagTest,
                         ::testing::Values(StemTagCase{"FrozenUp", FX_ENTRY_NOTE | kFrozenUp,
                                                       BeamExtensionUp_TAG, BeamExtensionDown_TAG},
                                           StemTagCase{"FrozenDown", FX_ENTRY_NOTE | kFrozenDown,
                                                       BeamExtensionDown_TAG, BeamExtensionUp_TAG},
                                           StemTagCase{"Rest", 0, BeamExtensionDown_TAG,
                                                       BeamExtensionUp_TAG}),
                         CaseLabel);

// The stem direction is worked out on first use and then kept. After the entry's flags are
// switched to frozen down, this detail still answers up with the up tag, while a newly built
// detail answers down.
TEST_F(FinPIEntryDetailTest, AStemDirectionIsWorkedOutOnceForTheLifeOfTheDetail) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenUp)});
    Load();
    FinPIEntryPtr entry = At(0);
    FinPIBeamExtension detail(entry, -1);
    EXPECT_EQ(detail.StemDirection(), FinPIUtil::STEMDIR_UP);
    m_frame.TGF()->entries[0].flags = FX_ENTRY_NOTE | kFrozenDown;
    EXPECT_EQ(detail.StemDirection(), FinPIUtil::STEMDIR_UP);
    EXPECT_EQ(detail.ExTag(0), static_cast<unsigned long>(BeamExtensionUp_TAG));
    EXPECT_EQ(FinPIBeamExtension(entry, -1).StemDirection(), FinPIUtil::STEMDIR_DOWN);
}

// A two-tag kind's records at two incis: the left reach each holds under the up and the down tag, 0 for
// none.
struct TwoTagLoadCase {
    // Each array gives the left reach of the record at incis 0 and 1 under one tag.
    const char* label;
    FLAG_32 stem;
    short inci;
    std::array<twobyte, 2> up;
    std::array<twobyte, 2> down;
    twobyte loaded;  // the left reach loaded, 0 when nothing loads
};

class FinPIEntryDetailTwoTagLoadTest : public DetailsTest,
                                       public ::testing::WithParamInterface<TwoTagLoadCase> {};

// LoadInci reads only under the tag of the entry's stem direction. A record under the other tag
// never loads, even at the requested inci.
TEST_P(FinPIEntryDetailTwoTagLoadTest, LoadReadsTheRecordUnderTheStemDirectionsTagOnly) {
    const TwoTagLoadCase& c = GetParam();
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_BEAM_EXTENSION | c.stem)});
    Load();
    // All up records are attached first, then all down records, so incis are counted separately
    // under each tag.
    for (const auto& [tag, reaches] :
         {std::pair{BeamExtensionUp_TAG, c.up}, {BeamExtensionDown_TAG, c.down}}) {
        for (const twobyte left : reaches) {
            // A zero reach plants no record, so {7, 0} gives a single down record and a load of
            // inci 1 under that tag fails.
            if (left != 0) {
                EDTBeamExtension record{};
                record.left = left;
                Attach(0, tag, record);
            }
        }
    }
    FinPIBeamExtension detail(At(0), -1);
    EXPECT_EQ(detail.LoadInci(c.inci), c.loaded != 0);
    EXPECT_EQ(detail.IsLoaded(), c.loaded != 0);
    EXPECT_EQ(detail.left, c.loaded);
}

// For example, "down, second inci" has down records 7 and 8, so inci 1 loads 8. In "up, past the
// last inci" the up tag holds only 5, so inci 1 fails even though the down tag has a second
// record.
INSTANTIATE_TEST_SUITE_P(
    Records, FinPIEntryDetailTwoTagLoadTest,
    ::testing::Values(TwoTagLoadCase{"up, none", kFrozenUp, 0, {0, 0}, {0, 0}, 0},
                      TwoTagLoadCase{"up, under its tag", kFrozenUp, 0, {5, 0}, {0, 0}, 5},
                      TwoTagLoadCase{"up, under the other tag only", kFrozenUp, 0, {0, 0}, {7, 0}, 0},
                      TwoTagLoadCase{"down, under both tags", kFrozenDown, 0, {5, 0}, {7, 0}, 7},
                      TwoTagLoadCase{"down, under the other tag only", kFrozenDown, 0, {5, 0}, {0, 0}, 0},
                      TwoTagLoadCase{"down, second inci", kFrozenDown, 1, {5, 6}, {7, 8}, 8},
                      TwoTagLoadCase{
                          "down, second inci under the other tag only", kFrozenDown, 1, {5, 6}, {7, 0}, 0},
                      TwoTagLoadCase{"up, past the last inci", kFrozenUp, 1, {5, 0}, {7, 8}, 0}),
    CaseLabel);

// Working out a stem direction asks the layout; a load that cannot find a record under either tag leaves
// it to be worked out when first needed.
TEST_F(FinPIEntryDetailTest, ALoadThatFindsNoRecordLeavesTheStemDirectionUnworkedOut) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenUp)});
    Load();
    FinPIBeamExtension detail(At(0), -1);
    // The failed load does not fix the direction, so the later switch to frozen down is picked up
    // by the first StemDirection call.
    EXPECT_FALSE(detail.LoadInci(0));
    m_frame.TGF()->entries[0].flags = FX_ENTRY_NOTE | kFrozenDown;
    EXPECT_EQ(detail.StemDirection(), FinPIUtil::STEMDIR_DOWN);
    EXPECT_EQ(detail.ExTag(0), static_cast<unsigned long>(BeamExtensionDown_TAG));
}

// An entry whose flag is set but which has no records still has its flag cleared by ClearDetail,
// and changed reports it.
TEST_F(FinPIEntryDetailTest, ClearingAnEntryFlaggedWithoutRecordsClearsTheFlag) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag)});
    Load();
    FinPIEntryPtr entry = At(0);
    Articulation detail(entry, -1);
    tbool changed = 0;
    EXPECT_TRUE(detail.ClearDetail(entry, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);
}

// Both entries carry records 2 to 5. The plain kind removes all four and the flag from entry 0.
TEST_F(FinPIEntryDetailTest, ClearingRemovesEveryRecordButThoseTheKindKeeps) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024, kArticulationFlag)});
    Load();
    for (const twobyte definition : {2, 3, 4, 5}) {
        Attach(0, EDTArticulation_TAG, ArticulationOf(definition));
        Attach(1, EDTArticulation_TAG, ArticulationOf(definition));
    }
    FinPIEntryPtr first = At(0);
    tbool changed = 0;
    ASSERT_TRUE(Articulation(first, -1).ClearDetail(first, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Flags(0) & kArticulationFlag, 0u);

    FinPIEntryPtr second = At(1);
    // KeepOddArticulations removes only 2 and 4. Because records remain, the flag stays, and a
    // null changed pointer is accepted.
    ASSERT_TRUE(KeepOddArticulations(second, -1).ClearDetail(second, nullptr));
    const auto kept = Records<EDTArticulation>(1, EDTArticulation_TAG);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].definition, 3);
    EXPECT_EQ(kept[1].definition, 5);
    EXPECT_EQ(Flags(1) & kArticulationFlag, kArticulationFlag);
}

// Without the entry flag, ClearDetail does nothing even though a record is stored. It returns
// true, reports no change and keeps the record.
TEST_F(FinPIEntryDetailTest, ClearingAnEntryWithoutTheFlagChangesNothing) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(2));
    FinPIEntryPtr entry = At(0);
    tbool changed = 0;
    EXPECT_TRUE(Articulation(entry, -1).ClearDetail(entry, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Count(0, EDTArticulation_TAG), 1u);
}

// The target holds [7] and the source holds [6, 7]. After the copy the target holds [7, 6], each
// definition once, with its own record first.
TEST_F(FinPIEntryDetailTest, CopyAddsTheSourcesRecordsToTheTarget) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024, kArticulationFlag)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(6));
    Attach(0, EDTArticulation_TAG, ArticulationOf(7));
    Attach(1, EDTArticulation_TAG, ArticulationOf(7));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    Articulation from(source, -1);
    tbool changed = 0;
    ASSERT_TRUE(Articulation(target, -1).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    const auto records = Records<EDTArticulation>(1, EDTArticulation_TAG);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].definition, 7);
    EXPECT_EQ(records[1].definition, 6);
}

// With the third argument 0, the copy creates nothing on a target that lacks the kind: no record,
// no flag and no change.
TEST_F(FinPIEntryDetailTest, CopyWithoutCreatingAddsNothingToATargetWithoutTheKind) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Note(1024)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(6));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    Articulation from(source, -1);
    tbool changed = 0;
    ASSERT_TRUE(Articulation(target, -1).CopyDetail(from, target, 0, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Count(1, EDTArticulation_TAG), 0u);
    EXPECT_EQ(Flags(1) & kArticulationFlag, 0u);
}

// With the third argument 0, slot 1, which already has a record, gets that record replaced by the
// source's: level 1 is set and level 3 is cleared. Slot 2, which has none, stays empty. changed
// stays 0 in both cases.
TEST_F(FinPIEntryDetailTest, CopyWithoutCreatingOverwritesTheRecordsTheTargetHas) {
    SetFrame(1, 1, 0, {Note(512, FX_ENTRY_BEAM_BREAKS), Note(512, FX_ENTRY_BEAM_BREAKS), Note(512)});
    Load();
    EDTSecondaryBeamBreak from{};
    from.levels[1] = 1;
    EDTSecondaryBeamBreak to{};
    to.levels[3] = 1;
    Attach(0, EDTSecondaryBeamBreak_TAG, from);
    Attach(1, EDTSecondaryBeamBreak_TAG, to);
    FinPIEntryPtr source = At(0);
    FinPISecondaryBeamBreak sourceDetail(source, -1);
    for (const short slot : {1, 2}) {
        FinPIEntryPtr target = At(slot);
        tbool changed = 0;
        ASSERT_TRUE(FinPISecondaryBeamBreak(target, -1).CopyDetail(sourceDetail, target, 0, 1, 0, &changed));
        EXPECT_FALSE(changed);
    }
    const auto replaced = Records<EDTSecondaryBeamBreak>(1, EDTSecondaryBeamBreak_TAG);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].levels[1], 1);
    EXPECT_EQ(replaced[0].levels[3], 0);
    EXPECT_EQ(Count(2, EDTSecondaryBeamBreak_TAG), 0u);
}

// With the fourth argument 1, a note's records are not copied onto a rest. With it 0 the copy goes
// through and sets the target's flag.
TEST_F(FinPIEntryDetailTest, CopyOfTheSameEntryTypeSkipsBetweenNotesAndRests) {
    SetFrame(1, 1, 0, {Note(1024, kArticulationFlag), Rest(1024)});
    Load();
    Attach(0, EDTArticulation_TAG, ArticulationOf(6));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    Articulation from(source, -1);
    ASSERT_TRUE(Articulation(target, -1).CopyDetail(from, target, 1, 1, 0, nullptr));
    EXPECT_EQ(Count(1, EDTArticulation_TAG), 0u);
    ASSERT_TRUE(Articulation(target, -1).CopyDetail(from, target, 1, 0, 0, nullptr));
    EXPECT_EQ(Count(1, EDTArticulation_TAG), 1u);
    EXPECT_EQ(Flags(1) & kArticulationFlag, kArticulationFlag);
}

// These kinds have no stored records and load from entry flag bits alone. The source is frozen
// down with 0x10 and the target is frozen up, so FrozenUp loads only on the target and FrozenDown
// only on the source.
TEST_F(FinPIEntryDetailTest, FlagKindsLoadFromTheFlagAndCopyAndClearIt) {
    SetFrame(1, 1, 0, {Note(1024, kFrozenDown | 0x10), Note(1024, kFrozenUp)});
    Load();
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    EXPECT_FALSE(FrozenUp(source).Load());
    EXPECT_TRUE(FrozenDown(source).Load());
    EXPECT_TRUE(FrozenUp(target).Load());
    FrozenDown notAtZero(source);
    // Flag kinds have only inci 0, so inci 1 never loads.
    EXPECT_FALSE(notAtZero.LoadInci(1));

    FrozenUp upFrom(source);
    FrozenDown downFrom(source);
    tbool changed = 0;
    ASSERT_TRUE(FrozenUp(target).CopyDetail(upFrom, target, 1, 1, 0, &changed));
    ASSERT_TRUE(FrozenDown(target).CopyDetail(downFrom, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    // After both copies, the target's bits under the kFrozenUp mask equal kFrozenDown, the
    // source's stem.
    EXPECT_EQ(Flags(1) & kFrozenUp, kFrozenDown);

    Flag10 flagFrom(source);
    ASSERT_TRUE(Flag10(target).CopyDetail(flagFrom, target, 1, 1, 0, nullptr));
    EXPECT_EQ(Flags(1) & 0x10, 0x10u);
    changed = 0;
    // ClearDetail removes the kind's bits from the source and reports the change. FrozenDown's
    // clear then leaves no bit under the kFrozenUp mask.
    ASSERT_TRUE(Flag10(source).ClearDetail(source, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Flags(0) & 0x10, 0u);
    ASSERT_TRUE(FrozenDown(source).ClearDetail(source, nullptr));
    EXPECT_EQ(Flags(0) & kFrozenUp, 0u);
}

}  // namespace
