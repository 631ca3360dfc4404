// Tosquel's joins over a system break that tilt a half's beam toward the other half: by the slant angle
// for a split one-note half, by the break angle for flat halves, and at the layout's own break.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "TosquelSystemBreakTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

// An angle of the record, in EFIX, and the tilt it gives in whole EVPU.
struct AngleCase {
    const char* label;
    twobyte angle;
    twobyte evpu;
};

class TosquelAngleTest : public TosquelSystemBreakTest, public ::testing::WithParamInterface<AngleCase> {};
using TosquelSlantTest = TosquelAngleTest;

// A split half's beam tilts toward the other half by the slant angle in whole EVPU, rounded, and its
// companion moves aside; an angle under half an EVPU leaves both as they are.
TEST_P(TosquelSlantTest, TiltsASplitHalfsBeamByTheSlantAngle) {
    const AngleCase& c = GetParam();
    const utwobyte document = Halves();
    Run(EveryBarline().With({{16, c.angle}}));
    const auto [left, right] = EntriesOfHalves(document);
    ASSERT_EQ(left.size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    const std::optional<EDTBeamAltRecord> end = PrimaryBeamAlteration(left[2]);
    const std::optional<EDTBeamAltRecord> start = PrimaryBeamAlteration(right[0]);
    EXPECT_EQ(end.has_value(), c.evpu != 0);
    EXPECT_EQ(start.has_value(), c.evpu != 0);
    if (end && start) {
        EXPECT_EQ(end->startAdjust, 0);
        EXPECT_EQ(end->endAdjust, c.evpu);
        EXPECT_EQ(start->startAdjust, -c.evpu);
    }
    // The companion of a tilted half is moved by the companion offset (60 EVPU, 24 less against its stem).
    EXPECT_EQ(left[3].posOffset != 0, c.evpu != 0);
    EXPECT_EQ(right[0].posOffset != 0, c.evpu != 0);
}

INSTANTIATE_TEST_SUITE_P(Angles, TosquelSlantTest,
                         ::testing::Values(AngleCase{"ThreeEvpu", 192, 3},
                                           AngleCase{"UnderHalfAnEvpu", 31, 0}),
                         CaseLabel);

// A falling left half before a rising right one that starts level with it: the left half's beam tilts
// up toward the right one by the angle in whole EVPU, rounded; an angle under half an EVPU changes nothing.
TEST_P(TosquelAngleTest, TiltsFlatHalvesTowardEachOther) {
    const AngleCase& c = GetParam();
    const utwobyte document = Halves({"h0 q1 e2 e0", "e2 e4 h4 q5"});
    Run(EveryBarline().With({{20, c.angle}}));
    const std::optional<EDTBeamAltRecord> end = PrimaryBeamAlteration(Entries(document, 1)[2]);
    const std::optional<EDTBeamAltRecord> start = PrimaryBeamAlteration(Entries(document, 2)[0]);
    if (c.evpu == 0) {
        EXPECT_FALSE(end.has_value());
        EXPECT_FALSE(start.has_value());
        return;
    }
    // The left half's beam is first flattened, its lower end two steps (24 EVPU) longer, then its end
    // raised by the angle; the right half rises already and is left alone.
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->startAdjust, 0);
    EXPECT_EQ(end->endAdjust, 24 + c.evpu);
    EXPECT_FALSE(start.has_value());
}

INSTANTIATE_TEST_SUITE_P(Angles, TosquelAngleTest,
                         ::testing::Values(AngleCase{"ThreeEvpu", 192, 3}, AngleCase{"RoundedUpToOne", 32, 1},
                                           AngleCase{"UnderHalfAnEvpu", 31, 0}, AngleCase{"None", 0, 0}),
                         CaseLabel);

// Beam groups at both sides of a real system break (measures 4 and 5: the layout puts four measures on a
// system), on one staff or on two, and at times the barline after measure 5 as well.
struct BreakCase {
    const char* label;
    std::vector<std::vector<std::string>> staves;  // measures 4, 5 and on of each staff
    bool tilts;                                    // the join tilts a half's beam
};

class TosquelBreakRerunTest : public TosquelSystemBreakTest, public ::testing::WithParamInterface<BreakCase> {
protected:
    // The staves' measures from 4 on, after three measures without frames, on beaming staves, selected.
    static utwobyte AtTheBreak(const std::vector<std::vector<std::string>>& halves) {
        std::vector<std::vector<std::string>> staves;
        for (const std::vector<std::string>& measures : halves) {
            staves.push_back({"", "", ""});
            staves.back().insert(staves.back().end(), measures.begin(), measures.end());
        }
        const utwobyte document = ScoreOfStaves(staves);
        for (twobyte staff = 1; staff <= static_cast<twobyte>(staves.size()); ++staff) {
            BeamingStaff(staff);
        }
        Select(document, 4, static_cast<twobyte>(staves.front().size()), static_cast<twobyte>(staves.size()));
        return document;
    }

    // Whether an entry of the staves' measures 4 and 5 has a primary beam alteration.
    static bool Tilted(utwobyte document, std::size_t staves) {
        for (twobyte staff = 1; staff <= static_cast<twobyte>(staves); ++staff) {
            for (const twobyte measure : {4, 5}) {
                const std::vector<EXENTRY> entries = Entries(document, measure, staff);
                if (std::any_of(entries.begin(), entries.end(), [](const EXENTRY& entry) {
                        return PrimaryBeamAlteration(entry).has_value();
                    })) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_P(TosquelBreakRerunTest, JoiningTwiceIsJoiningOnceAndRemovingGivesBackTheScore) {
    const BreakCase& c = GetParam();
    const utwobyte document = AtTheBreak(c.staves);
    const std::string before = FXSim_DumpDocument(document);
    Run(DefaultRecord());
    const std::string once = Unnumbered(FXSim_DumpDocument(document));
    ASSERT_NE(once, Unnumbered(before));
    ASSERT_EQ(Tilted(document, c.staves.size()), c.tilts);
    Run(DefaultRecord());
    const std::string twice = Unnumbered(FXSim_DumpDocument(document));
    EXPECT_TRUE(twice == once) << "the second join changed the first:\n" << Differences(once, twice);
    Run(DefaultRecord().With({{6, TosquelConfigMode::kRemoveOnly}}));
    const std::string after = FXSim_DumpDocument(document);
    EXPECT_TRUE(after == before) << "the removal left changes:\n" << Differences(before, after);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, TosquelBreakRerunTest,
    ::testing::Values(
        BreakCase{"LeftHalfTilted", {{"h0 q1 e2 e0", "e2 e4 h4 q5"}}, true},
        BreakCase{"RightHalfTilted", {{"h0 q1 e4 e0", "e1 e1 h4 q5"}}, true},
        BreakCase{"TwoStaves", {{"h0 q1 e2 e0", "e2 e4 h4 q5"}, {"h0 q1 e2 e3", "e0 e1 h4 q5"}}, true},
        BreakCase{"TiltedBeamBeforeASlantedEighth", {{"h0 q1 e2 e0", "e4 q4 h4 e5"}}, true},
        // The split 64th's companion is an eighth (the right half's one beam), longer than the note.
        BreakCase{"LoneSixtyFourthBeforeALoneEighth", {{"h0 q....0 x0", "e0 q0 h0 e0"}}, false},
        // Measure 5's group is also the left half of the join inside the system at the next barline, which
        // runs its beam on over the rests to the copies of measure 6's first group.
        BreakCase{"RightHalfBeamedOnOverSixteenthRests",
                  {{"h0 q1 e4 e0", "e1 e1 sr sr sr sr sr sr sr sr sr sr sr sr", "e-9 e-9 h4 q5"}},
                  true},
        BreakCase{"RightHalfBeamedOnOverEighthRests",
                  {{"h0 q1 e4 e0", "e1 e1 er er er er er er", "e11 e11 h4 q5"}},
                  true},
        BreakCase{"FallingLeftHalfBeforeARightHalfBeamedOn",
                  {{"h0 q1 e2 e0", "e1 e1 sr sr sr sr sr sr sr sr sr sr sr sr", "e11 e11 h4 q5"}},
                  true}),
    CaseLabel);

// Joining barline by barline from the last, the copies of measure 6's first group join measure 5's group
// before the break after measure 4 is joined; unifying the halves' stems then freezes that group, copies and
// all. A second run finds the group frozen already and leaves it so: the copies it makes again keep their
// own free stems.
TEST_F(TosquelSystemBreakTest, ASecondRunBarlineByBarlineLeavesTheStemsOfTheCopiesItMakesFree) {
    const utwobyte document = ScoreOfStaves(
        {{"", "", "", "h0 q1 e-12 e-12", "e12 e12 =e12 =e12 =e12 =e12 =e12 =e12", "e12 e12 h4 q5"}});
    BeamingStaff();
    Select(document, 4, 6);
    const Record record = DefaultRecord().With({{18, 1}, {22, 1}});
    const auto stems = [document] {
        std::vector<unsigned> flags;
        for (const EXENTRY& entry : Entries(document, 5)) {
            flags.push_back(entry.flags & (FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP));
        }
        return flags;
    };
    constexpr unsigned kFrozenUp = FX_ENTRY_STEM_FROZEN | FX_ENTRY_STEM_UP;
    Run(record);
    const std::vector<unsigned> once = stems();
    ASSERT_EQ(once.size(), 10u) << "measure 5 has not the copies of measure 6's first group";
    EXPECT_EQ(once, std::vector<unsigned>(10, kFrozenUp));
    Run(record);
    std::vector<unsigned> twice(8, kFrozenUp);
    twice.insert(twice.end(), {0, 0});
    EXPECT_EQ(stems(), twice);
}

}  // namespace
}  // namespace tosquel_test
