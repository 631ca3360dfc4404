#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FinPITuplet.h"
#include "StemDirections.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

class FinPITupletContourTest : public TupletsTest {};

// Triplets of unbeamed quarters with stems up: a step s sits at staff position s - 10 and its stem tip at
// 12 x (s - 10) + 84.
struct ContourCase {
    const char* label;
    const char* music;
    bool stemsJagged;
    bool notesJagged;
    bool stemSlope;
    bool noteSlope;
};

class FinPITupletJaggedTest : public TupletsTest, public ::testing::WithParamInterface<ContourCase> {};

TEST_P(FinPITupletJaggedTest, ContoursAgainstTheTrendAreJagged) {
    const auto& c = GetParam();
    Music(c.music);
    const FinPITuplet tuplet = Tuplet();
    EXPECT_EQ(tuplet.StemsHaveJaggedContour(kOwn) != 0, c.stemsJagged);
    EXPECT_EQ(tuplet.NotesHaveJaggedContour(kOwn) != 0, c.notesJagged);
    EXPECT_EQ(tuplet.NeedStemSlopeOffset(kUp) != 0, c.stemSlope);
    EXPECT_EQ(tuplet.NeedNoteSlopeOffset(kUp) != 0, c.noteSlope);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Contours, FinPITupletJaggedTest,
    ::testing::Values(ContourCase{"Rising", "3:2{q0 q2 q4} h0", false, false, true, false},
                      ContourCase{"Peak", "3:2{q0 q5 q2} h0", true, false, true, false},
                      ContourCase{"Dip", "3:2{q2 q0 q4} h0", false, true, true, false},
                      ContourCase{"LevelAtTheStart", "3:2{q4 q4 q0} h0", true, false, false, true},
                      ContourCase{"LevelAtTheEnd", "3:2{q0 q4 q4} h0", true, false, true, false},
                      ContourCase{"LevelLowStart", "3:2{q0 q0 q4} h0", false, true, true, false},
                      ContourCase{"EqualEnds", "3:2{q2 q0 q2} h0", false, true, false, false}),
    CaseLabel);

TEST_F(FinPITupletContourTest, SlopesDownwardNeedAnOffsetForStemsDown) {
    Music("3:2{q12 q10 q8} h0");
    const FinPITuplet tuplet = Tuplet();
    EXPECT_TRUE(tuplet.NeedStemSlopeOffset(kDown));
    EXPECT_FALSE(tuplet.NeedNoteSlopeOffset(kOwn));
    Music("3:2{q8 q10 q12} h0");
    EXPECT_FALSE(Tuplet().NeedStemSlopeOffset(kDown));
    EXPECT_TRUE(Tuplet().NeedNoteSlopeOffset(kOwn));
}

TEST_F(FinPITupletContourTest, StemsOutOfLinePushTheBracketOut) {
    // Tips -36, 24, -12: the inner stem reaches 36 above the higher end.
    Music("3:2{q0 q5 q2} h0");
    const FinPITuplet tuplet = Tuplet();
    EXPECT_EQ(tuplet.OffsetForOutOfLineStems(-100, kOwn), 36);
    EXPECT_EQ(tuplet.OffsetForOutOfLineStems(30, kOwn), 0);
    Music("3:2{q2 q0 q4} h0");
    EXPECT_EQ(Tuplet().OffsetForOutOfLineStems(-100, kOwn), 0);
    // Stems down, tips 12 x (s - 10) - 84: -60, -120, -84; the inner stem reaches 36 below the lower end.
    Music("3:2{q12 q7 q10} h0");
    EXPECT_EQ(Tuplet().OffsetForOutOfLineStems(100, kOwn), -36);
}

TEST_F(FinPITupletContourTest, NotesOutOfLinePushTheBracketOut) {
    // Note sides -96, -120, -72 under stems up: the inner note lies 24 under the lower end.
    Music("3:2{q2 q0 q4} h0");
    FinPITuplet tuplet = Tuplet();
    EXPECT_EQ(tuplet.OffsetForOutOfLineNotes(0, 0, kOwn), -24);
    EXPECT_EQ(tuplet.OffsetForOutOfLineNotes(-200, 0, kOwn), 0);
    // From the middle note the ends do not count, and the middle itself never lies beyond itself.
    EXPECT_EQ(tuplet.OffsetForOutOfLineNotes(0, 1, kOwn), 0);
    tuplet.flags = 0x1000;
    EXPECT_EQ(tuplet.OffsetForOutOfLineNotes(0, 1, kOwn), -24);
    // Stems down, note sides 24, 48, 0: the inner note lies 24 over the higher end.
    Music("3:2{q12 q14 q10} h0");
    EXPECT_EQ(Tuplet().OffsetForOutOfLineNotes(0, 0, kOwn), 24);
}

struct MiddleCase {
    const char* label;
    const char* music;
    Dir dir;
    short position;
};

class FinPITupletMiddleTest : public TupletsTest, public ::testing::WithParamInterface<MiddleCase> {};

TEST_P(FinPITupletMiddleTest, TheEntryNearestTheMiddleOfTheTime) {
    Music(GetParam().music);
    EXPECT_EQ(Tuplet().StaffPosInMiddle(GetParam().dir), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Tuplets, FinPITupletMiddleTest,
                         ::testing::Values(
                             // 341 EDU, the second eighth's onset.
                             MiddleCase{"TripletOfEighthsHitsTheSecond", "3:2{e0 e2 e4} h4 q0", kOwn, -8},
                             // 683 EDU: the second quarter (682) is nearest, the third (1365) farther.
                             MiddleCase{"TripletOfQuartersNearestTheSecond", "3:2{q0 q2 q4} h0", kOwn, -8},
                             // 384 EDU lies halfway between the onsets 0 and 768.
                             MiddleCase{"DupletHalfwayLowerForUp", "2:3{e0 e2} h4 e0", kUp, -10},
                             MiddleCase{"DupletHalfwayHigherForDown", "2:3{e0 e2} h4 e0", kDown, -8}),
                         CaseLabel);

TEST_F(FinPITupletContourTest, AnEmptyTupletHasNoMiddle) {
    Music("3:2{e0 e2 e4} h4 q0");
    FinPITuplet tuplet = Tuplet();
    tuplet.count = 0;
    EXPECT_EQ(tuplet.StaffPosInMiddle(kOwn), 0);
}

}  // namespace
