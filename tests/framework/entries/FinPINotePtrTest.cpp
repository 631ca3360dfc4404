#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPINotePtr.h"

namespace {

class FinPINotePtrTest : public EntriesTest {};

struct KeyCase {
    const char* name;
    twobyte step, storedAlter;
    utwobyte key;
    short fromC, alter;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class FinPINotePtrKeyTest : public EntriesTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FinPINotePtrKeyTest, StepsAndAlterationsCountFromC) {
    const auto& c = GetParam();
    EXENTRY entry = Note(1024, {c.step});
    entry.notes[0].harmAlter = c.storedAlter;
    SetFrame(1, 1, 0, {entry});
    const FinPINotePtr note(0, FinPIEntryPtr(0, FinPITGFPtr(1, 1, 0, 0)));
    short alter = 99;
    EXPECT_EQ(note.GetTCDNormal(c.key, &alter), c.fromC);
    EXPECT_EQ(alter, c.alter);
}

INSTANTIATE_TEST_SUITE_P(Keys, FinPINotePtrKeyTest,
                         ::testing::Values(KeyCase{"CMajorKeepsTheStep", 3, 1, 0x0000, 3, 1},
                                           KeyCase{"AMinorTonicIsA", 0, 0, 0x0100, 5, 0},
                                           KeyCase{"GMajorSeventhDegreeIsSharp", 6, 0, 0x0001, 10, 1},
                                           KeyCase{"FMajorFourthDegreeIsFlat", 3, 0, 0x00FF, 6, -1},
                                           KeyCase{"OctaveBelow", -7, 0, 0x0000, -7, 0}),
                         CaseLabel);

TEST(FinPINotePtrFifthsTest, StepsLieOnTheCircleOfFifths) {
    const short fifths[] = {0, 2, 4, -1, 1, 3, 5};
    for (short step = -7; step < 14; ++step) {
        EXPECT_EQ(FinPINotePtr::AcciOffsetForTCDKey(step, 0), fifths[(step + 14) % 7]) << step;
    }
    EXPECT_EQ(FinPINotePtr::KeyOfTCD(4, 0x0102), 0x0103);
    EXPECT_EQ(FinPINotePtr::KeyOfTCD(3, 0x0000), 0x00FF);
}

TEST_F(FinPINotePtrTest, AnInvalidNoteAnswersNeutralValues) {
    SetFrame(1, 1, 0, {Note(1024, {0, 2})});
    const FinPIEntryPtr entry(0, FinPITGFPtr(1, 1, 0, 0));
    const FinPINotePtr beyond(2, entry);
    EXPECT_FALSE(beyond.IsValidNote());
    EXPECT_EQ(beyond.Note(), nullptr);
    EXPECT_EQ(beyond.NoteSlotIndex(), -1);
    EXPECT_FALSE(beyond.HasFlag(0, 0));
    EXPECT_FALSE(beyond.IsEqual(FinPINotePtr(0, entry), 1));
    EXPECT_FALSE(beyond.IsUpper2nd());
    EXPECT_FALSE(beyond.IsNonAligned2nd(FinPIUtil::STEMDIR_UP));
}

TEST_F(FinPINotePtrTest, EqualNotesShareStepAlterationAndTieFlags) {
    EXENTRY first = Note(1024, {0, 2});
    EXENTRY second = Note(1024, {0, 2});
    second.notes[1].flags = FX_NOTE_TIE_START;
    SetFrame(1, 1, 0, {first, second});
    const FinPITGFPtr frame(1, 1, 0, 0);
    const FinPIEntryPtr a(0, frame);
    const FinPIEntryPtr b(1, frame);
    EXPECT_TRUE(FinPINotePtr(0, a).IsEqual(FinPINotePtr(0, b), 0));
    EXPECT_FALSE(FinPINotePtr(1, a).IsEqual(FinPINotePtr(1, b), 0));
    EXPECT_TRUE(FinPINotePtr(1, a).IsEqual(FinPINotePtr(1, b), 1));
    EXPECT_FALSE(FinPINotePtr(0, a).IsEqual(FinPINotePtr(1, b), 1));
}

}  // namespace
