/*
 * Checks how a tuplet finds its vertical place from its launch note, the stem added on the stem
 * side, its two vertical offsets and its slope. On the beam side of stems down a direction of -1
 * turns the offsets over. Placed loads the music's first tuplet and overwrites its flags and both
 * vertical offsets, so each expected value is the launch note's position plus those numbers. Other
 * tests compare the tuplet's own side with the side the host would pick, which IsFinaleStemSide
 * derives from the offsets and half the slope. A last fixture checks the stem length used on the
 * beam side.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "CaseNames.h"
#include "FinPITuplet.h"
#include "StemDirections.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

class FinPITupletPositionTest : public TupletsTest {
protected:
    // The tuplet of the music's first entry with its flag word and vertical offsets.
    FinPITuplet Placed(const char* music, utwobyte flags, twobyte tupletV = 0, twobyte bracketV = 0) {
        Music(music);
        FinPITuplet tuplet = Tuplet();
        tuplet.flags = flags;
        tuplet.offsets[FinPITuplet::kTupletV] = tupletV;
        tuplet.offsets[FinPITuplet::kBracketV] = bracketV;
        return tuplet;
    }
};

TEST_F(FinPITupletPositionTest, TheTupletLaunchesFromTheTopNoteOrUnderTheNotesFromTheBottomOne) {
    // The chord's top note, slot 1 at -72, is the launch note by default; under the notes the
    // bottom one, slot 0 at -120, is used; a tuplet with no entry has no valid launch note.
    Music("3:2{e0,4 e1 e2} h4 q0");
    FinPITuplet tuplet = Tuplet();
    EXPECT_EQ(tuplet.LaunchNote().NoteSlotIndex(), 1);
    EXPECT_EQ(tuplet.LaunchNoteVPos(), -72);
    tuplet.flags = FinPITuplet::kUnderNotes;
    EXPECT_EQ(tuplet.LaunchNote().NoteSlotIndex(), 0);
    EXPECT_EQ(tuplet.LaunchNoteVPos(), -120);
    EXPECT_FALSE(FinPITuplet(FinPIEntryPtr(), 0).LaunchNote().IsValidNote());
}

struct VPosCase {
    const char* label;
    utwobyte flags;
    Dir dir;
    short staffVPos;
};

class FinPITupletVPosTest : public FinPITupletPositionTest, public ::testing::WithParamInterface<VPosCase> {};

TEST_P(FinPITupletVPosTest, TheStemSideAddsAStemAndTheOffsetsMoveTheTuplet) {
    // Launch note at -120, a stem of 84 on the stem side, offsets 10 and -4.
    const FinPITuplet tuplet = Placed(kStemsUp, GetParam().flags, 10, -4);
    EXPECT_EQ(tuplet.StaffVPos(GetParam().dir), GetParam().staffVPos);
}

// The stem is added upward for the stem side above the notes and downward under them: -120 + 84 +
// 10 - 4 = -30 for stems up and -120 - 84 + 10 - 4 = -198 under stems down; on the note side no
// stem is added, giving -114; kOwn takes the music's own up stems.
INSTANTIATE_TEST_SUITE_P(Sides, FinPITupletVPosTest,
                         ::testing::Values(VPosCase{"AboveStemsUp", 0, kUp, -30},
                                           VPosCase{"AboveStemsDown", 0, kDown, -114},
                                           VPosCase{"AboveOwnDirection", 0, kOwn, -30},
                                           VPosCase{"UnderStemsDown", FinPITuplet::kUnderNotes, kDown, -198},
                                           VPosCase{"UnderStemsUp", FinPITuplet::kUnderNotes, kUp, -114}),
                         CaseLabel);

TEST_F(FinPITupletPositionTest, WithoutAFrameOnlyTheOffsetsCount) {
    FinPITuplet tuplet(FinPIEntryPtr(), 0);
    tuplet.offsets[FinPITuplet::kTupletV] = 10;
    tuplet.offsets[FinPITuplet::kBracketV] = -4;
    // With no entry there is no launch note and no stem, so only 10 - 4 = 6 is left, and neither
    // side counts as the stem side.
    EXPECT_EQ(tuplet.StaffVPos(kUp), 6);
    EXPECT_FALSE(tuplet.IsStemSide(kUp));
    EXPECT_FALSE(tuplet.IsFinaleStemSide(kUp));
}

TEST_F(FinPITupletPositionTest, TheNumberStandsHalfTheSlopeHigher) {
    FinPITuplet tuplet = Placed(kStemsUp, 0, 10, -4);
    // From -30 the number rises by half the slope: 5.5 lands at -24 and -5.5 at -35, so the half
    // step is rounded toward zero.
    for (const auto& [slope, number] : {std::pair{0, -30}, std::pair{11, -24}, std::pair{-11, -35}}) {
        tuplet.slope = static_cast<twobyte>(slope);
        EXPECT_EQ(tuplet.NumberStaffVPos(kUp), number) << "slope " << slope;
    }
}

struct DirectionCase {
    const char* label;
    const char* music;
    utwobyte flags;
    Dir dir;
    short vd;
};

class FinPITupletDirectionTest : public FinPITupletPositionTest,
                                 public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(FinPITupletDirectionTest, OnlyTheBeamSideOfStemsDownFlipsTheOffsets) {
    const FinPITuplet tuplet = Placed(GetParam().music, GetParam().flags);
    EXPECT_EQ(tuplet.VerticalOffsetDirection(GetParam().dir), GetParam().vd);
}

// The direction is -1 only on the beam side when the stems go down, by their own direction or by
// the one asked for; asking up, stems up, unbeamed notes, another flag value or no flag all give
// 1.
INSTANTIATE_TEST_SUITE_P(
    Placements, FinPITupletDirectionTest,
    ::testing::Values(
        DirectionCase{"BeamSideStemsDown", kStemsDown, FinPITuplet::kBeamSidePlacement, kOwn, -1},
        DirectionCase{"BeamSideAskedDown", kStemsUp, FinPITuplet::kBeamSidePlacement, kDown, -1},
        DirectionCase{"BeamSideAskedUp", kStemsDown, FinPITuplet::kBeamSidePlacement, kUp, 1},
        DirectionCase{"BeamSideStemsUp", kStemsUp, FinPITuplet::kBeamSidePlacement, kOwn, 1},
        DirectionCase{"BeamSideUnbeamed", "3:2{q10 q8 q6} q4", FinPITuplet::kBeamSidePlacement, kOwn, 1},
        DirectionCase{"OtherMode", kStemsDown, 0x0020, kOwn, 1},
        DirectionCase{"NoMode", kStemsDown, 0, kOwn, 1}),
    CaseLabel);

struct TupletSlopeCase {
    const char* label;
    const char* music;
    utwobyte flags;
    short tupletV;
    short bracketV;
};

class FinPITupletSlopeTest : public FinPITupletPositionTest,
                             public ::testing::WithParamInterface<TupletSlopeCase> {};

TEST_P(FinPITupletSlopeTest, TheSlopeMovesTheNumberByHalfAndLeavesTheTuplet) {
    FinPITuplet tuplet = Placed(GetParam().music, GetParam().flags, 3, 7);
    const short before = tuplet.StaffVPos(kOwn);
    // SetSlope moves the number offset by half the change in slope and the bracket offset back by
    // the same amount, so StaffVPos stays put: 11 gives 3 + 5 = 8 and 7 - 5 = 2, while on the beam
    // side of stems down they move the other way, to -2 and 12; setting 0 again restores 3 and 7.
    tuplet.SetSlope(11, kOwn);
    EXPECT_EQ(tuplet.slope, 11);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletV], GetParam().tupletV);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketV], GetParam().bracketV);
    EXPECT_EQ(tuplet.StaffVPos(kOwn), before);
    tuplet.SetSlope(0, kOwn);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletV], 3);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketV], 7);
}

INSTANTIATE_TEST_SUITE_P(Placements, FinPITupletSlopeTest,
                         ::testing::Values(TupletSlopeCase{"Plain", kStemsUp, 0, 8, 2},
                                           TupletSlopeCase{"BeamSideStemsDown", kStemsDown,
                                                           FinPITuplet::kBeamSidePlacement, -2, 12}),
                         CaseLabel);

TEST_F(FinPITupletPositionTest, ASlopeBeyondSixteenBitsSaturates) {
    FinPITuplet tuplet = Placed(kStemsUp, 0);
    // The slope 100000 is held at 32767 before halving, and the half, 16383, goes to the number
    // and is taken from the bracket as usual.
    tuplet.SetSlope(100000, kOwn);
    EXPECT_EQ(tuplet.slope, 32767);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletV], 16383);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketV], -16383);
}

TEST_P(FinPITupletSlopeTest, SetStaffVPosLandsTheTupletThere) {
    FinPITuplet tuplet = Placed(GetParam().music, GetParam().flags, 3, 7);
    // Runs over the slope cases too; only the number offset changes to reach 40, so for the plain
    // case -120 + 84 + number + 7 = 40 needs a number offset of 69.
    tuplet.SetStaffVPos(40, kOwn);
    EXPECT_EQ(tuplet.StaffVPos(kOwn), 40);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketV], 7);
}

struct FinaleSideCase {
    const char* label;
    const char* music;
    utwobyte flags;
    short tupletV;
    short bracketV;
    short slope;
    Dir dir;
    bool stemSide;
};

class FinPITupletFinaleSideTest : public FinPITupletPositionTest,
                                  public ::testing::WithParamInterface<FinaleSideCase> {};

TEST_P(FinPITupletFinaleSideTest, TheHostPlacesByOffsetsAndHalfTheSlope) {
    const auto& c = GetParam();
    FinPITuplet tuplet = Placed(c.music, c.flags, c.tupletV, c.bracketV);
    tuplet.slope = c.slope;
    EXPECT_EQ(tuplet.IsFinaleStemSide(c.dir) != 0, c.stemSide);
}

// The sum of both offsets plus half the slope, with integer halving, decides the host's side. For
// up, -3 + 4 = 1 and 0 + (-1 / 2 = 0) = 0 count as the stem side, and -3 + 2 = -1 does not. For
// down, 1 is not the stem side and -1 is. On the beam side of stems down, 1 + 2 = 3 is turned over
// to -3, the stem side for down.
INSTANTIATE_TEST_SUITE_P(
    Offsets, FinPITupletFinaleSideTest,
    ::testing::Values(FinaleSideCase{"UpMinus3Slope8", kStemsUp, 0, -1, -2, 8, kUp, true},
                      FinaleSideCase{"UpMinus3Slope4", kStemsUp, 0, -1, -2, 4, kUp, false},
                      FinaleSideCase{"UpSlopeMinus1Truncates", kStemsUp, 0, 0, 0, -1, kUp, true},
                      FinaleSideCase{"DownMinus3Slope8", kStemsUp, 0, -1, -2, 8, kDown, false},
                      FinaleSideCase{"DownMinus3Slope4", kStemsUp, 0, -1, -2, 4, kDown, true},
                      FinaleSideCase{"OwnDirectionUp", kStemsUp, 0, -1, -2, 8, kOwn, true},
                      FinaleSideCase{"BeamSideFlipsTheOffsets", kStemsDown, FinPITuplet::kBeamSidePlacement,
                                     1, 2, 0, kDown, true}),
    CaseLabel);

struct OverCase {
    const char* label;
    const char* music;
    utwobyte flags;
    short tupletV;
    bool over;
};

class FinPITupletOverTest : public FinPITupletPositionTest, public ::testing::WithParamInterface<OverCase> {};

// IsOver matches IsStemSide(kUp) and is the opposite of IsStemSide(kDown). Stems up with offset 0
// put the tuplet at -36, above both heads, so over; -60 puts it at -96, between them. In the cases
// labelled manual the launch note at -120 is compared instead, except the one labelled one beam.
// Stems down at -48 meet the lower head and count as over, and -60 does not.
TEST_P(FinPITupletOverTest, OverTheOuterNoteheadsOrTheLaunchNote) {
    const FinPITuplet tuplet = Placed(GetParam().music, GetParam().flags, GetParam().tupletV);
    EXPECT_EQ(tuplet.IsOver() != 0, GetParam().over);
    EXPECT_EQ(tuplet.IsStemSide(kUp) != 0, GetParam().over);
    EXPECT_EQ(tuplet.IsStemSide(kDown) != 0, !GetParam().over);
}

// Stems up: the tuplet at -36 + offset, the outer noteheads at -120 and -72, the launch note at -120.
// Stems down: the tuplet at 0 + offset, the outer noteheads at 0 and -48.
INSTANTIATE_TEST_SUITE_P(
    Placements, FinPITupletOverTest,
    ::testing::Values(OverCase{"UpAboveTheHeads", kStemsUp, 0, 0, true},
                      OverCase{"UpBetweenTheHeads", kStemsUp, 0, -60, false},
                      OverCase{"UpManualAboveTheLaunchNote", kStemsUp, 0x1000, -60, true},
                      OverCase{"UpManualUnderTheLaunchNote", kStemsUp, 0x2000, -100, false},
                      OverCase{"UpManualInOneBeamUsesTheHeads", kStemsUp, 0x9000, -60, false},
                      OverCase{"DownAboveTheLowerHead", kStemsDown, 0, -48, true},
                      OverCase{"DownUnderTheLowerHead", kStemsDown, 0, -60, false}),
    CaseLabel);

struct DiscrepancyCase {
    const char* label;
    const char* music;
    utwobyte flags;
    short tupletV;
    Dir dir;
    short discrepancy;
};

class FinPITupletDiscrepancyTest : public FinPITupletPositionTest,
                                   public ::testing::WithParamInterface<DiscrepancyCase> {};

// The result is 1 when the tuplet is on the stem side and the host on the note side, -1 the other
// way round, and 0 when they agree or the format offset is ignored. With stems up and -30 the
// tuplet stands at -66, over the heads, while -30 is the note side for the host going up, giving
// 1. When down is asked the sides swap, giving -1.
TEST_P(FinPITupletDiscrepancyTest, TheSidesOfTheTupletAndOfTheHostAreCompared) {
    const auto& c = GetParam();
    const FinPITuplet tuplet = Placed(c.music, c.flags, c.tupletV);
    EXPECT_EQ(tuplet.HasFormatOffsetDiscrepancy(c.dir), c.discrepancy);
}

INSTANTIATE_TEST_SUITE_P(Placements, FinPITupletDiscrepancyTest,
                         ::testing::Values(DiscrepancyCase{"BothOnTheStemSide", kStemsUp, 0, 0, kUp, 0},
                                           DiscrepancyCase{"BothOnTheNoteSide", kStemsUp, 0, -60, kUp, 0},
                                           DiscrepancyCase{"HostOnTheNoteSide", kStemsUp, 0, -30, kUp, 1},
                                           DiscrepancyCase{"HostOnTheStemSide", kStemsUp, 0, -30, kDown, -1},
                                           DiscrepancyCase{"FormatOffsetIgnored", kStemsUp,
                                                           FinPITuplet::kIgnoreFormatOffset, -30, kUp, 0},
                                           DiscrepancyCase{"BeamSideOnTheNoteSide", kStemsDown,
                                                           FinPITuplet::kBeamSidePlacement, -600, kOwn, 1},
                                           DiscrepancyCase{"BeamSideOnTheStemSide", kStemsDown,
                                                           FinPITuplet::kBeamSidePlacement, 600, kOwn, 0}),
                         CaseLabel);

TEST_F(FinPITupletPositionTest, TheBeamSideNumberOfStemsDownMovesClearOfTheBeam) {
    FinPITuplet tuplet = Placed(kStemsDown, FinPITuplet::kBeamSidePlacement, 0, 10);
    tuplet.slope = 8;
    // FixBeamSideNumber moves the number by 78 in direction -1 and the bracket back by the same
    // 78, so the bracket offset becomes 10 + 78 = 88; with stems up nothing changes.
    tuplet.FixBeamSideNumber(kOwn);
    // 84 - 10 + 8 / 2 = 78, moved with vd = -1.
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletV], -78);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketV], 88);

    FinPITuplet stemsUp = Placed(kStemsUp, FinPITuplet::kBeamSidePlacement, 0, 10);
    stemsUp.FixBeamSideNumber(kOwn);
    EXPECT_EQ(stemsUp.offsets[FinPITuplet::kTupletV], 0);
    EXPECT_EQ(stemsUp.offsets[FinPITuplet::kBracketV], 10);
}

}  // namespace

class FinPITupletBeamSideTest : public FinPITupletPositionTest {};

TEST_F(FinPITupletBeamSideTest, OnTheBeamSideTheStemIsTheBeamedStemsDefaultLength) {
    Music(kStemsUp);
    // The group's beam starts 6 higher: the first stem is 90 long by default, against the plain 84.
    EDTBeamAltRecord raised{};
    raised.startAdjust = 6;
    Attach(0, PrimaryBeamUp_TAG, raised);
    FinPITuplet tuplet = Tuplet();
    // Without the beam-side flag the plain stem of 84 counts whatever the beam does, giving -120 +
    // 84 = -36; with the flag the beamed 90 gives -30.
    EXPECT_EQ(tuplet.StemSideOffset(kOwn), 84);
    EXPECT_EQ(tuplet.StaffVPos(kOwn), -36);
    tuplet.flags = FinPITuplet::kBeamSidePlacement;
    EXPECT_EQ(tuplet.StemSideOffset(kOwn), 90);
    EXPECT_EQ(tuplet.StaffVPos(kOwn), -30);
    // Under the notes of stems up the tuplet stands on the note side, where the beamed stem counts too.
    tuplet.flags = FinPITuplet::kBeamSidePlacement | FinPITuplet::kUnderNotes;
    EXPECT_EQ(tuplet.StaffVPos(kOwn), -120 + 90);
    tuplet.flags = FinPITuplet::kUnderNotes;
    EXPECT_EQ(tuplet.StaffVPos(kOwn), -120);
    // Reading the beamed stem length leaves no error pending.
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPITupletBeamSideTest, StemsDownOnTheBeamSideStandUnderTheBeam) {
    FinPITuplet tuplet = Placed(kStemsDown, FinPITuplet::kBeamSidePlacement, 10, 2);
    EXPECT_EQ(tuplet.StemSideOffset(kOwn), -84);
    // The top note at 0, the stem down to -84, the offsets turned over.
    EXPECT_EQ(tuplet.StaffVPos(kOwn), -84 - 12);
    // With the flag cleared the stem-side offset takes its sign from the direction: -84 for the
    // music's own down stems and 84 when up is asked.
    tuplet.flags = 0;
    EXPECT_EQ(tuplet.StemSideOffset(kOwn), -84);
    EXPECT_EQ(tuplet.StemSideOffset(kUp), 84);
}
