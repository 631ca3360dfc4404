// Pardune's slur filter and its note rule: which notes of an entry a slur starting there lets through,
// by their place in the chord, the stem's side and the tie's bend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParduneTieTest.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

struct SlurRuleCase {
    twobyte rule;  // 0 any note, 1 outer notes, 2 outer notes on the notehead side
    twobyte longStemSide;
    const char* notes;         // the tied notes, as staff steps
    short stem;                // of the entry the ties start at: 1 up, 2 down
    short tiedToStem;          // of the entry they end at
    twobyte duration;          // of both entries
    twobyte frozen;            // a first run freezes every tie over (2) or under (3); 0 no first run
    std::vector<bool> passes;  // by note, bottom first
};

class ParduneSlurRuleTest : public ParduneTieTest, public ::testing::WithParamInterface<SlurRuleCase> {};

// The notes "0,3,5" with a tie starting at each: "0~,3~,5~".
std::string Tied(const std::string& notes) {
    std::string tied;
    for (const char ch : notes) {
        tied += ch == ',' ? std::string("~,") : std::string(1, ch);
    }
    return tied + "~";
}

// A slur starts at an entry whose notes are tied to the same notes of the next measure's first entry.
// In chord mode 2 the chord's bottom note (C4) and middle note (F4, below the middle line) tie under
// and its top note (A4) over; a single note ties away from its stem, or over when the stems of its two
// entries differ. The ties the filter passes are marked as not avoiding the staff lines.
TEST_P(ParduneSlurRuleTest, TheNoteRuleChoosesTheNotesOfTheSlursEntry) {
    const SlurRuleCase c = GetParam();
    const utwobyte document = ScoreBuilder(1, 4)
                                  .frame(1, 1, 0, std::string("w").append(Tied(c.notes)))
                                  .frame(1, 2, 0, std::string("w").append(c.notes))
                                  .build();
    StandardStaff(1);
    Reshape(document, 1, {c.duration}, {c.stem});
    Reshape(document, 2, {c.duration}, {c.tiedToStem});
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    EditTiePrefs([](EDTTiePrefs& prefs) {
        prefs.words16[4] = 2;  // chord mode 2
        prefs.words16[5] = 0;  // no adjustment for seconds
        prefs.words16[6] = 0;  // mixed stems: over
    });
    AddSlur(document, EntryNumber(document, 1, 0), EntryNumber(document, 2, 0));
    Select(document, 1, 1, 1, 4);
    if (c.frozen) {
        Go(Direction(c.frozen));
    }
    Record record = Everything();
    record.Word(116) = 0;
    record.Word(132) = 1;    // the slur filter
    record.Word(124) = 0x1;  // a slur starts at the tie's start note
    record.Word(128) = 0;    // not along tie chains
    record.Word(126) = c.rule;
    record.Word(130) = c.longStemSide;
    Go(record);
    for (std::size_t note = 0; note < c.passes.size(); ++note) {
        const auto tie = Tie(document, kTieStart, 1, 0, static_cast<twobyte>(note + 1));
        EXPECT_EQ(tie && (tie->direction & kDoNotAvoidLines) != 0, c.passes[note]) << "note " << note + 1;
    }
}

constexpr const char* kChord = "0,3,5";

INSTANTIATE_TEST_SUITE_P(
    Rules, ParduneSlurRuleTest,
    ::testing::Values(
        // Rule 2: the notehead-side note (bottom with the stem up, top with it down) whose tie bends away
        // from the stem.
        SlurRuleCase{2, 0, kChord, 1, 1, 2048, 0, {true, false, false}},
        SlurRuleCase{2, 0, kChord, 2, 2, 2048, 0, {false, false, true}},
        // A single note is its entry's notehead-side note; its tie bends away from the stem, or with it
        // (over an up stem) when the stems of the two entries differ.
        SlurRuleCase{2, 0, "0", 1, 1, 2048, 0, {true}}, SlurRuleCase{2, 0, "0", 1, 2, 2048, 0, {false}},
        // Ties frozen against the chord's defaults. All under: the top note's tie bends away from the stem
        // but is on its side. All over: the bottom note's tie bends with the stem, and none passes.
        SlurRuleCase{2, 0, kChord, 1, 1, 2048, 3, {true, false, false}},
        SlurRuleCase{2, 0, kChord, 1, 1, 2048, 2, {false, false, false}},
        // The stem-side outer note too when the entry lasts 4096 EDU or more, if asked.
        SlurRuleCase{2, 1, kChord, 1, 1, 4096, 0, {true, false, true}},
        SlurRuleCase{2, 1, kChord, 1, 1, 4095, 0, {true, false, false}},
        SlurRuleCase{2, 0, kChord, 1, 1, 4096, 0, {true, false, false}},
        SlurRuleCase{2, 1, "0", 1, 2, 4096, 0, {true}},
        // Rule 1: both outer notes; rule 0: every note.
        SlurRuleCase{1, 0, kChord, 1, 1, 2048, 0, {true, false, true}},
        SlurRuleCase{0, 0, kChord, 1, 1, 2048, 0, {true, true, true}}));

}  // namespace
}  // namespace pardune_test
