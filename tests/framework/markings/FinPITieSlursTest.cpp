// A tie asks whether a slur starts or ends on its notes, or further along its chain of tied notes.
#include <gtest/gtest.h>

#include "DetailsTest.h"
#include "FinPITie.h"

namespace {

constexpr EXTAG kShapeTag = 'O\010Sx';
constexpr EXTAG kMarkTag = 'edEx';

class FinPITieSlursTest : public DetailsTest {
protected:
    // Three tied quarter notes, a chain (slots 0 to 2), then an untied one.
    void SetUp() override {
        DetailsTest::SetUp();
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
    // A slur from the entry at slot first to the entry at slot last, marked on both.
    void Slur(short first, short last) const {
        EDTSmartShape shape{};
        shape.shapeType = 1;
        shape.flags = 0x4000;
        shape.leftValue = Held(first).entryNumber;
        shape.rightValue = Held(last).entryNumber;
        EDataID id{};
        id.other.cmper1 = 1;
        ASSERT_TRUE(FXBinding::SaveEData(kShapeTag, &id, &shape, sizeof shape, 0x09000000));
        EDTSmartShapeEntMark mark{};
        mark.shapeNumber = 1;
        Attach(first, kMarkTag, mark);
        Attach(last, kMarkTag, mark);
    }
    FinPITie TieAt(short slot, short isEnd) const { return FinPITie(FinPINotePtr(0, At(slot)), isEnd, 1); }
    // The entry number of the note a test found, 0 when it found none.
    static ufourbyte FoundEntry(const FinPINotePtr& found) {
        return found.IsNull() ? 0 : found.EntryNumber();
    }
};

TEST_F(FinPITieSlursTest, ASlurEndingOnTheThirdNoteOfAChainIsFoundFromTheSecond) {
    Slur(0, 2);
    FinPINotePtr found;
    ASSERT_TRUE(TieAt(0, 0).DoesSlurEndHere(1, 0, found));
    EXPECT_EQ(FoundEntry(found), +Held(1).entryNumber);  // the first note reached, not the slur's note
    FinPINotePtr notFound;
    EXPECT_FALSE(TieAt(0, 0).DoesSlurEndHere(0, 0, notFound));
    EXPECT_EQ(FoundEntry(notFound), 0u);
    FinPINotePtr next;
    ASSERT_TRUE(TieAt(1, 0).DoesSlurEndHere(0, 0, next));
    EXPECT_EQ(FoundEntry(next), +Held(2).entryNumber);
    FinPINotePtr own;
    ASSERT_TRUE(TieAt(2, 1).DoesSlurEndHere(0, 0, own));
    EXPECT_EQ(FoundEntry(own), +Held(2).entryNumber);
}

TEST_F(FinPITieSlursTest, AtTheNearEndASlurEndCountsOnlyOnANoteThatAlsoStartsATie) {
    Slur(0, 1);
    FinPINotePtr found;
    ASSERT_TRUE(TieAt(2, 1).DoesSlurEndHere(1, 1, found));
    EXPECT_EQ(FoundEntry(found), +Held(1).entryNumber);
    FinPINotePtr unfollowed;
    EXPECT_FALSE(TieAt(2, 1).DoesSlurEndHere(0, 1, unfollowed));
    FinPINotePtr tieStart;
    EXPECT_TRUE(TieAt(1, 0).DoesSlurEndHere(0, 1, tieStart));
    // The slur's start on the first note is no slur end.
    FinPINotePtr first;
    EXPECT_FALSE(TieAt(0, 0).DoesSlurEndHere(1, 1, first));
}

TEST_F(FinPITieSlursTest, ASlurStartingOnTheFirstNoteIsFoundBackAlongTheChain) {
    Slur(0, 3);
    FinPINotePtr found;
    ASSERT_TRUE(TieAt(2, 1).DoesSlurStartHere(1, 0, found));
    EXPECT_EQ(FoundEntry(found), +Held(1).entryNumber);
    FinPINotePtr unfollowed;
    EXPECT_FALSE(TieAt(2, 1).DoesSlurStartHere(0, 0, unfollowed));
    // At the far end a slur start counts only on a note that also ends a tie.
    FinPINotePtr far;
    EXPECT_FALSE(TieAt(0, 0).DoesSlurStartHere(1, 1, far));
    FinPINotePtr untied;
    EXPECT_FALSE(TieAt(0, 1).DoesSlurStartHere(0, 1, untied));
}

TEST_F(FinPITieSlursTest, AtTheFarEndASlurStartingOnTheTiedToNoteCounts) {
    Slur(1, 3);
    FinPINotePtr found;
    ASSERT_TRUE(TieAt(0, 0).DoesSlurStartHere(0, 1, found));
    EXPECT_EQ(FoundEntry(found), +Held(1).entryNumber);
    // A tie end's far end is its own note.
    FinPINotePtr own;
    ASSERT_TRUE(TieAt(1, 1).DoesSlurStartHere(0, 1, own));
    EXPECT_EQ(FoundEntry(own), +Held(1).entryNumber);
    // From the second note's tie the walk goes on from the third note and never comes back.
    FinPINotePtr later;
    EXPECT_FALSE(TieAt(1, 0).DoesSlurStartHere(1, 1, later));
}

}  // namespace
