/*
 * Checks how a beam group loads, stamps, commits and deletes its alteration records on a
 * five-entry measure whose stems go up. The primary record sits on the group's start entry under a
 * tag chosen by stem direction. Secondary records sit on individual entries under secondary tags;
 * a key tells them apart and an index (inci) addresses them among the entry's records. Committing
 * a record equal to the default deletes it and clears the stem-details flag, unless other stem
 * records remain. A record stamped with another beam style counts as the default. Widths convert
 * from EFIX to the host's stored units, and each host refusal must leave a pending I/O error
 * naming the function and tag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "BeamFixture.h"
#include "CaseNames.h"
#include "FinPIHostVersion.h"

namespace {

using case_names::PrintTo;

// Four eighths low on the staff: stems up, so the records go under the up tags.
class FinPIBeamRecordsTest : public BeamFixture {
protected:
    void SetUp() override {
        BeamFixture::SetUp();
        Music("e0 e1 s2 s3 e4");
    }
    static bool Same(const EDTBeamAltRecord& a, const EDTBeamAltRecord& b) {
        // Compares raw bytes, so every field counts, key and stamp included.
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
};

TEST_F(FinPIBeamRecordsTest, ANewGroupHoldsTheDefaultRecordWithoutATag) {
    SetBeamStyle(3);
    const FinPIBeam beam = Group(0, 4);
    // No record is stored yet, so the tag is 0 while the held record is the default stamped with
    // style 3.
    EXPECT_EQ(beam.AltTag(), 0u);
    EXPECT_TRUE(Same(beam.AltRecord(), AltRecord(0, 0, 0, 3)));
    EXPECT_TRUE(beam.IsAltRecordEmpty(&beam.AltRecord()));
    // Own direction is up for these low notes. A second argument of 0 picks a primary tag, and 1
    // or 256 pick a secondary one.
    EXPECT_EQ(beam.GetExTag(kOwn, 0), PrimaryBeamUp_TAG);
    EXPECT_EQ(beam.GetExTag(kDown, 0), PrimaryBeamDown_TAG);
    EXPECT_EQ(beam.GetExTag(kOwn, 1), SecondaryBeamUp_TAG);
    EXPECT_EQ(beam.GetExTag(kDown, 256), SecondaryBeamDown_TAG);
}

TEST_F(FinPIBeamRecordsTest, AStoredPrimaryRecordLoadsWithTheGroup) {
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6, -12));
    const FinPIBeam beam = Group(0, 4);
    EXPECT_EQ(beam.AltTag(), PrimaryBeamUp_TAG);
    EXPECT_EQ(beam.AltRecord().startAdjust, 6);
    EXPECT_EQ(beam.AltRecord().endAdjust, -12);
}

TEST_F(FinPIBeamRecordsTest, ARecordOfAnotherBeamStyleLoadsAsDefaultAndIsStampedWhenCommitted) {
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6, -12, 1));
    FinPIBeam beam = Group(0, 4);
    // The tag shows the record was found, but its contents are replaced by the default because its
    // stamp 1 differs from the document's style.
    EXPECT_EQ(beam.AltTag(), PrimaryBeamUp_TAG);
    EXPECT_TRUE(Same(beam.AltRecord(), AltRecord(0, 0)));

    beam.AltRecord().endAdjust = 9;
    FinPIEntryPtr start = At(0);
    ASSERT_TRUE(beam.CommitAltRecord(start));
    const auto stored = Records<EDTBeamAltRecord>(0, PrimaryBeamUp_TAG);
    ASSERT_EQ(stored.size(), 1u);
    // The stored record holds only the new end adjustment: the old 6 and -12 are gone and the
    // stamp is rewritten to 0.
    EXPECT_TRUE(Same(stored[0], AltRecord(0, 0, 9, 0)));
}

TEST_F(FinPIBeamRecordsTest, CommittingAChangedRecordCreatesItAndMarksTheEntry) {
    SetBeamStyle(2);
    FinPIBeam beam = Group(0, 4);
    beam.AltRecord().startAdjust = 4;
    beam.AltRecord().styleStamp = 7;
    FinPIEntryPtr start = At(0);
    ASSERT_TRUE(beam.CommitAltRecord(start));
    // The first commit creates the record, so the group now holds its tag and the start entry gets
    // the stem-details flag.
    EXPECT_EQ(beam.AltTag(), PrimaryBeamUp_TAG);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    const auto stored = Records<EDTBeamAltRecord>(0, PrimaryBeamUp_TAG);
    ASSERT_EQ(stored.size(), 1u);
    // The caller's stamp 7 is replaced by the document's style 2 on storing.
    EXPECT_TRUE(Same(stored[0], AltRecord(0, 4, 0, 2)));

    beam.AltRecord().startAdjust = 5;
    ASSERT_TRUE(beam.CommitAltRecord(start));
    // A second commit saves over the same record instead of adding another.
    ASSERT_EQ(Records<EDTBeamAltRecord>(0, PrimaryBeamUp_TAG).size(), 1u);
    EXPECT_EQ(Records<EDTBeamAltRecord>(0, PrimaryBeamUp_TAG)[0].startAdjust, 5);
}

struct UnchangedCase {
    const char* label;
    bool stemRecordRemains;
};

class FinPIBeamUnchangedCommitTest : public FinPIBeamRecordsTest,
                                     public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(FinPIBeamUnchangedCommitTest,
       CommittingTheDefaultDeletesTheRecordAndClearsTheFlagUnlessStemDetailsRemain) {
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6));
    if (GetParam().stemRecordRemains) {
        // A beamed-stem record on the same entry keeps the stem-details flag set after the beam
        // record is deleted.
        STHG stem{};
        stem.upOffset = 3;
        AttachMarked(0, BeamedStem_TAG, stem);
    }
    FinPIBeam beam = Group(0, 4);
    beam.AltRecord().startAdjust = 0;
    FinPIEntryPtr start = At(0);
    ASSERT_TRUE(beam.CommitAltRecord(start));
    EXPECT_EQ(Count(0, PrimaryBeamUp_TAG), 0u);
    // After the delete the group holds no tag again, so a later commit would create the record.
    EXPECT_EQ(beam.AltTag(), 0u);
    EXPECT_EQ((Flags(0) & FX_ENTRY_STEM_DETAILS) != 0, GetParam().stemRecordRemains);
}

INSTANTIATE_TEST_SUITE_P(Commits, FinPIBeamUnchangedCommitTest,
                         ::testing::Values(UnchangedCase{"NothingElse", false},
                                           UnchangedCase{"StemRecordRemains", true}),
                         CaseLabel);

TEST_F(FinPIBeamRecordsTest, AnEmptyRecordEqualsTheDefaultWidthIncluded) {
    const FinPIBeam beam = Group(0, 4);
    EDTBeamAltRecord rec = AltRecord(256, 0, 0, 5);
    // Key 256 and stamp 5 don't matter. Width 0 differs from the default width, and so does a
    // changed end adjustment or a tail word.
    EXPECT_TRUE(beam.IsAltRecordEmpty(&rec));
    rec.width = 0;
    EXPECT_FALSE(beam.IsAltRecordEmpty(&rec));
    rec = AltRecord(256, 0, 1);
    EXPECT_FALSE(beam.IsAltRecordEmpty(&rec));
    rec = AltRecord(256, 0);
    rec.words14[2] = 1;
    EXPECT_FALSE(beam.IsAltRecordEmpty(&rec));
}

TEST_F(FinPIBeamRecordsTest, InitBeamAltForgetsTheStoredRecord) {
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6));
    FinPIBeam beam = Group(0, 4);
    beam.InitBeamAlt();
    EXPECT_EQ(beam.AltTag(), 0u);
    EXPECT_TRUE(Same(beam.AltRecord(), AltRecord(0, 0)));
    EDTBeamAltRecord rec{};
    // RevertToDefault writes the default into the caller's record, carrying the key it is given.
    beam.RevertToDefault(&rec, 128);
    EXPECT_TRUE(Same(rec, AltRecord(128, 0)));
}

struct WidthCase {
    const char* label;
    ufourbyte hostVersion;
    long efix;
    twobyte stored;
    long width;
};

class FinPIBeamWidthTest : public FinPIBeamRecordsTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(FinPIBeamWidthTest, WidthsAreStoredInTheHostsUnits) {
    const WidthCase& c = GetParam();
    FinPIHostVersion::value = c.hostVersion;
    FinPIBeam beam = Group(0, 4);
    // Below host 0x07000000 the width is stored in EVPU. For 1000 EFIX, 1000 / 64 = 15.625, stored
    // as 16 and read back as 1024. For 95 EFIX, 95 / 64 = 1.48, stored as 1 and read back as 64.
    // From 0x07000000 the EFIX value is stored as given, except that the default 768 is stored as
    // -1.
    beam.SetBeamWidth(c.efix);
    EXPECT_EQ(beam.AltRecord().width, c.stored);
    EXPECT_EQ(beam.BeamWidth(), c.width);
}

// The document's default width is 768 EFIX (12 EVPU).
INSTANTIATE_TEST_SUITE_P(Widths, FinPIBeamWidthTest,
                         ::testing::Values(WidthCase{"DefaultIsMinus1", 0x11000000, 768, -1, 768},
                                           WidthCase{"EfixFrom0700", 0x07000000, 1000, 1000, 1000},
                                           WidthCase{"EvpuBefore0700", 0x06FF0000, 1000, 16, 1024},
                                           WidthCase{"EvpuTruncatesAfterRounding", 0x06000000, 95, 1, 64},
                                           WidthCase{"ZeroWidth", 0x11000000, 0, 0, 0}),
                         CaseLabel);

TEST_F(FinPIBeamRecordsTest, SecondaryRecordsAreFoundByTheirKey) {
    AttachMarked(1, SecondaryBeamUp_TAG, AltRecord(128, 4));
    AttachMarked(1, SecondaryBeamUp_TAG, AltRecord(256, 7));
    const FinPIBeam beam = Group(0, 4);
    EDTBeamAltRecord rec{};
    short inci = 99;
    // Slot 1 holds two records and key 256 is the second, so its index is 1.
    ASSERT_TRUE(beam.LoadSecAltRecord(At(1), 256, &rec, &inci, kOwn));
    EXPECT_EQ(inci, 1);
    EXPECT_EQ(rec.startAdjust, 7);

    EXPECT_FALSE(beam.LoadSecAltRecord(At(1), 64, &rec, &inci, kOwn));
    // On a miss the index becomes -1 and the record is reset to the default carrying the asked
    // key.
    EXPECT_EQ(inci, -1);
    EXPECT_TRUE(Same(rec, AltRecord(64, 0)));
    // kDown looks under the down tag, where slot 1 has nothing.
    EXPECT_FALSE(beam.LoadSecAltRecord(At(1), 256, &rec, &inci, kDown));
    // A null index pointer is accepted; key 512 is not stored on slot 1.
    EXPECT_FALSE(beam.LoadSecAltRecord(At(1), 512, &rec, nullptr, kOwn));
}

TEST_F(FinPIBeamRecordsTest, SecondaryRecordsAreCreatedSavedAndDeletedByCommit) {
    const FinPIBeam beam = Group(0, 4);
    FinPIEntryPtr entry = At(2);
    EDTBeamAltRecord rec = AltRecord(256, 5, 0, 9);
    // Index -1 makes the commit create the record. The stored copy differs from rec only in losing
    // stamp 9.
    ASSERT_TRUE(beam.CommitSecAltRecord(entry, &rec, -1, kOwn));
    EXPECT_EQ(Flags(2) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    auto stored = Records<EDTBeamAltRecord>(2, SecondaryBeamUp_TAG);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(Same(stored[0], AltRecord(256, 5)));

    // Loading fills in the index that the following commits use to save or delete this record.
    short inci = -1;
    ASSERT_TRUE(beam.LoadSecAltRecord(entry, 256, &rec, &inci, kOwn));
    rec.startAdjust = -3;
    ASSERT_TRUE(beam.CommitSecAltRecord(entry, &rec, inci, kOwn));
    stored = Records<EDTBeamAltRecord>(2, SecondaryBeamUp_TAG);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].startAdjust, -3);

    rec.startAdjust = 0;
    // Start adjustment 0 makes the record default, so the commit deletes it and clears slot 2's
    // flag.
    ASSERT_TRUE(beam.CommitSecAltRecord(entry, &rec, inci, kOwn));
    EXPECT_EQ(Count(2, SecondaryBeamUp_TAG), 0u);
    EXPECT_EQ(Flags(2) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPIBeamRecordsTest, CreatingASecondaryRecordReportsItsInci) {
    AttachMarked(2, SecondaryBeamUp_TAG, AltRecord(256, 5));
    const FinPIBeam beam = Group(0, 4);
    FinPIEntryPtr entry = At(2);
    EDTBeamAltRecord rec = AltRecord(128, 2);
    short inci = -1;
    ASSERT_TRUE(beam.CreateSecAltRecord(entry, &rec, &inci, kOwn));
    // Slot 2 already holds one record, so the new one gets index 1.
    EXPECT_EQ(inci, 1);
}

// What a refusal case runs: the group, its start entry, and the entry at slot 2 with a secondary record.
struct RefusalTarget {
    FinPIBeam& beam;
    FinPIEntryPtr& start;
    FinPIEntryPtr& entry;
};

struct RefusalCase {
    const char* label;
    bool primaryStored;  // the primary record is written before the host starts refusing
    const char* call;
    long code;
    const char* function;
    EXTAG tag;
    bool (*run)(RefusalTarget&);
};

class FinPIBeamRefusalTest : public FinPIBeamRecordsTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

bool CommitChangedPrimary(RefusalTarget& t) {
    t.beam.AltRecord().startAdjust = 2;
    return t.beam.CommitAltRecord(t.start);
}
bool SavePrimary(RefusalTarget& t) {
    return t.beam.SaveAltRecord();
}
bool DeletePrimary(RefusalTarget& t) {
    return t.beam.DeleteAltRecord();
}
bool CommitNewSecondary(RefusalTarget& t) {
    EDTBeamAltRecord rec = BeamFixture::AltRecord(128, 6);
    // Index -1 and a key not yet on slot 2 make this a create.
    return t.beam.CommitSecAltRecord(t.entry, &rec, -1, FinPIUtil::STEMDIR_UNKNOWN);
}
bool CommitChangedSecondary(RefusalTarget& t) {
    EDTBeamAltRecord rec = BeamFixture::AltRecord(256, 6);
    // Index 0 is the key-256 record attached by the test, so this is a save.
    return t.beam.CommitSecAltRecord(t.entry, &rec, 0, FinPIUtil::STEMDIR_UNKNOWN);
}
bool CommitEmptiedSecondary(RefusalTarget& t) {
    EDTBeamAltRecord rec = BeamFixture::AltRecord(256, 0);
    // An all-default record at index 0 makes this a delete.
    return t.beam.CommitSecAltRecord(t.entry, &rec, 0, FinPIUtil::STEMDIR_UNKNOWN);
}

TEST_P(FinPIBeamRefusalTest, AHostRefusalIsParkedWithTheRecordsTag) {
    const RefusalCase& c = GetParam();
    AttachMarked(2, SecondaryBeamUp_TAG, AltRecord(256, 5));
    FinPIBeam beam = Group(0, 4);
    FinPIEntryPtr start = At(0);
    FinPIEntryPtr entry = At(2);
    RefusalTarget target{beam, start, entry};
    // Saving or deleting the primary record needs it to exist, so it is committed before the host
    // starts refusing.
    if (c.primaryStored) {
        ASSERT_TRUE(CommitChangedPrimary(target));
    }
    // Arms a failure of the named host call for the case's tag.
    FXSim_FailCall(c.call, 0, c.tag, 0);
    EXPECT_FALSE(c.run(target));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), c.code);
    EXPECT_EQ(PendingFunction(), c.function);
    const auto* failed = dynamic_cast<const FinPIEDataIOFailed*>(Pending());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Tag(), c.tag);
    if (!c.primaryStored) {
        // Where no primary record was stored, the failure leaves the group without a tag.
        EXPECT_EQ(beam.AltTag(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FinPIBeamRefusalTest,
    ::testing::Values(RefusalCase{"CreatePrimary", false, "FX_CreateEData", 29996,
                                  "FinPIBeam::CreateAltRecord", PrimaryBeamUp_TAG, CommitChangedPrimary},
                      RefusalCase{"SavePrimary", true, "FX_SaveEData", 29996, "FinPIBeam::SaveAltRecord",
                                  PrimaryBeamUp_TAG, SavePrimary},
                      RefusalCase{"DeletePrimary", true, "FX_DeleteEData", 29995,
                                  "FinPIBeam::DeleteAltRecord", PrimaryBeamUp_TAG, DeletePrimary},
                      RefusalCase{"CreateSecondary", false, "FX_CreateEData", 29996,
                                  "FinPIBeam::CreateSecAltRecord", SecondaryBeamUp_TAG, CommitNewSecondary},
                      RefusalCase{"SaveSecondary", false, "FX_SaveEData", 29996,
                                  "FinPIBeam::SaveSecAltRecord", SecondaryBeamUp_TAG, CommitChangedSecondary},
                      RefusalCase{"DeleteSecondary", false, "FX_DeleteEData", 29995,
                                  "FinPIBeam::DeleteSecAltRecord", SecondaryBeamUp_TAG,
                                  CommitEmptiedSecondary}),
    CaseLabel);

}  // namespace
