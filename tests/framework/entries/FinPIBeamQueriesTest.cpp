/*
 * Checks the read-only queries of a beam group over a short measure of eighths, sixteenths,
 * thirty-seconds and rests. The queries cover counts of entries and beams, voice-two entries
 * inside the group, and rests, flags, stem overrides and custom stems at its ends. They also cover
 * rhythmic slashes on the staff. Construction reads the beam preference blocks; a failed read
 * leaves a pending I/O error naming the block's tag, plus a zeroed alteration record. Within one
 * host answer step, a block written between two groups is seen by the next group.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "BeamFixture.h"
#include "CaseNames.h"
#include "FinPIHostAnswers.h"

namespace {

using case_names::PrintTo;

class FinPIBeamQueriesTest : public BeamFixture {};

struct PrefFailureCase {
    const char* label;
    EXTAG tag;
};

class FinPIBeamPrefFailureTest : public BeamFixture, public ::testing::WithParamInterface<PrefFailureCase> {};

TEST_P(FinPIBeamPrefFailureTest, AnUnreadablePreferenceBlockEndsConstructionWithAZeroRecord) {
    Music("e0 e1");
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6));
    // Fails the host's data load for the case's tag, so the group's preference read stops during
    // construction.
    FXSim_FailCall("FX_LoadEData", 0, GetParam().tag, 0);
    const FinPIBeam beam = Group(0, 1);
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29998);
    EXPECT_EQ(PendingFunction(), "FinPIBeam::InitPrefs");
    const auto* failed = dynamic_cast<const FinPIEDataIOFailed*>(Pending());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->Tag(), GetParam().tag);
    // Because construction was cut short, the record attached to slot 0 is never loaded. The tag
    // stays 0 and the record is all zeros, width included, rather than the default.
    EXPECT_EQ(beam.AltTag(), 0u);
    EXPECT_EQ(beam.AltRecord().startAdjust, 0);
    EXPECT_EQ(beam.AltRecord().width, 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, FinPIBeamPrefFailureTest,
                         ::testing::Values(PrefFailureCase{"BeamOptions", 'ot41'},
                                           PrefFailureCase{"BeamSlope", 'ot20'},
                                           PrefFailureCase{"BeamWidth", 'ot62'}),
                         CaseLabel);

// Inside a step the groups share the preference blocks read last; a block written between two groups is
// seen by the second.
TEST_F(FinPIBeamQueriesTest, APreferenceWrittenInsideAStepIsSeenByTheNextGroup) {
    Music("e0 e1");
    const FinPIHostAnswers::Step step;
    const twobyte slope = Group(0, 1).EffectiveBeamSlope();
    const long width = Group(0, 1).BeamWidth();
    // Only the slope block changes here, so the width read by the next group stays as it was.
    SetPrefWord(20, 0, static_cast<twobyte>(slope + 5));
    EXPECT_EQ(Group(0, 1).EffectiveBeamSlope(), slope + 5);
    EXPECT_EQ(Group(0, 1).BeamWidth(), width);
    SetPrefWord(62, 5, static_cast<twobyte>(width + 64));
    EXPECT_EQ(Group(0, 1).BeamWidth(), width + 64);
    // Beam style 1 makes the effective slope 0 whatever the slope block holds, while the width
    // written above still applies.
    SetBeamStyle(1);
    EXPECT_EQ(Group(0, 1).EffectiveBeamSlope(), 0) << "a flat beam style";
    EXPECT_EQ(Group(0, 1).BeamWidth(), width + 64);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIBeamQueriesTest, CountsTheEntriesAndTheBeamsOfTheGroupsKind) {
    Music("e0 s1 gt2 e3");
    const FinPIBeam beam = Group(0, 3);
    // The grace entry at slot 2 is counted among the four entries. The group's beam count is 2,
    // taken from the sixteenth, while the grace thirty-second alone gives 3.
    EXPECT_EQ(beam.GetNumberOfNotes(), 4);
    EXPECT_EQ(beam.GetNumberOfBeams(), 2);
    EXPECT_EQ(Group(2, 2).GetNumberOfBeams(), 3);
    EXPECT_FALSE(beam.HasV2Embedded());
}

TEST_F(FinPIBeamQueriesTest, VoiceTwoEntriesInsideTheGroupAreEmbedded) {
    Music("e0 (e4) e1 e2 h0");
    const FinPIBeam beam = Group(0, 3);
    // The voice-two entry at slot 1 is left out of the count, so slots 0 to 3 hold three entries.
    EXPECT_EQ(beam.GetNumberOfNotes(), 3);
    EXPECT_TRUE(beam.HasV2Embedded());
}

struct EndPointCase {
    const char* label;
    const char* music;
    short first, last;
    bool restAtEnd;
};

class FinPIBeamEndPointTest : public BeamFixture, public ::testing::WithParamInterface<EndPointCase> {};

TEST_P(FinPIBeamEndPointTest, ARestAtEitherEndIsFound) {
    const EndPointCase& c = GetParam();
    Music(c.music);
    EXPECT_EQ(static_cast<bool>(Group(c.first, c.last).HasRestAtEndPoint()), c.restAtEnd);
}

// A one-entry group that is a rest counts as a rest at an end point, while a rest between two
// notes does not.
INSTANTIATE_TEST_SUITE_P(Ends, FinPIBeamEndPointTest,
                         ::testing::Values(EndPointCase{"RestAtTheEnd", "e0 e1 er", 0, 2, true},
                                           EndPointCase{"RestAtTheStart", "er e1 e2", 0, 2, true},
                                           EndPointCase{"RestInside", "e0 er e2", 0, 2, false},
                                           EndPointCase{"OneRest", "er e1 e2", 0, 0, true},
                                           EndPointCase{"OneNote", "e0 er e2", 0, 0, false}),
                         CaseLabel);

TEST_F(FinPIBeamQueriesTest, FlagsOfTheEndsAreTestedTheEndOnlyInALongerGroup) {
    Music("e0 e1 e2");
    m_frame.TGF()->entries[2].flags |= FX_ENTRY_BIT31;
    // Any bit of the mask set on the end entry is enough; entry 2 carries BIT31 but not HIDDEN.
    EXPECT_TRUE(Group(0, 2).CheckStartEndFlags(FX_ENTRY_BIT31 | FX_ENTRY_HIDDEN));
    // A group ending at slot 1 leaves the flagged entry outside it.
    EXPECT_FALSE(Group(0, 1).CheckStartEndFlags(FX_ENTRY_BIT31));
    EXPECT_FALSE(Group(0, 2).CheckStartEndFlags(FX_ENTRY_HIDDEN));
    m_frame.TGF()->entries[0].flags |= FX_ENTRY_BIT31;
    // In a one-entry group, the single entry is both ends.
    EXPECT_TRUE(Group(0, 0).CheckStartEndFlags(FX_ENTRY_BIT31));
}

TEST_F(FinPIBeamQueriesTest, AnOverrideCountsOnlyUpToTheEndEntry) {
    Music("e0 e1 e2");
    EXPECT_FALSE(Group(0, 2).HasOverrideStem());
    m_frame.TGF()->entries[2].flags |= FX_ENTRY_STEM_FROZEN;
    EXPECT_TRUE(Group(0, 2).HasOverrideStem());
    // The frozen stem on slot 2 lies outside a group that ends at slot 1.
    EXPECT_FALSE(Group(0, 1).HasOverrideStem());
}

TEST_F(FinPIBeamQueriesTest, RhythmicSlashesAreFoundOnTheEntriesStaff) {
    Music("e0 e1");
    EXPECT_FALSE(Group(0, 1).HasRhythmicSlashNotation());
    // Setting the staff's alternate notation to 2 is enough for the query to answer true.
    EditStaff(1, [](EDTStaffSpec2012& spec) { spec.altNotation = 2; });
    EXPECT_TRUE(Group(0, 1).HasRhythmicSlashNotation());
}

TEST_F(FinPIBeamQueriesTest, ACustomStemCountsAtTheEndsOnly) {
    Music("e0 e1 e2");
    EDTCustomStemMods stem{};
    AttachMarked(1, CustomStemUp_TAG, stem);
    // The custom stem on slot 1 sits inside the 0–2 group and is ignored. As the end of 0–1 it
    // counts, but only for the up tag it was stored under, so kDown finds nothing.
    EXPECT_FALSE(Group(0, 2).HasCustomStemAtEndPoint(kOwn));
    EXPECT_TRUE(Group(0, 1).HasCustomStemAtEndPoint(kOwn));
    EXPECT_FALSE(Group(0, 1).HasCustomStemAtEndPoint(kDown));
    EXPECT_FALSE(Group(0, 0).HasCustomStemAtEndPoint(kOwn));
}

TEST_F(FinPIBeamQueriesTest, ASingleEntryIsAGroupOfOne) {
    Music("s0 s1");
    const FinPIBeam beam = Group(1, 1);
    EXPECT_TRUE(beam.IsSingleEntry());
    EXPECT_EQ(beam.GetNumberOfNotes(), 1);
    // A lone sixteenth still reports its two beams, yet has no singleton stub.
    EXPECT_EQ(beam.GetNumberOfBeams(), 2);
    EXPECT_FALSE(beam.HasSingletonBeamStub());
}

}  // namespace
