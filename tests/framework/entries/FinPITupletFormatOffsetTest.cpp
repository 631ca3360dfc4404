/*
 * Checks how a tuplet's horizontal number offset takes on and gives back the document's stem-side
 * format offsets, and when that offset is marked as ignored. Each test builds music through the
 * TupletsTest helpers and takes the first tuplet from Shifted, whose horizontal offsets are set to
 * 100 and 5. It then calls one FinPITuplet method on that copy. A pending error is read and
 * cleared inside the test that raises it, so a later check sees only its own error.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FinPITuplet.h"
#include "StemDirections.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

class FinPITupletFormatOffsetTest : public TupletsTest {
protected:
    void SetUp() override {
        TupletsTest::SetUp();
        // The document's tuplet stem offsets: 30 for stems up, -18 for stems down.
        EDataID id{};
        id.other.cmper1 = 0xFFFE;
        // The two offsets go into words 4 and 5 of the record in SetUp, before any test body
        // builds music, so every tuplet in these suites sees 30 and -18.
        EditRecord<EDTOther12>('ot14', id, 0x09000000, [](EDTOther12& record) {
            record.words[4] = 30;
            record.words[5] = -18;
        });
    }
    // The offsets are overwritten after the record is loaded, so each test starts from a number
    // offset of 100 and a bracket offset of 5, whatever the music gave.
    FinPITuplet Shifted(const char* music, utwobyte flags) {
        Music(music);
        FinPITuplet tuplet = Tuplet();
        tuplet.flags = flags;
        tuplet.offsets[FinPITuplet::kTupletH] = 100;
        tuplet.offsets[FinPITuplet::kBracketH] = 5;
        return tuplet;
    }
};

TEST_F(FinPITupletFormatOffsetTest, TheNumberMovesByTheStemOffsetAndTheBracketStays) {
    FinPITuplet tuplet = Shifted(kStemsUp, 0);
    // With stems up the number gains 30 and the bracket loses 30, so their sum stays 105 and the
    // bracket does not move; the call with -1 undoes both exactly.
    tuplet.DoFormatOffsetAdj(1);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], 130);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketH], -25);
    tuplet.DoFormatOffsetAdj(-1);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], 100);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketH], 5);
}

TEST_F(FinPITupletFormatOffsetTest, OnlyOneStepEitherWayIsAccepted) {
    FinPITuplet tuplet = Shifted(kStemsUp, 0);
    // Zero and steps of two are each refused with a pending error and change nothing; ClearPending
    // runs on every pass so each value's error is checked on its own.
    for (const short s : {0, 2, -2}) {
        tuplet.DoFormatOffsetAdj(s);
        EXPECT_EQ(PendingFunction(), "FinPITuplet::DoFormatOffsetAdj") << s;
        EXPECT_EQ(PendingText(), "Input parameter is not 1 or -1.") << s;
        ClearPending();
    }
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], 100);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kBracketH], 5);
}

struct ApplyCase {
    const char* label;
    const char* music;
    utwobyte flags;
    short applied;
    short removed;
};

class FinPITupletApplyTest : public FinPITupletFormatOffsetTest,
                             public ::testing::WithParamInterface<ApplyCase> {};

// Applying adds the stem offset times the vertical direction and removing subtracts it, and
// nothing stops a second removal: stems up give 100 + 30 = 130, then 100, then 70.
TEST_P(FinPITupletApplyTest, ApplyingAndRemovingFollowTheVerticalDirection) {
    FinPITuplet tuplet = Shifted(GetParam().music, GetParam().flags);
    tuplet.ApplyFormatOffsetToNumber(1);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], GetParam().applied);
    tuplet.RemoveFormatOffsetFromNumber(1);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], 100);
    tuplet.RemoveFormatOffsetFromNumber(1);
    EXPECT_EQ(tuplet.offsets[FinPITuplet::kTupletH], GetParam().removed);
}

// Stems down use -18, giving 82 and then 118; on the beam side of stems down the direction is -1,
// so -18 becomes +18, giving 118 and then 82.
INSTANTIATE_TEST_SUITE_P(Placements, FinPITupletApplyTest,
                         ::testing::Values(ApplyCase{"StemsUp", kStemsUp, 0, 130, 70},
                                           ApplyCase{"StemsDown", kStemsDown, 0, 82, 118},
                                           ApplyCase{"BeamSideStemsDown", kStemsDown,
                                                     FinPITuplet::kBeamSidePlacement, 118, 82}),
                         CaseLabel);

struct IgnoreCase {
    const char* label;
    const char* music;
    bool ignore;
};

class FinPITupletIgnoreTest : public FinPITupletFormatOffsetTest,
                              public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(FinPITupletIgnoreTest, TheFormatOffsetIsIgnoredWhereARestOrAnUpStemEndsTheStemSide) {
    // Both starting states are tried so the result depends only on the music, and the extra 0x0800
    // bit must come through untouched.
    for (const utwobyte before : {utwobyte{0}, FinPITuplet::kIgnoreFormatOffset}) {
        FinPITuplet tuplet = Shifted(GetParam().music, static_cast<utwobyte>(before | 0x0800));
        tuplet.FormatOffsetIgnIfAppropriate();
        const utwobyte expected = GetParam().ignore ? FinPITuplet::kIgnoreFormatOffset : 0;
        EXPECT_EQ(tuplet.flags, 0x0800 | expected) << before;
    }
}

// The labels name the entry that decides: the first one for stems up and the last one for stems
// down; a rest there, or an up stem ending a down-stem tuplet, sets the flag.
INSTANTIATE_TEST_SUITE_P(Entries, FinPITupletIgnoreTest,
                         ::testing::Values(IgnoreCase{"UpStartingWithANote", kStemsUp, false},
                                           IgnoreCase{"UpStartingWithARest", "3:2{er e2 e4} h4 q0", true},
                                           IgnoreCase{"DownEndingWithADownStem", kStemsDown, false},
                                           IgnoreCase{"DownEndingWithARest", "3:2{e10 e8 er} h4 q0", true},
                                           IgnoreCase{"DownEndingWithAnUpStem", "3:2{e10 [e8 e0} h4 q0",
                                                      true}),
                         CaseLabel);

TEST_F(FinPITupletFormatOffsetTest, WithoutAFrameTheFormatOffsetCounts) {
    // A tuplet with no entry clears an ignore flag that was set rather than keeping it.
    FinPITuplet tuplet(FinPIEntryPtr(), 0);
    tuplet.flags = FinPITuplet::kIgnoreFormatOffset;
    tuplet.FormatOffsetIgnIfAppropriate();
    EXPECT_EQ(tuplet.flags, 0);
}

}  // namespace
