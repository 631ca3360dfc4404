/*
 * Checks the group's secondary-beam layout: where each beam level starts and ends, single-entry
 * stubs, and French-beam levels. It also covers break records that restart a level, thickness from
 * width and separation, and the entry whose beams reach nearest the beam. The last tests rewrite
 * secondary records when the separation changes. Each test writes a measure through Music,
 * attaches any records, then builds a group over the slots in question. PerEntry collects one
 * query's answer for every slot of a group spanning the whole frame. Separation changes write
 * through the frame passed in, and also through the next measure's frame for a group that crosses
 * a barline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "BeamFixture.h"
#include "CaseNames.h"

namespace {

using case_names::PrintTo;

class FinPIBeamSecondaryTest : public BeamFixture {
protected:
    // Each entry's answer to one of the group's per-entry queries, the group spanning the held frame.
    template <class Query>
    std::vector<short> PerEntry(Query query) const {
        // The group is built once and queried with every slot, so the answers line up by slot
        // index.
        const FinPIBeam beam = Group(0, static_cast<short>(m_frame.EntryCount() - 1));
        std::vector<short> answers;
        for (short slot = 0; slot < m_frame.EntryCount(); ++slot) {
            answers.push_back(query(beam, At(slot)));
        }
        return answers;
    }
};

struct LevelsCase {
    const char* label;
    const char* music;
    twobyte options;  // beam option bits
    std::vector<short> starts, ends, stubs, french;
};

class FinPIBeamLevelsTest : public FinPIBeamSecondaryTest,
                            public ::testing::WithParamInterface<LevelsCase> {};

TEST_P(FinPIBeamLevelsTest, SecondaryBeamsStartAndEndWhereTheFlagsChange) {
    const LevelsCase& c = GetParam();
    SetBeamOptions(c.options);
    Music(c.music);
    EXPECT_EQ(PerEntry([](const FinPIBeam& b, const FinPIEntryPtr& e) { return b.SecBeamStartsHere(e); }),
              c.starts);
    EXPECT_EQ(PerEntry([](const FinPIBeam& b, const FinPIEntryPtr& e) { return b.SecBeamEndsHere(e); }),
              c.ends);
    EXPECT_EQ(PerEntry([](const FinPIBeam& b, const FinPIEntryPtr& e) { return b.SingletonBeamStub(e); }),
              c.stubs);
    EXPECT_EQ(
        PerEntry([](const FinPIBeam& b, const FinPIEntryPtr& e) { return b.SecondaryBeamForFrenchBeam(e); }),
        c.french);
    const bool stub = std::any_of(c.stubs.begin(), c.stubs.end(), [](short s) { return s > 0; });
    // HasSingletonBeamStub agrees with the per-entry answers: it is true exactly when some entry
    // reports a stub.
    EXPECT_EQ(static_cast<bool>(Group(0, static_cast<short>(c.starts.size() - 1)).HasSingletonBeamStub()),
              stub);
}

// With this option bit, the beam runs over the sixteenth rest. The sixteenth after it then joins
// the level-2 beam instead of getting a stub.
constexpr twobyte kOverRests = 0x0100;

// In SixteenthAfterARest the rest ends level 2, so the following sixteenth gets a level-2 stub.
// ThirtySecondBetweenSixteenths starts level 3 with a stub at slot 2 and reports level 2 there for
// the French beam.
INSTANTIATE_TEST_SUITE_P(
    Levels, FinPIBeamLevelsTest,
    ::testing::Values(
        LevelsCase{"SixteenthsAfterAnEighth",
                   "e0 s1 s2 e3",
                   0,
                   {1, 2, 0, 0},
                   {0, 0, 2, 1},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0}},
        LevelsCase{
            "SixteenthAfterARest", "e0 sr s1 e2", 0, {1, 0, 2, 0}, {0, 2, 2, 1}, {0, 0, 2, 0}, {0, 0, 0, 0}},
        LevelsCase{"SixteenthAfterARestBeamedOver",
                   "e0 sr s1 e2",
                   kOverRests,
                   {1, 2, 0, 0},
                   {0, 0, 2, 1},
                   {0, 0, 0, 0},
                   {0, 0, 0, 0}},
        LevelsCase{"LoneSixteenth", "e0 s1 e2 e3", 0, {1, 2, 0, 0}, {0, 2, 0, 1}, {0, 2, 0, 0}, {0, 0, 0, 0}},
        LevelsCase{"ThirtySecondBetweenSixteenths",
                   "e0 s1 t2 s3 e4",
                   0,
                   {1, 2, 3, 0, 0},
                   {0, 0, 3, 2, 1},
                   {0, 0, 3, 0, 0},
                   {0, 0, 2, 0, 0}}),
    CaseLabel);

TEST_F(FinPIBeamSecondaryTest, ABeamBreakRecordStartsItsLevelAgain) {
    Music("e0 s1 s2 s3 e4");
    // With no break record, slot 2 continues the level-2 beam begun at slot 1.
    EXPECT_EQ(Group(0, 4).SecBeamStartsHere(At(2)), 0);
    EDTSecondaryBeamBreak breaks{};
    // levels[0] is level 2. Attaching the record with the beam-breaks flag makes slot 2 start that
    // level anew.
    breaks.levels[0] = 1;
    AttachMarked(2, EDTSecondaryBeamBreak_TAG, breaks, FX_ENTRY_BEAM_BREAKS);
    EXPECT_EQ(Group(0, 4).SecBeamStartsHere(At(2)), 2);
}

struct BreakLevelCase {
    const char* label;
    const char* music;
    short slot;
    short breakLevel;  // the level the entry's break record breaks, 0 for no record
    short starts;
};

class FinPIBeamBreakLevelTest : public FinPIBeamSecondaryTest,
                                public ::testing::WithParamInterface<BreakLevelCase> {};

// An entry with more beams than the one before it starts its new beams one level above the other's
// beams, or lower where its break record breaks a lower level.
TEST_P(FinPIBeamBreakLevelTest, ABreakBelowTheNewBeamsStartsThemLower) {
    const BreakLevelCase& c = GetParam();
    Music(c.music);
    if (c.breakLevel != 0) {
        EDTSecondaryBeamBreak breaks{};
        // Index 0 holds level 2, so a level maps to index level - 2.
        breaks.levels[c.breakLevel - 2] = 1;
        AttachMarked(c.slot, EDTSecondaryBeamBreak_TAG, breaks, FX_ENTRY_BEAM_BREAKS);
    }
    const FinPIBeam beam = Group(0, static_cast<short>(m_frame.EntryCount() - 1));
    EXPECT_EQ(beam.SecBeamStartsHere(At(c.slot)), c.starts);
}

// A thirty-second (three beams) after a sixteenth (two) starts level 3 on its own; after an eighth, level 2.
INSTANTIATE_TEST_SUITE_P(
    Breaks, FinPIBeamBreakLevelTest,
    ::testing::Values(BreakLevelCase{"NoBreakAfterASixteenth", "e0 s1 t2 e3", 2, 0, 3},
                      BreakLevelCase{"BreakBelowTheNewBeam", "e0 s1 t2 e3", 2, 2, 2},
                      BreakLevelCase{"BreakAtTheNewBeam", "e0 s1 t2 e3", 2, 3, 3},
                      BreakLevelCase{"BreakAboveTheEntrysBeams", "e0 s1 t2 e3", 2, 4, 3},
                      BreakLevelCase{"BreakAtTheFirstOfTwoNewBeams", "e0 t1 e2", 1, 2, 2},
                      BreakLevelCase{"BreakAtTheSecondOfTwoNewBeams", "e0 t1 e2", 1, 3, 2}),
    CaseLabel);

struct ClosestCase {
    const char* label;
    const char* music;
    FinPIUtil::enumSTEM_DIRECTION dir;
    short closest;
};

class FinPIBeamClosestTieTest : public FinPIBeamSecondaryTest,
                                public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(FinPIBeamClosestTieTest, TheFirstOfEquallyCloseEntriesWins) {
    const ClosestCase& c = GetParam();
    Music(c.music);
    const FinPIBeam beam = Group(0, static_cast<short>(m_frame.EntryCount() - 1));
    // Compared by entry number, because the returned cursor is a different object from
    // At(c.closest).
    EXPECT_EQ(beam.GetClosestEntryToBeam(c.dir).EntryNumber(), At(c.closest).EntryNumber());
}

// Eighths, each 12 thick: step s lies at s - 10, so e3 reaches 12 x -7 + 12 = -72 with stems up and e6
// reaches 12 x -4 - 12 = -60 with stems down.
INSTANTIATE_TEST_SUITE_P(
    Ties, FinPIBeamClosestTieTest,
    ::testing::Values(ClosestCase{"InnerEntriesStemsUp", "e0 e3 e3 e1", FinPIUtil::STEMDIR_UP, 1},
                      ClosestCase{"InnerEntriesStemsDown", "e9 e6 e6 e8", FinPIUtil::STEMDIR_DOWN, 1},
                      ClosestCase{"TheStartAndTheEnd", "e3 e1 e3", FinPIUtil::STEMDIR_UP, 0},
                      ClosestCase{"TheStartAndTheEndStemsDown", "e6 e8 e6", FinPIUtil::STEMDIR_DOWN, 0}),
    CaseLabel);

TEST_F(FinPIBeamSecondaryTest, AOneEntryGroupHasNoSecondaryBeamsAndNoFrenchBeamWork) {
    Music("e0 s1 s2 e3");
    // A lone sixteenth makes a group of one: each per-entry query gives 0 and the beam does not
    // cross a system break.
    FinPIBeam beam = Group(1, 1);
    EXPECT_EQ(beam.SecBeamStartsHere(At(1)), 0);
    EXPECT_EQ(beam.SecBeamEndsHere(At(1)), 0);
    EXPECT_EQ(beam.SingletonBeamStub(At(1)), 0);
    EXPECT_EQ(beam.SecondaryBeamForFrenchBeam(At(1)), 0);
    EXPECT_FALSE(beam.IsBeamOverSystemBreak(kOwn));
}

struct ThicknessCase {
    const char* label;
    long widthEfix;
    utwobyte beams;
    long thickness;
};

class FinPIBeamPrefThicknessTest : public FinPIBeamSecondaryTest,
                                   public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(FinPIBeamPrefThicknessTest, BeamsAreTheWidthPlusASeparationPerExtraBeam) {
    Music("e0 e1");
    FinPIBeam beam = Group(0, 1);
    beam.SetBeamWidth(GetParam().widthEfix);
    // Thickness is the rounded width in EVPU plus 18 for each beam past the first. 768 EFIX is 12,
    // so three beams give 12 + 36 = 48. 1000 EFIX rounds to 16, so two beams give 34. 31 EFIX
    // rounds to 0 and the result is 0 even with two beams.
    EXPECT_EQ(beam.PrefBeamThickness(GetParam().beams), GetParam().thickness);
}

// Separation 18 EVPU; the default width 768 EFIX is 12 EVPU.
INSTANTIATE_TEST_SUITE_P(Thickness, FinPIBeamPrefThicknessTest,
                         ::testing::Values(ThicknessCase{"NoBeams", 768, 0, 0},
                                           ThicknessCase{"OneBeam", 768, 1, 12},
                                           ThicknessCase{"ThreeBeams", 768, 3, 48},
                                           ThicknessCase{"RoundedWidth", 1000, 2, 16 + 18},
                                           ThicknessCase{"WidthBelowHalfAnEvpu", 31, 2, 0}),
                         CaseLabel);

TEST_F(FinPIBeamSecondaryTest, ThicknessAtAnEntryIsSignedTowardTheStem) {
    Music("e0 s1 s2 e3");
    const FinPIBeam beam = Group(0, 3);
    // An eighth has one beam, 12 thick. The sixteenth adds one separation, 12 + 18 = 30, which is
    // negated for stems down.
    EXPECT_EQ(beam.BeamThickness(At(0), kUp, 0), 12);
    EXPECT_EQ(beam.BeamThickness(At(1), kUp, 0), 30);
    EXPECT_EQ(beam.BeamThickness(At(1), kDown, 0), -30);
    // A nonzero level limits the answer to that level. Level 1 is the primary's 12, and level 3,
    // above the sixteenth's two beams, gives 0.
    EXPECT_EQ(beam.BeamThickness(At(1), kUp, 1), 12);
    EXPECT_EQ(beam.BeamThickness(At(1), kUp, 3), 0);
    EXPECT_EQ(beam.GetMaxBeamThickness(kUp), 30);
    EXPECT_EQ(beam.GetMaxBeamThickness(kDown), -30);
}

TEST_F(FinPIBeamSecondaryTest, TheSecondaryRecordWhereTheLevelStartsMovesItsBeam) {
    Music("e0 s1 s2 e3");
    AttachMarked(1, SecondaryBeamUp_TAG, AltRecord(256, 4));
    // The key-256 record on slot 1, where level 2 starts, carries adjustment 4. It pulls that beam
    // in to 30 - 4 = 26, also at slot 2 where the level continues, and leaves level 1 untouched.
    EXPECT_EQ(Group(0, 3).BeamThickness(At(2), kUp, 0), 26);
    EXPECT_EQ(Group(0, 3).BeamThickness(At(1), kUp, 2), 26);
    EXPECT_EQ(Group(0, 3).BeamThickness(At(1), kUp, 1), 12);
}

TEST_F(FinPIBeamSecondaryTest, ASecondaryRecordOfAnotherBeamStyleIsIgnored) {
    Music("e0 s1 s2 e3");
    AttachMarked(1, SecondaryBeamUp_TAG, AltRecord(256, 4, 0, 1));
    // Stamp 1 differs from the document's style, so the record counts as default and the thickness
    // stays 30.
    EXPECT_EQ(Group(0, 3).BeamThickness(At(2), kUp, 0), 30);
}

TEST_F(FinPIBeamSecondaryTest, TheClosestEntryIsTheOneWhoseBeamsReachFarthestFromTheStem) {
    // Positions -10, -6, -9, -8; thickness 12, 30, 30, 12.
    Music("e0 s4 s1 e2");
    const FinPIBeam beam = Group(0, 3);
    // For stems up, reach is position x 12 plus thickness: -108, -42, -78, -84, so slot 1 is
    // highest. For stems down it is position x 12 minus thickness: -132, -102, -138, -108, so slot
    // 2 is lowest.
    EXPECT_EQ(beam.GetClosestEntryToBeam(kUp).EntryNumber(), At(1).EntryNumber());
    EXPECT_EQ(beam.GetClosestEntryToBeam(kDown).EntryNumber(), At(2).EntryNumber());
}

TEST_F(FinPIBeamSecondaryTest, GraceEntriesAreNotClosestToAMainBeam) {
    // The grace note lies highest, but the main entries' group leaves it out.
    Music("e0 ge4 e1");
    // With the grace entry at slot 1 left out, only slots 0 and 2 remain, and step 1 lies higher
    // than step 0.
    EXPECT_EQ(Group(0, 2).GetClosestEntryToBeam(kUp).EntryNumber(), At(2).EntryNumber());
}

TEST_F(FinPIBeamSecondaryTest, TheDocumentsOwnSeparationDeletesSecondaryRecordsAndCreatesNone) {
    Music("e0 s1 t2 s3 e4");
    AttachMarked(1, SecondaryBeamUp_TAG, AltRecord(256, 5));
    FinPIBeam beam = Group(0, 4);
    // 18 is the document's separation, so no level needs an adjustment. The existing slot-1 record
    // is deleted and no entry keeps the flag.
    ASSERT_TRUE(beam.SetBeamSepTo(18, m_frame, kOwn));
    for (short slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(Count(slot, SecondaryBeamUp_TAG), 0u) << slot;
        EXPECT_EQ(Flags(slot) & FX_ENTRY_STEM_DETAILS, 0u) << slot;
    }
}

TEST_F(FinPIBeamSecondaryTest, AnotherSeparationMovesEachLevelByItsDistanceFromThePrimary) {
    Music("e0 s1 t2 s3 e4");
    FinPIBeam beam = Group(0, 4);
    // At 24, six more than the document's 18, level 2 (starting at slot 1) gets -6 and level 3
    // (starting at slot 2) twice that, -12. Each record sits on the entry where its level starts.
    ASSERT_TRUE(beam.SetBeamSepTo(24, m_frame, kOwn));
    ASSERT_TRUE(m_frame.SaveTGF());
    const auto second = Records<EDTBeamAltRecord>(1, SecondaryBeamUp_TAG);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].key, 256);
    EXPECT_EQ(second[0].startAdjust, -6);
    const auto third = Records<EDTBeamAltRecord>(2, SecondaryBeamUp_TAG);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].key, 128);
    EXPECT_EQ(third[0].startAdjust, -12);
    // Read from the saved frame: slots 1 and 2 carry the stem-details flag, and slot 3, which
    // starts no level, does not.
    const auto saved = Saved(1, 1, 0);
    EXPECT_EQ(saved[1].flags & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    EXPECT_EQ(saved[2].flags & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
    EXPECT_EQ(saved[3].flags & FX_ENTRY_STEM_DETAILS, 0u);

    // For stems down at 12, six less than 18, the level-3 record under the down tag also gets -12.
    ASSERT_TRUE(beam.SetBeamSepTo(12, m_frame, kDown));
    const auto down = Records<EDTBeamAltRecord>(2, SecondaryBeamDown_TAG);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].startAdjust, -12);
}

TEST_F(FinPIBeamSecondaryTest, SeparationAcrossABarlineSavesTheFrameOfTheNextMeasure) {
    // Measure 2 opens with a thirty-second, so a group starting at slot 2 of measure 1 runs into
    // it and level 3 starts in the next measure.
    ASSERT_TRUE(FXSim_SetMusic(m_doc, 1, 2, 0, "t3 s4 e5 h0 q0"));
    Music("h0 q0 e0 s1 s2");
    // The end cursor lies in measure 2, so the group does not fit in one frame.
    FinPIBeam beam(At(2), FinPIEntryPtr(2, FinPITGFPtr(1, 2, 0, 0)));
    ASSERT_FALSE(beam.IsSameFrame());
    ASSERT_TRUE(beam.SetBeamSepTo(24, m_frame, kOwn));
    ASSERT_TRUE(m_frame.SaveTGF());
    // Slot 3, the sixteenth that starts level 2, gets its record in measure 1; slot 4 continues
    // that level and gets none.
    EXPECT_EQ(Records<EDTBeamAltRecord>(3, SecondaryBeamUp_TAG).size(), 1u);
    EXPECT_EQ(Count(4, SecondaryBeamUp_TAG), 0u);

    // The next measure's record and flag appear after loading measure 2, so SetBeamSepTo saved
    // that frame itself.
    Load(1, 2);
    const auto third = Records<EDTBeamAltRecord>(0, SecondaryBeamUp_TAG);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].key, 128);
    EXPECT_EQ(third[0].startAdjust, -12);
    EXPECT_EQ(Flags(0) & FX_ENTRY_STEM_DETAILS, FX_ENTRY_STEM_DETAILS);
}

TEST_F(FinPIBeamSecondaryTest, SeparationNeedsTheFrameOfTheGroup) {
    Music("e0 s1 t2 s3 e4");
    ASSERT_TRUE(FXSim_SetMusic(m_doc, 1, 2, 0, "e0 s1 t2 s3 e4"));
    FinPITGFPtr other(1, 2, 0, 0);
    // The frame passed is measure 2's, not the group's, so the call fails and writes nothing to
    // measure 1.
    EXPECT_FALSE(Group(0, 4).SetBeamSepTo(24, other, kOwn));
    EXPECT_EQ(Count(1, SecondaryBeamUp_TAG), 0u);
}

}  // namespace
