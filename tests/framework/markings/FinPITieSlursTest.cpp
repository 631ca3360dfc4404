// A tie asks whether a slur starts or ends on its notes, or further along its chain of tied notes.
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "FinPITie.h"
#include "MarkedShapesTest.h"

namespace {

using case_names::PrintTo;

constexpr short kNoNote = -1;     // the tie found no note
constexpr short kNotLooked = -2;  // the case does not look at the note found

// A slur on the chain, and one question to a tie of it: DoesSlurEndHere(followChain, atNearEnd, found) or
// DoesSlurStartHere(followChain, atFarEnd, found).
struct TieSlurCase {
    const char* label;
    short slurFirst;  // the slots the slur goes from and to
    short slurLast;
    short tieSlot;  // the tie asked: of the note at this slot, its end or its start
    short tieIsEnd;
    tbool (FinPITie::*ask)(short, short, FinPINotePtr&) const;
    short followChain;
    short atEnd;
    bool here;
    short foundSlot;  // the note found: a slot, kNoNote or kNotLooked
};

class FinPITieSlursTest : public MarkedShapesTest, public ::testing::WithParamInterface<TieSlurCase> {
protected:
    // Three tied quarter notes, a chain (slots 0 to 2), then an untied one.
    void SetUp() override {
        MarkedShapesTest::SetUp();
        SetFrame(1, 1, 0,
                 {Tied(FX_NOTE_TIE_START), Tied(FX_NOTE_TIE_START | FX_NOTE_TIE_END), Tied(FX_NOTE_TIE_END),
                  Note(1024)});
        Load();
    }
    static EXENTRY Tied(FLAG_32 flags) {
        EXENTRY entry = Note(1024);
        entry.notes[0].flags = flags;
        return entry;
    }
};

TEST_P(FinPITieSlursTest, AnswersWhetherTheSlurIsHereAndFindsItsNote) {
    const TieSlurCase& c = GetParam();
    Shape(1, 1, c.slurFirst, c.slurLast);
    const FinPITie tie(FinPINotePtr(0, At(c.tieSlot)), c.tieIsEnd, 1);
    FinPINotePtr found;
    ASSERT_EQ((tie.*c.ask)(c.followChain, c.atEnd, found) != 0, c.here);
    if (c.foundSlot != kNotLooked) {
        const ufourbyte expected = c.foundSlot == kNoNote ? 0 : Held(c.foundSlot).entryNumber;
        EXPECT_EQ(found.IsNull() ? 0 : found.EntryNumber(), expected);
    }
}

constexpr auto kEnd = &FinPITie::DoesSlurEndHere;
constexpr auto kStart = &FinPITie::DoesSlurStartHere;

INSTANTIATE_TEST_SUITE_P(
    SlurEnds, FinPITieSlursTest,
    ::testing::Values(
        // A slur ending on the third note of the chain.
        TieSlurCase{"FoundFromTheSecondNoteNotTheSlursNote", 0, 2, 0, 0, kEnd, 1, 0, true, 1},
        TieSlurCase{"NotFoundWithoutFollowingTheChain", 0, 2, 0, 0, kEnd, 0, 0, false, kNoNote},
        TieSlurCase{"OnTheSecondTiesTiedToNote", 0, 2, 1, 0, kEnd, 0, 0, true, 2},
        TieSlurCase{"OnATieEndsOwnNote", 0, 2, 2, 1, kEnd, 0, 0, true, 2},
        // At the near end a slur end counts only on a note that also starts a tie.
        TieSlurCase{"NearEndFoundBackAlongTheChain", 0, 1, 2, 1, kEnd, 1, 1, true, 1},
        TieSlurCase{"NearEndNotFoundWithoutFollowingTheChain", 0, 1, 2, 1, kEnd, 0, 1, false, kNotLooked},
        TieSlurCase{"NearEndOnANoteThatStartsATie", 0, 1, 1, 0, kEnd, 0, 1, true, kNotLooked},
        TieSlurCase{"NearEndTheSlursStartIsNoEnd", 0, 1, 0, 0, kEnd, 1, 1, false, kNotLooked}),
    CaseLabel);

INSTANTIATE_TEST_SUITE_P(
    SlurStarts, FinPITieSlursTest,
    ::testing::Values(
        // A slur starting on the first note of the chain.
        TieSlurCase{"FoundBackAlongTheChain", 0, 3, 2, 1, kStart, 1, 0, true, 1},
        TieSlurCase{"NotFoundWithoutFollowingTheChain", 0, 3, 2, 1, kStart, 0, 0, false, kNotLooked},
        // At the far end a slur start counts only on a note that also ends a tie.
        TieSlurCase{"FarEndNotOnTheChainsFirstNote", 0, 3, 0, 0, kStart, 1, 1, false, kNotLooked},
        TieSlurCase{"FarEndOfATieEndWithoutATie", 0, 3, 0, 1, kStart, 0, 1, false, kNotLooked},
        // A slur starting on the second note.
        TieSlurCase{"FarEndOnTheTiedToNote", 1, 3, 0, 0, kStart, 0, 1, true, 1},
        TieSlurCase{"FarEndOfATieEndIsItsOwnNote", 1, 3, 1, 1, kStart, 0, 1, true, 1},
        // From the second note's tie the walk goes on from the third note and never comes back.
        TieSlurCase{"FarEndWalkNeverComesBack", 1, 3, 1, 0, kStart, 1, 1, false, kNotLooked}),
    CaseLabel);

}  // namespace
