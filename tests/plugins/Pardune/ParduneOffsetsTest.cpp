// Pardune's tie offsets: moved from where the tie is or from the preference default, and at a system
// start by direction and staff-position parity, the inner notes of a chord left out when asked.
#include <gtest/gtest.h>

#include "ParduneTieTest.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

// The tie of measure 1's second note is an outer under tie (placement type 3) at both ends: a single
// note below the middle line, its stem up, the tie bending away from it.
constexpr int kOuterUnder = 3;
// The preference default of every placement type.
constexpr EDTTiePlacement kDefault{10, 4, -6, 8};

struct FromDefaultCase {
    twobyte fromDefault;
    twobyte applyOffsets;
    EDTTiePlacement own;       // the second run's offsets for the tie's own placement type
    EDTTiePlacement other;     // and for inner over ties, which it is not
    twobyte avoidLines;        // 0 gives the run something else to do, 2 nothing
    EDTTiePlacement expected;  // the tie start's offsets after the second run
    bool absolute;             // both ends keep offset flags
};

class ParduneFromDefaultTest : public ParduneTieTest,
                               public ::testing::WithParamInterface<FromDefaultCase> {};

// A first run moves the tie by {2, -3} at its start and {4, -5} at its end, from the default: it then
// stands at {12, 1} and {-2, 3}. The second run moves it again from there, or from the default.
TEST_P(ParduneFromDefaultTest, OffsetsStartFromTheTieOrFromTheDefault) {
    const FromDefaultCase c = GetParam();
    const utwobyte document = ScoreBuilder(1, 4).frame(1, 1, 0, "h0 h0~").frame(1, 2, 0, "w0").build();
    StandardStaff(1);
    FourMeasuresPerSystem(document);
    EditTiePrefs([](EDTTiePrefs& prefs) {
        prefs.words16[2] = 0;  // no stem-side placement
    });
    SetTieOffsetPrefs(kDefault);
    Select(document, 1, 1, 1, 4);
    Record first = Everything();
    first.Word(30) = 1;
    SetOffsets(first, kOuterUnder, {2, -3, 4, -5});
    Go(first);
    const auto moved = Tie(document, kTieStart, 1, 1);
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->startH, 12);
    ASSERT_EQ(moved->startV, 1);
    ASSERT_EQ(moved->endH, -2);
    ASSERT_EQ(moved->endV, 3);
    ASSERT_EQ(moved->offsetFlags[0], 0x4000 | 0x1000 | 5);

    Record second = Everything();
    second.Word(30) = c.applyOffsets;
    second.Word(136) = c.fromDefault;
    second.Word(116) = c.avoidLines;
    SetOffsets(second, kOuterUnder, {c.own.startH, c.own.startV, c.own.endH, c.own.endV});
    SetOffsets(second, 0, {c.other.startH, c.other.startV, c.other.endH, c.other.endV});
    Go(second);
    const EDTTieMods tie = TieOrZero(document, kTieStart, 1, 1);
    EXPECT_EQ(tie.startH, c.expected.startH);
    EXPECT_EQ(tie.startV, c.expected.startV);
    EXPECT_EQ(tie.endH, c.expected.endH);
    EXPECT_EQ(tie.endV, c.expected.endV);
    EXPECT_EQ(tie.offsetFlags[0] != 0, c.absolute);
    EXPECT_EQ(tie.offsetFlags[1] != 0, c.absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ParduneFromDefaultTest,
    ::testing::Values(
        // Moved on from where the first run left the tie, or from the default.
        FromDefaultCase{0, 1, {1, 1, 1, 1}, {}, 2, {13, 2, -1, 4}, true},
        FromDefaultCase{1, 1, {1, 1, 1, 1}, {}, 2, {11, 5, -5, 9}, true},
        // Offsets only for another placement type: left alone, or back to the default.
        FromDefaultCase{0, 1, {}, {1, 1, 1, 1}, 2, {12, 1, -2, 3}, true},
        FromDefaultCase{1, 1, {}, {1, 1, 1, 1}, 2, {0, 0, 0, 0}, false},
        // No offsets at all: from the default still sets the tie back, once the run has something to do.
        FromDefaultCase{1, 1, {}, {}, 0, {0, 0, 0, 0}, false},
        FromDefaultCase{0, 1, {}, {}, 0, {12, 1, -2, 3}, true},
        // Without offsets applied, from the default does nothing.
        FromDefaultCase{1, 0, {1, 1, 1, 1}, {}, 0, {12, 1, -2, 3}, true}));

struct SkipInnerCase {
    twobyte skipInner;
    twobyte bottom;  // the vertical offset each note's tie end gets
    twobyte middle;
    twobyte top;
};

class ParduneSkipInnerTest : public ParduneTieTest, public ::testing::WithParamInterface<SkipInnerCase> {};

// A chord of three tied notes across the first system break. In chord mode 2 (below the middle under,
// above it over, a middle note by its position) the bottom note (C4, position -10, even) and the middle
// one (F4, -7, odd, below the middle line) tie under, the top note (A4, -5, odd) over: they take the
// system-start offsets for under even, under odd and over odd.
TEST_P(ParduneSkipInnerTest, InnerNotesOfAChordAreLeftOutOfTheSystemStartOffset) {
    const SkipInnerCase c = GetParam();
    const utwobyte document =
        ScoreBuilder(1, 8).frame(1, 4, 0, "h0 h0~,3~,5~").frame(1, 5, 0, "h0,3,5 h0").build();
    StandardStaff(1);
    FourMeasuresPerSystem(document);
    EditTiePrefs([](EDTTiePrefs& prefs) {
        prefs.words16[0] = 0;  // no horizontal offset at a system start
        prefs.words16[2] = 0;  // no stem-side placement
        prefs.words16[4] = 2;  // chord mode 2
        prefs.words16[5] = 0;  // no adjustment for seconds
    });
    SetTieOffsetPrefs({});
    Select(document, 1, 1, 1, 8);
    Record record = Everything();
    record.Word(82) = 1;
    record.Word(88) = 1;  // also notes without an alteration
    record.Word(90) = 1;
    record.Word(94) = c.skipInner;
    record.Word(108) = 11;   // over, even
    record.Word(110) = -13;  // under, even
    record.Word(112) = 17;   // over, odd
    record.Word(114) = -19;  // under, odd
    Go(record);
    const twobyte expected[] = {c.bottom, c.middle, c.top};
    for (twobyte note = 1; note <= 3; ++note) {
        const EDTTieMods tie = TieOrZero(document, kTieEnd, 5, 0, note);
        EXPECT_EQ(tie.startV, expected[note - 1]) << "note " << note;
        EXPECT_EQ(tie.endV, expected[note - 1]) << "note " << note;
        EXPECT_EQ(tie.startH | tie.endH, 0) << "note " << note;
        // Every note of the chord has its accidental forced all the same.
        EXPECT_EQ(NoteFlags(document, 5, 0, static_cast<std::size_t>(note - 1)) & 0x01800002u, 0x01800002u)
            << "note " << note;
    }
}

INSTANTIATE_TEST_SUITE_P(Chords, ParduneSkipInnerTest,
                         ::testing::Values(SkipInnerCase{1, -13, 0, 17}, SkipInnerCase{0, -13, -19, 17}));

}  // namespace
}  // namespace pardune_test
