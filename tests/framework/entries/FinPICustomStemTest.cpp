/*
 * Checks that FinPICustomStem keeps its record under the tag matching the entry's stem direction,
 * and how commits, copies and clears treat the FX_ENTRY_STEM_DETAILS flag. Slot 0's stem is up,
 * and slot 1's is down with the flag already set.
 */
#include <gtest/gtest.h>

#include "DetailsTest.h"
#include "FinPICustomStem.h"
#include "FinPIStemAlt.h"

namespace {

// Steps of the test staff: 4 lies low (stem up), 10 on the top line (stem down).
class FinPICustomStemTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        SetFrame(1, 1, 0, {Note(1024, {4}), Note(1024, {10}, FX_ENTRY_STEM_DETAILS)});
        Load();
    }
};

TEST_F(FinPICustomStemTest, AZeroRecordIsKeptUnderTheTagOfTheStemDirection) {
    EDTCustomStemMods wrong{};
    wrong.shape = 9;
    Attach(1, CustomStemUp_TAG, wrong);
    FinPIEntryPtr entry = At(1);
    // Slot 1's stem is down, yet the record attached under the up tag is read (shape 9 makes it
    // non-empty), and committing moves it under the down tag.
    FinPICustomStem stem(entry, -1);
    EXPECT_FALSE(stem.IsEmpty());
    ASSERT_TRUE(stem.Commit(entry));
    EXPECT_EQ(Count(1, CustomStemDown_TAG), 1u);
    EXPECT_EQ(Count(1, CustomStemUp_TAG), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
}

TEST_F(FinPICustomStemTest, CopyingKeepsItsOwnShapeOnlyWhenAskedTo) {
    FinPICustomStem source(At(0), -1);
    source.shape = 7;
    source.words2[3] = 2;
    FinPICustomStem target(At(1), -1);
    target.shape = 4;
    // Argument 1 keeps the target's shape 4 but copies words2[3]; argument 0 copies shape 7 as
    // well.
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.shape, 4);
    EXPECT_EQ(target.words2[3], 2);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.shape, 7);

    // A FinPIStemAlt is not a custom stem, so the copy fails and parks this error text.
    EXPECT_FALSE(target.CopyAttributes(FinPIStemAlt(At(1), UnbeamedStem_TAG, -1), 0));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FinPICustomStemTest, ACopyOntoACustomStemReplacesItButKeepsItsShape) {
    FinPIEntryPtr source = At(0);
    FinPICustomStem from(source, -1);
    from.shape = 7;
    from.words2[0] = 5;
    ASSERT_TRUE(from.Commit(source));
    EDTCustomStemMods old{};
    old.shape = 3;
    Attach(1, CustomStemDown_TAG, old);

    FinPIEntryPtr target = At(1);
    tbool changed = 0;
    // The target keeps its own shape 3 but takes words2[0] = 5 from the source.
    ASSERT_TRUE(FinPICustomStem(target, -1).CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    const auto copied = Records<EDTCustomStemMods>(1, CustomStemDown_TAG);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].shape, 3);
    EXPECT_EQ(copied[0].words2[0], 5);
}

TEST_F(FinPICustomStemTest, ClearingTakesAStemKeptUnderTheOtherDirectionsTag) {
    EDTCustomStemMods stale{};
    stale.shape = 6;
    Attach(1, CustomStemUp_TAG, stale);
    FinPIEntryPtr entry = At(1);
    tbool changed = 0;
    // The stale record sits under the up tag on a down stem; clearing still deletes it and drops
    // the flag.
    ASSERT_TRUE(FinPICustomStem(entry, -1).ClearDetail(entry, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Count(1, CustomStemUp_TAG), 0u);
    EXPECT_EQ(Count(1, CustomStemDown_TAG), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPICustomStemTest, AClearThatCannotDeleteUnderTheOtherTagFailsAndKeepsTheFlag) {
    EDTCustomStemMods stale{};
    stale.shape = 6;
    Attach(1, CustomStemUp_TAG, stale);
    // The simulator makes deleting the up-tag record fail, so the clear returns false and leaves
    // both the record and the flag.
    FXSim_FailCall("FX_DeleteEData", m_doc, CustomStemUp_TAG, 1);
    FinPIEntryPtr entry = At(1);
    EXPECT_FALSE(FinPICustomStem(entry, -1).ClearDetail(entry, nullptr));
    EXPECT_EQ(Count(1, CustomStemUp_TAG), 1u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    ClearPending();
}

}  // namespace
