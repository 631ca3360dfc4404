/*
 * Tests FinPILyricAssign's lyric assignments on a DetailsTest document. Each test sets one frame
 * in measure 1, calls Load(), then works on its entries through At(n). The tests cover how the
 * text tag follows from the assignment tag, when two syllables count as the same, copying
 * attributes with or without the text number, deleting syllables, and copying syllables between
 * entries.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "DetailsTest.h"
#include "FinPILyricAssign.h"
#include "FinPISecondaryBeamBreak.h"

namespace {

using case_names::PrintTo;

// Fills only textNumber and word2 of a zeroed EDTLyric; the tests use word2 as the syllable number
// within that text.
EDTLyric SyllableOf(twobyte text, twobyte syllable) {
    EDTLyric record{};
    record.textNumber = text;
    record.word2 = syllable;
    return record;
}

class FinPILyricAssignTest : public DetailsTest {};

struct TextTagCase {
    const char* label;
    unsigned long tag;
    unsigned long textTag;
};

class FinPILyricTextTagTest : public DetailsTest, public ::testing::WithParamInterface<TextTagCase> {};

// Each case pairs an assignment tag with the text tag that RawTextExTag must return for an
// assignment built on entry 0 with inci -1.
TEST_P(FinPILyricTextTagTest, TheTextTagFollowsTheAssignmentsTag) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    EXPECT_EQ(FinPILyricAssign(At(0), GetParam().tag, -1).RawTextExTag(), GetParam().textTag);
}

INSTANTIATE_TEST_SUITE_P(Tags, FinPILyricTextTagTest,
                         ::testing::Values(TextTagCase{"Verse", 'edve', 'txve'},
                                           TextTagCase{"Chorus", 'edch', 'txch'},
                                           TextTagCase{"Section", 'edse', 'txse'}),
                         CaseLabel);

// IsSame needs the same tag, textNumber and word2: changing word2 (2 to 1), textNumber (3 to 4) or
// the tag (verse to chorus) makes it false.
TEST_F(FinPILyricAssignTest, SyllablesAreTheSameForTheSameTagTextAndSyllable) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPILyricAssign verse(At(0), FinPILyricAssign::kVerseTag, -1);
    static_cast<EDTLyric&>(verse) = SyllableOf(3, 2);
    FinPILyricAssign other(At(0), FinPILyricAssign::kVerseTag, -1);
    static_cast<EDTLyric&>(other) = SyllableOf(3, 2);
    EXPECT_TRUE(verse.IsSame(other));
    other.word2 = 1;
    EXPECT_FALSE(verse.IsSame(other));
    other.word2 = 2;
    other.textNumber = 4;
    EXPECT_FALSE(verse.IsSame(other));
    FinPILyricAssign chorus(At(0), FinPILyricAssign::kChorusTag, -1);
    static_cast<EDTLyric&>(chorus) = SyllableOf(3, 2);
    EXPECT_FALSE(verse.IsSame(chorus));

    // Comparing with a detail of another class fails the cast: IsSame returns false and leaves a
    // pending error with the cast's text, which is then cleared.
    FinPISecondaryBeamBreak notALyric(At(0), -1);
    EXPECT_FALSE(verse.IsSame(notALyric));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
}

// With the second argument 1, CopyAttributes leaves the target's textNumber at 2 but still copies
// word2 (3) and words4[1] (5); with 0 it copies textNumber 8 as well.
TEST_F(FinPILyricAssignTest, CopyingKeepsItsOwnTextOnlyWhenAskedTo) {
    SetFrame(1, 1, 0, {Note(1024)});
    Load();
    FinPILyricAssign source(At(0), FinPILyricAssign::kVerseTag, -1);
    static_cast<EDTLyric&>(source) = SyllableOf(8, 3);
    source.words4[1] = 5;
    FinPILyricAssign target(At(0), FinPILyricAssign::kVerseTag, -1);
    target.textNumber = 2;
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.textNumber, 2);
    EXPECT_EQ(target.word2, 3);
    EXPECT_EQ(target.words4[1], 5);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.textNumber, 8);
}

// Entry 0 carries FX_ENTRY_LYRICS with one verse and one section syllable. Deleting the verse
// keeps the flag because the section syllable remains; deleting that one too clears it.
TEST_F(FinPILyricAssignTest, TheLyricFlagStaysWhileAnyKindOfSyllableRemains) {
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_LYRICS)});
    Load();
    Attach(0, FinPILyricAssign::kVerseTag, SyllableOf(1, 1));
    Attach(0, FinPILyricAssign::kSectionTag, SyllableOf(2, 1));
    FinPIEntryPtr entry = At(0);
    FinPILyricAssign verse(entry, FinPILyricAssign::kVerseTag, -1);
    ASSERT_TRUE(verse.LoadInci(0));
    ASSERT_TRUE(verse.Delete(entry));
    EXPECT_EQ(Flags(0) & FX_ENTRY_LYRICS, FX_ENTRY_LYRICS);
    FinPILyricAssign section(entry, FinPILyricAssign::kSectionTag, -1);
    ASSERT_TRUE(section.LoadInci(0));
    EXPECT_EQ(section.textNumber, 2);
    ASSERT_TRUE(section.Delete(entry));
    EXPECT_EQ(Flags(0) & FX_ENTRY_LYRICS, 0u);
}

// Both chorus syllables of entry 0 refer to text 6. CopyDetail copies them to entry 1 with the
// same text number and word2, sets changed, and sets the target entry's lyric flag.
TEST_F(FinPILyricAssignTest, ASyllableCopiedInOneDocumentPointsToTheSameText) {
    SetFrame(1, 1, 0, {Note(1024, FX_ENTRY_LYRICS), Note(1024)});
    Load();
    Attach(0, FinPILyricAssign::kChorusTag, SyllableOf(6, 1));
    Attach(0, FinPILyricAssign::kChorusTag, SyllableOf(6, 2));
    FinPIEntryPtr source = At(0);
    FinPIEntryPtr target = At(1);
    FinPILyricAssign from(source, FinPILyricAssign::kChorusTag, -1);
    tbool changed = 0;
    ASSERT_TRUE(FinPILyricAssign(target, FinPILyricAssign::kChorusTag, -1)
                    .CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_TRUE(changed);
    const auto copied = Records<EDTLyric>(1, FinPILyricAssign::kChorusTag);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].textNumber, 6);
    EXPECT_EQ(copied[1].word2, 2);
    EXPECT_EQ(Flags(1) & FX_ENTRY_LYRICS, FX_ENTRY_LYRICS);

    // A second copy finds every syllable already there.
    changed = 0;
    // The second copy must leave changed at 0 and the count at 2, so syllables that are already
    // there are not added again.
    ASSERT_TRUE(FinPILyricAssign(target, FinPILyricAssign::kChorusTag, -1)
                    .CopyDetail(from, target, 1, 1, 0, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Count(1, FinPILyricAssign::kChorusTag), 2u);
}

}  // namespace
