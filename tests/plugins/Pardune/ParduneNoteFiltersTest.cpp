// Pardune's filters on the notes a tie joins: the notehead filter of the offsets (by the duration of the
// note at each end) and the dotted-notes-only filter.
#include <gtest/gtest.h>

#include "ParduneTieTest.h"
#include "ScoreBuilder.h"

namespace pardune_test {
namespace {

// Offsets added at every placement type, so that the tie's own placement does not matter.
constexpr twobyte kStartH = 3;
constexpr twobyte kStartV = -5;
constexpr twobyte kEndH = 7;
constexpr twobyte kEndV = -9;

struct NoteheadCase {
    twobyte filter;  // 1 all, 2 below 4096 EDU, 3 from 4096 to 8191, 4 above 8191
    twobyte startDuration;
    twobyte endDuration;
    bool startPasses;  // the start note's duration passes the filter
    bool endPasses;    // the end note's duration passes it
};

class ParduneNoteheadFilterTest : public ParduneTieTest,
                                  public ::testing::WithParamInterface<NoteheadCase> {};

// A note of measure 1 tied to the first note of measure 2, each of the case's duration: the tie start
// record takes the start halves only when the start note passes the filter and the end halves only when
// the end note does; the tie end record takes its start halves always and its end halves when its own
// note passes.
TEST_P(ParduneNoteheadFilterTest, EachEndTakesItsOffsetsOnlyWhenItsNotePasses) {
    const NoteheadCase c = GetParam();
    const utwobyte document = ScoreBuilder(1, 4).frame(1, 1, 0, "w0~").frame(1, 2, 0, "w0").build();
    StandardStaff(1);
    SetTieOffsetPrefs({});
    Reshape(document, 1, {c.startDuration});
    Reshape(document, 2, {c.endDuration});
    ASSERT_TRUE(FXSim_UpdateLayout(document));
    Select(document, 1, 1, 1, 4);
    Record record = Everything();
    record.Word(30) = 1;
    record.Word(134) = c.filter;
    for (int type = 0; type < 6; ++type) {
        SetOffsets(record, type, {kStartH, kStartV, kEndH, kEndV});
    }
    Go(record);

    const EDTTieMods start = TieOrZero(document, kTieStart, 1, 0);
    EXPECT_EQ(start.startH, c.startPasses ? kStartH : 0);
    EXPECT_EQ(start.startV, c.startPasses ? kStartV : 0);
    EXPECT_EQ(start.offsetFlags[0] != 0, c.startPasses);
    EXPECT_EQ(start.endH, c.endPasses ? kEndH : 0);
    EXPECT_EQ(start.endV, c.endPasses ? kEndV : 0);
    EXPECT_EQ(start.offsetFlags[1] != 0, c.endPasses);

    const EDTTieMods end = TieOrZero(document, kTieEnd, 2, 0);
    EXPECT_EQ(end.startH, kStartH);
    EXPECT_EQ(end.startV, kStartV);
    EXPECT_EQ(end.endH, c.endPasses ? kEndH : 0);
    EXPECT_EQ(end.endV, c.endPasses ? kEndV : 0);
    EXPECT_EQ(end.offsetFlags[1] != 0, c.endPasses);
}

// Each filter with notes just inside and just outside the edges of its range, at the start and at the
// end of the tie.
INSTANTIATE_TEST_SUITE_P(Durations, ParduneNoteheadFilterTest,
                         ::testing::Values(NoteheadCase{1, 1024, 8192, true, true},    // every duration
                                           NoteheadCase{2, 4095, 4096, true, false},   // below 4096
                                           NoteheadCase{2, 4096, 4095, false, true},   // below 4096
                                           NoteheadCase{3, 4096, 8191, true, true},    // 4096 to 8191
                                           NoteheadCase{3, 4095, 8192, false, false},  // 4096 to 8191
                                           NoteheadCase{4, 8192, 8191, true, false},   // above 8191
                                           NoteheadCase{4, 8191, 8192, false, true}    // above 8191
                                           ));

struct DottedCase {
    twobyte dottedOnly;
    twobyte systemBreaks;
    bool undotted;       // undotted notes' ties are edited
    bool dottedEndOnly;  // the tie end of a dotted note that starts no tie is edited
    bool fixedUp;        // the system's first tie end gets its accidental forced
};

class ParduneDottedFilterTest : public ParduneTieTest, public ::testing::WithParamInterface<DottedCase> {};

TEST_P(ParduneDottedFilterTest, OnlyDottedNotesThatStartATieAreEdited) {
    const DottedCase c = GetParam();
    const utwobyte document = ScoreBuilder(1, 8)
                                  .frame(1, 1, 0, "q0 h.0~")  // a dotted note that starts a tie
                                  .frame(1, 2, 0, "h.0~ q0")  // one that ends a tie and starts another
                                  .frame(1, 3, 0, "h0 h0~")   // an undotted note that starts a tie
                                  .frame(1, 4, 0, "h.0 q0~")  // a dotted note that only ends a tie
                                  .frame(1, 5, 0, "h.0 q0")   // the same, first in its system
                                  .build();
    StandardStaff(1);
    FourMeasuresPerSystem(document);
    Select(document, 1, 1, 1, 8);
    Record record = Direction(3);
    record.Word(26) = c.dottedOnly;
    record.Word(82) = c.systemBreaks;
    record.Word(88) = 1;  // the fix-up also for notes without an alteration
    record.Word(90) = 0;  // and without its offset
    Go(record);

    // Edited by the pass: the direction frozen under (the system-start fix-up does not freeze it).
    const auto edited = [&](EXTAG tag, twobyte measure, std::size_t slot) {
        const auto tie = Tie(document, tag, measure, slot);
        return tie && tie->direction == kFrozenUnder;
    };
    EXPECT_TRUE(edited(kTieStart, 1, 1));
    EXPECT_TRUE(edited(kTieEnd, 2, 0));
    EXPECT_TRUE(edited(kTieStart, 2, 0));
    EXPECT_EQ(edited(kTieStart, 3, 1), c.undotted);
    EXPECT_EQ(edited(kTieStart, 4, 1), c.undotted);
    EXPECT_EQ(edited(kTieEnd, 4, 0), c.dottedEndOnly);
    EXPECT_EQ(edited(kTieEnd, 5, 0), c.dottedEndOnly);
    // A tie end after the start of its measure is never edited as a tie end.
    EXPECT_FALSE(edited(kTieEnd, 2, 1));
    constexpr FLAG_32 kForced = 0x01000002 | 0x00800000;
    EXPECT_EQ((NoteFlags(document, 5, 0) & kForced) == kForced, c.fixedUp);
}

INSTANTIATE_TEST_SUITE_P(Filters, ParduneDottedFilterTest,
                         ::testing::Values(DottedCase{0, 0, true, true, false},
                                           DottedCase{1, 0, false, false, false},
                                           // The dotted filter does not hold back the system-break fix-up.
                                           DottedCase{1, 1, false, false, true}));

}  // namespace
}  // namespace pardune_test
