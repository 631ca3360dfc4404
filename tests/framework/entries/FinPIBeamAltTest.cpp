/*
 * Checks the beam alteration detail on a frame of two entries. A record built on an entry starts
 * as the default width with zero adjustments, stamped with the document's beam style from the
 * beaming preferences. Emptiness compares every word except the key and the stamp against that
 * default. Primary records match by tag and secondary ones by key, and copying or committing keeps
 * the target's own stamp. Committing the default back removes the stored record and the entry's
 * stem-details flag. The tests read the pending error to see that nothing failed, or that a cast
 * failed.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPIBeamAlt.h"
#include "FinPIStemAlt.h"

namespace {

using case_names::PrintTo;

class FinPIBeamAltTest : public DetailsTest {
protected:
    void SetUp() override {
        DetailsTest::SetUp();
        // Both entries have duration 512 and only the first carries the stem-details flag, so the
        // commit test on slot 1 sees the detail itself set and clear that flag.
        SetFrame(1, 1, 0, {Note(512, FX_ENTRY_STEM_DETAILS), Note(512)});
        Load();
    }
    // The document's beam style (word +0 of the beaming preferences).
    static void SetBeamStyle(twobyte style) {
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        EditRecord<EDTBeamPreferences>(EDTBeamPreferences_TAG, id, 0x09000000,
                                       [style](EDTBeamPreferences& prefs) { prefs.beamStyle = style; });
    }
};

TEST_F(FinPIBeamAltTest, ANewRecordIsTheDefaultStampedWithTheBeamStyle) {
    SetBeamStyle(2);
    const FinPIBeamAlt beam(At(0), PrimaryBeamUp_TAG, -1);
    EXPECT_EQ(beam.styleStamp, 2);
    EXPECT_EQ(beam.width, FinPIBeamAlt::kDefaultWidth);
    EXPECT_EQ(beam.startAdjust, 0);
    EXPECT_EQ(beam.endAdjust, 0);
    EXPECT_TRUE(beam.IsEmpty());
}

struct EmptyCase {
    const char* label;
    void (*change)(EDTBeamAltRecord&);
    bool empty;
};

class FinPIBeamAltEmptyTest : public FinPIBeamAltTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(FinPIBeamAltEmptyTest, EmptyWhenEqualToTheDefaultWithItsOwnKeyAndStamp) {
    FinPIBeamAlt beam(At(0), FinPIBeamAlt::kSecondaryUpTag, -1);
    GetParam().change(beam);
    EXPECT_EQ(static_cast<bool>(beam.IsEmpty()), GetParam().empty);
}

// Changing the key or the stamp leaves a record empty. Any other word that differs from the
// default makes it non-empty, and that includes a zero width and 768.
INSTANTIATE_TEST_SUITE_P(
    Fields, FinPIBeamAltEmptyTest,
    ::testing::Values(EmptyCase{"Key", [](EDTBeamAltRecord& r) { r.key = 512; }, true},
                      EmptyCase{"Stamp", [](EDTBeamAltRecord& r) { r.styleStamp = 5; }, true},
                      EmptyCase{"Word0", [](EDTBeamAltRecord& r) { r.word0 = 1; }, false},
                      EmptyCase{"StartAdjust", [](EDTBeamAltRecord& r) { r.startAdjust = 6; }, false},
                      EmptyCase{"Word4", [](EDTBeamAltRecord& r) { r.word4 = 1; }, false},
                      EmptyCase{"EndAdjust", [](EDTBeamAltRecord& r) { r.endAdjust = -6; }, false},
                      EmptyCase{"ZeroWidth", [](EDTBeamAltRecord& r) { r.width = 0; }, false},
                      EmptyCase{"OwnWidth", [](EDTBeamAltRecord& r) { r.width = 768; }, false},
                      EmptyCase{"Tail", [](EDTBeamAltRecord& r) { r.words14[2] = 1; }, false}),
    CaseLabel);

TEST_F(FinPIBeamAltTest, PrimaryBeamsMatchByTagAndSecondaryBeamsByKey) {
    FinPIBeamAlt primary(At(0), PrimaryBeamUp_TAG, -1);
    FinPIBeamAlt otherPrimary(At(1), PrimaryBeamUp_TAG, -1);
    otherPrimary.key = 512;
    // Primary records match on their tag alone, so the other record's differing key does not
    // matter.
    EXPECT_TRUE(primary.IsSame(otherPrimary));
    EXPECT_FALSE(primary.IsSame(FinPIBeamAlt(At(1), PrimaryBeamDown_TAG, -1)));

    FinPIBeamAlt secondary(At(0), FinPIBeamAlt::kSecondaryDownTag, -1);
    secondary.key = 256;
    FinPIBeamAlt otherSecondary(At(1), FinPIBeamAlt::kSecondaryDownTag, -1);
    otherSecondary.key = 256;
    EXPECT_TRUE(secondary.IsSame(otherSecondary));
    otherSecondary.key = 128;
    EXPECT_FALSE(secondary.IsSame(otherSecondary));
    EXPECT_EQ(Pending(), nullptr);

    // A detail of another class fails the cast inside IsSame, which then returns false and leaves
    // the cast failure as the pending error.
    EXPECT_FALSE(primary.IsSame(FinPIStemAlt(At(1), UnbeamedStem_TAG, -1)));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FinPIBeamAltTest, CopyingTakesTheWholeRecordButKeepsItsOwnStamp) {
    SetBeamStyle(1);
    FinPIBeamAlt source(At(0), PrimaryBeamDown_TAG, -1);
    source.startAdjust = 6;
    source.width = 768;
    source.styleStamp = 3;
    FinPIBeamAlt target(At(1), PrimaryBeamDown_TAG, -1);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.startAdjust, 6);
    EXPECT_EQ(target.width, 768);
    // The target takes stamp 1 from the document's style, not 3 from the source.
    EXPECT_EQ(target.styleStamp, 1);

    EXPECT_FALSE(target.CopyAttributes(FinPIStemAlt(At(1), UnbeamedStem_TAG, -1), 0));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
}

TEST_F(FinPIBeamAltTest, ACommittedDefaultRecordGoesAwayAndWithItTheStemFlag) {
    SetBeamStyle(1);
    FinPIEntryPtr entry = At(1);
    FinPIBeamAlt beam(entry, PrimaryBeamUp_TAG, -1);
    beam.startAdjust = 12;
    ASSERT_TRUE(beam.Commit(entry));
    // The stored record keeps the default width and gets stamp 1, though only the start adjustment
    // was changed.
    const auto stored = Records<EDTBeamAltRecord>(1, PrimaryBeamUp_TAG);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].styleStamp, 1);
    EXPECT_EQ(stored[0].width, FinPIBeamAlt::kDefaultWidth);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);

    beam.startAdjust = 0;
    ASSERT_TRUE(beam.Commit(entry));
    // Setting startAdjust back to 0 makes the record equal to the default, so this commit deletes
    // it. With no other stem detail on slot 1, the flag goes as well.
    EXPECT_EQ(Count(1, PrimaryBeamUp_TAG), 0u);
    EXPECT_EQ(Flags(1) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPIBeamAltTest, CopyingAPrimaryRecordReplacesTheTargetsOne) {
    EDTBeamAltRecord record{};
    record.width = FinPIBeamAlt::kDefaultWidth;
    record.startAdjust = 18;
    // The source record on slot 0 is attached directly rather than committed, and holds start
    // adjustment 18.
    Attach(0, PrimaryBeamUp_TAG, record);
    FinPIEntryPtr target = At(1);
    FinPIBeamAlt old(target, PrimaryBeamUp_TAG, -1);
    old.startAdjust = 4;
    ASSERT_TRUE(old.Commit(target));

    FinPIBeamAlt source(At(0), PrimaryBeamUp_TAG, -1);
    tbool changed = 0;
    // CopyDetail overwrites slot 1's committed record (startAdjust 4) with the source's, leaving
    // one record that holds 18. The changed flag is expected to stay 0.
    ASSERT_TRUE(FinPIBeamAlt(target, PrimaryBeamUp_TAG, -1).CopyDetail(source, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    const auto copied = Records<EDTBeamAltRecord>(1, PrimaryBeamUp_TAG);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].startAdjust, 18);
}

}  // namespace
