/*
 * Checks how a beam group spanning a whole frame gets its stem lengths, angle, direction, short
 * end and French-beam stems from the layout's defaults and from alternate stem-length records.
 * Each test writes music, may attach records with AttachMarked, builds the group through Whole,
 * and compares the results taken under kOwn. The writing tests go through SetBeamStemLengths or
 * ProcessFrenchBeam and then read back the records or flags left on the entries.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "BeamFixture.h"
#include "CaseNames.h"
#include "FinPIStem.h"

namespace {

using case_names::PrintTo;

// Eighths joined in one beam ('=' keeps the third from starting a beam on its beat). Under the layout's
// default stems of 84 EVPU the beam runs straight through the ends' default tips.
class FinPIBeamStemsTest : public BeamFixture {
protected:
    // Spans slot 0 through EntryCount() - 1, so four eighths give Group(0, 3).
    FinPIBeam Whole() const { return Group(0, static_cast<short>(m_frame.EntryCount() - 1)); }
    long Length(short slot) const { return At(slot).StemLength(kOwn); }
};

// Steps 4 to 7 lie at positions -6 to -3: stems up, default tips 12 and 48. A record moving the start by
// 6 and the end by 6 - 12 gives the tips 18 and 42 and the stems 90 and 78.
TEST_F(FinPIBeamStemsTest, DefaultLengthsOfTheEndsLeaveThePrimaryRecordOut) {
    Music("e4 e5 =e6 e7");
    // The adjustments 6 and -12 are the ones SetBeamStemLengths(90, 78) writes in a later test.
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6, -12));
    const FinPIBeam beam = Whole();
    EXPECT_EQ(Length(0), 90);
    EXPECT_EQ(Length(3), 78);
    EXPECT_EQ(beam.BegDefaultStemLen(kOwn), 84);
    EXPECT_EQ(beam.EndDefaultStemLen(kOwn), 84);
    // The angle is the end tip less the start tip, 42 - 18 = 24, and a rising beam gives direction
    // 1.
    EXPECT_EQ(beam.ActualBeamAngle(kOwn), 24);
    EXPECT_EQ(beam.ActualBeamDirection(kOwn), 1);
}

// The layout draws no record written under another beam style, and the group takes nothing off for it.
TEST_F(FinPIBeamStemsTest, ARecordOfAnotherBeamStyleIsNotTakenOff) {
    Music("e4 e5 =e6 e7");
    // The trailing 2 is the only difference from the previous record, and with it the start stem
    // keeps 84.
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6, -12, 2));
    const FinPIBeam beam = Whole();
    EXPECT_EQ(Length(0), 84);
    EXPECT_EQ(beam.BegDefaultStemLen(kOwn), 84);
    EXPECT_EQ(beam.EndDefaultStemLen(kOwn), 84);
}

TEST_F(FinPIBeamStemsTest, TheHeldRecordsAdjustmentsCountOnlyUnderItsOwnBeamStyle) {
    Music("e4 e5 =e6 e7");
    AttachMarked(0, PrimaryBeamUp_TAG, AltRecord(0, 6, -12));
    FinPIBeam beam = Whole();
    // With the stamp set to 5, the held record's adjustments enter the defaults: 84 + 6 = 90 at
    // the start and 84 + 6 - 12 = 78 at the end.
    beam.AltRecord().styleStamp = 5;
    EXPECT_EQ(beam.BegDefaultStemLen(kOwn), 90);
    EXPECT_EQ(beam.EndDefaultStemLen(kOwn), 78);
}

// One row of the table: label names the case, angle and direction are the expected results, and
// shortSlot is the slot expected to be the short end.
struct AngleCase {
    const char* label;
    const char* music;
    twobyte angle;
    short direction;
    short shortSlot;
};

class FinPIBeamAngleTest : public FinPIBeamStemsTest, public ::testing::WithParamInterface<AngleCase> {};

// For RisingStemsUp the default tips 12 and 48 give 48 - 12 = 36. Under up stems the highest note,
// slot 3, lies nearest the beam. ShortEndIsLaunch must hold exactly when shortSlot is 0.
TEST_P(FinPIBeamAngleTest, TheAngleRunsFromTheStartTipToTheEndTipAndTheShortStemIsNearerTheBeam) {
    const AngleCase& c = GetParam();
    Music(c.music);
    const FinPIBeam beam = Whole();
    EXPECT_EQ(beam.ActualBeamAngle(kOwn), c.angle);
    EXPECT_EQ(beam.ActualBeamDirection(kOwn), c.direction);
    EXPECT_EQ(beam.ShortEnd(kOwn).EntryNumber(), At(c.shortSlot).EntryNumber());
    EXPECT_EQ(static_cast<bool>(beam.ShortEndIsLaunch(kOwn)), c.shortSlot == 0);
}

// Steps 8 to 11 lie above the middle line: stems down.
INSTANTIATE_TEST_SUITE_P(Angles, FinPIBeamAngleTest,
                         ::testing::Values(AngleCase{"RisingStemsUp", "e4 e5 =e6 e7", 36, 1, 3},
                                           AngleCase{"FallingStemsUp", "e7 e6 =e5 e4", -36, -1, 0},
                                           AngleCase{"RisingStemsDown", "e8 e9 =e10 e11", 36, 1, 0},
                                           AngleCase{"FallingStemsDown", "e11 e10 =e9 e8", -36, -1, 3},
                                           AngleCase{"LevelEnds", "e4 e6 =e6 e4", 0, 0, 0}),
                         CaseLabel);

TEST_F(FinPIBeamStemsTest, SettingTheEndsLengthsWritesTheAdjustmentsTheLayoutApplies) {
    Music("e4 e5 =e6 e7");
    FinPIBeam beam = Whole();
    // The start adjustment is 90 - 84 = 6. The end adjustment is taken after the start's: (78 -
    // 84) - 6 = -12.
    beam.SetBeamStemLengths(90, 78);
    EXPECT_EQ(beam.AltRecord().startAdjust, 6);
    EXPECT_EQ(beam.AltRecord().endAdjust, -12);
    FinPIEntryPtr start = At(0);
    ASSERT_TRUE(beam.CommitAltRecord(start));
    ASSERT_TRUE(m_frame.SaveTGF());
    FinPIMetricsCache::InitCache();
    EXPECT_EQ(Length(0), 90);
    EXPECT_EQ(Length(3), 78);

    FinPIBeam again = Whole();
    // The defaults give adjustments of 0 and (84 - 84) - 0 = 0, and the record then tests as
    // empty.
    again.SetBeamStemLengths(84, 84);
    EXPECT_TRUE(again.IsAltRecordEmpty(&again.AltRecord()));
}

TEST_F(FinPIBeamStemsTest, AdjustmentsBeyondSixteenBitsStopAtTheLimit) {
    Music("e4 e5 =e6 e7");
    FinPIBeam beam = Whole();
    // Both adjustments fall outside the signed 16-bit range, so each is held at its limit.
    beam.SetBeamStemLengths(40000, -40000);
    EXPECT_EQ(beam.AltRecord().startAdjust, 32767);
    EXPECT_EQ(beam.AltRecord().endAdjust, -32768);
}

TEST_F(FinPIBeamStemsTest, AFlattenedBeamLengthensTheLongEndUpToTheShortEndsTip) {
    Music("e4 e5 =e6 e7");
    long beg = 0;
    long end = 0;
    // The tips differ by 48 - 12 = 36, so the start stem grows to 84 + 36 = 120 while the end
    // keeps 84.
    Whole().GetStemLengthsForFlattenedBeam(beg, end, kOwn);
    EXPECT_EQ(beg, 120);
    EXPECT_EQ(end, 84);

    Music("e4 e6 =e6 e4");
    Whole().GetStemLengthsForFlattenedBeam(beg, end, kOwn);
    EXPECT_EQ(beg, 84);
    EXPECT_EQ(end, 84);
}

TEST_F(FinPIBeamStemsTest, TheMinimumDistanceIsTheClosestEntrysStemLessItsBeams) {
    Music("e4 e5 =e6 e7");
    const FinPIBeam beam = Whole();
    // Slot 3's note lies highest under up stems, so it is closest to the beam, and its distance is
    // 84 less 12.
    EXPECT_EQ(beam.GetClosestEntryToBeam(kOwn).EntryNumber(), At(3).EntryNumber());
    EXPECT_EQ(beam.GetMinDistanceToBeam(kOwn), 84 - 12);
}

TEST_F(FinPIBeamStemsTest, TheStartsBeamExtensionLimitsTheUnbrokenBeams) {
    Music("s4 s5 s6 s7");
    // Without an extension record the answer is 3; the start's record cuts it to 1.
    EXPECT_EQ(Whole().MaxUnbrokenBeam(3), 3);
    EDTBeamExtension extension{};
    extension.left = 24;
    extension.right = -24;
    extension.flags = 0x0800 | (0x0200 >> 1);
    AttachMarked(0, BeamExtensionUp_TAG, extension, FX_ENTRY_BEAM_EXTENSION);
    EXPECT_EQ(Whole().MaxUnbrokenBeam(3), 1);
}

// A thirty-second between sixteenths: its second beam starts and ends with it, so its stem ends at that
// beam, 12 + 18 - 12 EVPU short of the primary beam.
TEST_F(FinPIBeamStemsTest, FrenchBeamsShortenTheStemsUnderSecondaryBeamsAndClearingUndoesIt) {
    Music("e0 s1 t2 s3 e4");
    FinPIBeam beam = Whole();
    // With argument 0, only the thirty-second at slot 2 gets a BeamedStem record (up offset -18,
    // down offset 0) and the stem-details flag.
    ASSERT_TRUE(beam.ProcessFrenchBeam(m_frame, kOwn, 0));
    const auto stems = Records<STHG>(2, BeamedStem_TAG);
    ASSERT_EQ(stems.size(), 1u);
    EXPECT_EQ(stems[0].upOffset, -18);
    EXPECT_EQ(stems[0].downOffset, 0);
    EXPECT_EQ(Flags(2) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    for (const short slot : {0, 1, 3, 4}) {
        EXPECT_EQ(Count(slot, BeamedStem_TAG), 0u) << slot;
    }

    // Argument 1 takes that record and the flag away again.
    ASSERT_TRUE(beam.ProcessFrenchBeam(m_frame, kOwn, 1));
    EXPECT_EQ(Count(2, BeamedStem_TAG), 0u);
    EXPECT_EQ(Flags(2) & FX_ENTRY_STEM_DETAILS, 0u);
}

TEST_F(FinPIBeamStemsTest, FrenchBeamsLeaveCustomStemsAndSingleEntriesAlone) {
    Music("e0 s1 t2 s3 e4");
    EDTCustomStemMods custom{};
    AttachMarked(2, CustomStemUp_TAG, custom);
    // The custom stem on slot 2 keeps the pass from writing a BeamedStem record, though the pass
    // still succeeds.
    ASSERT_TRUE(Whole().ProcessFrenchBeam(m_frame, kOwn, 0));
    EXPECT_EQ(Count(2, BeamedStem_TAG), 0u);
    // A group made of entry 2 alone is refused.
    EXPECT_FALSE(Group(2, 2).ProcessFrenchBeam(m_frame, kOwn, 0));
}

}  // namespace
