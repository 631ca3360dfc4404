// Pardune and the staff lines: the avoid-staff-lines setting of the ties it edits, and the filter that
// passes only ties inside the staff, which depends on the staff's lines and the tie's direction.
#include <gtest/gtest.h>

#include <array>

#include "ParduneTieTest.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

struct AvoidCase {
    twobyte before;  // a first run's avoid setting: 0 do not avoid, 1 avoid, 2 no first run
    twobyte avoid;   // the second run's
    bool revert;
    twobyte direction;  // the second run changes the direction (2 over, 3 under), 0 not
    bool hasRecord;
    utwobyte directionWord;  // the tie's direction word after the second run
    bool changes;            // the second run is a step to undo
};

class ParduneAvoidLinesTest : public ParduneTieTest, public ::testing::WithParamInterface<AvoidCase> {};

TEST_P(ParduneAvoidLinesTest, TheDirectionWordSaysWhetherTheTieAvoidsTheLines) {
    const AvoidCase c = GetParam();
    const utwobyte document = ScoreBuilder(1, 4).frame(1, 1, 0, "h0 h0~").frame(1, 2, 0, "w0").build();
    StandardStaff(1);
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    Select(document, 1, 1, 1, 4);
    if (c.before != 2) {
        Record first = Everything();
        first.Word(116) = c.before;
        Go(first);
    }
    Record second = c.direction ? Direction(c.direction) : Everything();
    second.Word(116) = c.avoid;
    second.Word(28) = c.revert ? 1 : 0;
    const std::size_t steps = FXSim_UndoStepCount(document);
    Go(second);
    EXPECT_EQ(FXSim_UndoStepCount(document), steps + (c.changes ? 1 : 0));
    for (const auto& [tag, measure, slot] : {std::tuple{kTieStart, 1, 1}, std::tuple{kTieEnd, 2, 0}}) {
        const auto tie = Tie(document, tag, static_cast<twobyte>(measure), static_cast<std::size_t>(slot));
        ASSERT_EQ(tie.has_value(), c.hasRecord) << measure;
        if (tie) {
            EXPECT_EQ(tie->direction, c.directionWord) << measure;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ParduneAvoidLinesTest,
    ::testing::Values(
        // Leaving the setting unchanged is nothing to do, on a tie with or without a record.
        AvoidCase{2, 2, false, 0, false, 0, false},                // no record
        AvoidCase{0, 2, false, 0, true, kDoNotAvoidLines, false},  // kept
        // Avoiding the lines is what a tie without a record does already: no record is written.
        AvoidCase{2, 1, false, 0, false, 0, false},
        AvoidCase{2, 0, false, 0, true, kDoNotAvoidLines, true},  // set
        AvoidCase{0, 1, false, 0, true, 0, true},                 // cleared
        AvoidCase{1, 0, false, 0, true, kDoNotAvoidLines, true},  // set on a tie with a record
        // Unchanged beside another change: what the first run set stays.
        AvoidCase{0, 2, false, 3, true, kDoNotAvoidLines | kFrozenUnder, true},
        AvoidCase{0, 2, false, 2, true, kDoNotAvoidLines | kDirectionFrozen, true},
        // Reverting avoids the lines again.
        AvoidCase{0, 2, true, 0, true, 0, true}));

// Ties of one note each, a measure apiece, on these staff positions (0 the top line of the staff).
constexpr std::array<twobyte, 10> kPositions = {3, 2, 0, -1, -4, -6, -7, -8, -10, -11};
// Treble clef: staff step 0, middle C, sits at position -10.
constexpr twobyte kMiddleC = -10;

struct InStaffCase {
    utwobyte lines;
    twobyte middleLine;
    twobyte onlyInStaff;
    twobyte direction;  // 2 over, 3 under
    std::array<bool, kPositions.size()> passes;
};

class ParduneInStaffTest : public ParduneTieTest, public ::testing::WithParamInterface<InStaffCase> {};

// A first run freezes every tie over or under; a second, with the filter, marks those it passes as not
// avoiding the lines. Inside the staff are ties between its top and bottom lines, an under tie on or up
// to 2 steps above the top line and an over tie on or up to 2 steps below the bottom line.
TEST_P(ParduneInStaffTest, OnlyTiesInsideTheStaffPass) {
    const InStaffCase c = GetParam();
    ScoreBuilder builder(1, static_cast<twobyte>(kPositions.size()));
    twobyte measure = 1;
    for (const twobyte position : kPositions) {
        const std::string step = std::to_string(position - kMiddleC);
        builder.frame(1, measure++, 0, "h" + step + "~ h" + step);
    }
    const utwobyte document = builder.build();
    StandardStaff(1, c.lines, c.middleLine);
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    Select(document, 1, 1, 1, static_cast<twobyte>(kPositions.size()));
    Go(Direction(c.direction));
    Record record = Everything();
    record.Word(12) = c.onlyInStaff;
    record.Word(116) = 0;
    Go(record);
    const utwobyte frozen = c.direction == 3 ? kFrozenUnder : kDirectionFrozen;
    for (std::size_t k = 0; k < kPositions.size(); ++k) {
        const auto tie = Tie(document, kTieStart, static_cast<twobyte>(k + 1), 0);
        ASSERT_TRUE(tie) << "position " << kPositions[k];
        EXPECT_EQ(tie->direction, frozen | (c.passes[k] ? kDoNotAvoidLines : 0))
            << "position " << kPositions[k];
    }
}

constexpr bool T = true;
constexpr bool F = false;

INSTANTIATE_TEST_SUITE_P(Staves, ParduneInStaffTest,
                         ::testing::Values(
                             // Five lines, from position 0 down to -8.
                             InStaffCase{5, -4, 1, 2, {F, F, F, T, T, T, T, T, T, F}},
                             InStaffCase{5, -4, 1, 3, {F, T, T, T, T, T, T, F, F, F}},
                             // Three lines, from 0 down to -4.
                             InStaffCase{3, -2, 1, 2, {F, F, F, T, T, T, F, F, F, F}},
                             InStaffCase{3, -2, 1, 3, {F, T, T, T, F, F, F, F, F, F}},
                             // One line has no inside, and neither has a staff without lines.
                             InStaffCase{1, 0, 1, 2, {F, F, F, F, F, F, F, F, F, F}},
                             InStaffCase{1, 0, 1, 3, {F, F, F, F, F, F, F, F, F, F}},
                             InStaffCase{0, -4, 1, 3, {F, F, F, F, F, F, F, F, F, F}},
                             // Without the filter every tie passes.
                             InStaffCase{5, -4, 0, 3, {T, T, T, T, T, T, T, T, T, T}}));

}  // namespace
}  // namespace pardune_test
