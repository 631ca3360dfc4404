/*
 * Checks how a tuplet record is loaded, committed, compared and copied, including where the end
 * slot is kept on hosts of different versions. Tests set FinPI::FinaleVersion before Tuplet() or
 * Commit runs, and the results show that it decides whether the record's endSlotOrFlags field
 * holds the end slot. Up to 0x0900FFFF the loaded object shows 0 in that field and EndEntry takes
 * the stored slot; later hosts keep the field as stored, and the end entry is worked out from the
 * music. Commit writes the record back, or removes it and the entry's tuplet flag when the tuplet
 * is empty; when the save fails the field keeps the end slot and the stored record stays as it
 * was.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseNames.h"
#include "FinPILyricAssign.h"
#include "FinPITuplet.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

class FinPITupletRecordTest : public TupletsTest {};

TEST_F(FinPITupletRecordTest, LoadsTheRecordTheMusicGaveTheTuplet) {
    Music("3:2{e0 e1 e2} e3 h4");
    // A triplet of eighths: 3 notes of 512 in the time of 2 of 512.
    const FinPITuplet tuplet = Tuplet();
    EXPECT_EQ(tuplet.count, 3);
    EXPECT_EQ(tuplet.duration, 512);
    EXPECT_EQ(tuplet.refCount, 2);
    EXPECT_EQ(tuplet.refDuration, 512);
    // Load fails for the first entry with 1 in place of 0, and for the second entry, which starts
    // no tuplet.
    EXPECT_FALSE(FinPITuplet(At(0), 1).Load());
    EXPECT_FALSE(FinPITuplet(At(1), 0).Load());
}

// Hosts up to version word 0x0900 keep the end slot in +8; later ones keep flags there.
struct EndSlotCase {
    const char* label;
    ufourbyte hostVersion;
    bool keepsEndSlot;
};

class FinPITupletEndSlotTest : public TupletsTest, public ::testing::WithParamInterface<EndSlotCase> {};

TEST_P(FinPITupletEndSlotTest, LoadHoldsTheEndSlotApartOnOlderHosts) {
    Music("3:2{e0 e1 e2} e3 h4");
    // A stored 3 differs from the music's own end at slot 2, so the slot EndEntry returns shows
    // which source it used.
    EditTuplet(0, [](EDTTuplet2005& record) { record.endSlotOrFlags = 3; });
    FinPI::FinaleVersion = GetParam().hostVersion;
    const FinPITuplet tuplet = Tuplet();
    if (GetParam().keepsEndSlot) {
        EXPECT_EQ(tuplet.endSlotOrFlags, 0);
        EXPECT_EQ(tuplet.EndEntry().Slot(), 3);
    } else {
        EXPECT_EQ(tuplet.endSlotOrFlags, 3);
        EXPECT_EQ(tuplet.EndEntry().Slot(), 2);
    }
}

TEST_P(FinPITupletEndSlotTest, CommitPutsTheEndSlotBackIntoAnExistingRecord) {
    Music("3:2{e0 e1 e2} e3 h4");
    EditTuplet(0, [](EDTTuplet2005& record) { record.endSlotOrFlags = 2; });
    FinPI::FinaleVersion = GetParam().hostVersion;
    FinPITuplet tuplet = Tuplet();
    tuplet.slope = 7;
    FinPIEntryPtr entry = At(0);
    ASSERT_TRUE(tuplet.Commit(entry));
    // The record holds end slot 2 after Commit on every host, while on older hosts the object's
    // field reads 0 again afterwards.
    EXPECT_EQ(Stored().endSlotOrFlags, 2);
    EXPECT_EQ(Stored().slope, 7);
    EXPECT_EQ(tuplet.endSlotOrFlags, GetParam().keepsEndSlot ? 0 : 2);
    EXPECT_EQ(tuplet.EndEntry().Slot(), 2);
}

// 0x0900FFFF still counts as older and 0x09010000 as newer, so in these cases only the upper word
// decides.
INSTANTIATE_TEST_SUITE_P(Hosts, FinPITupletEndSlotTest,
                         ::testing::Values(EndSlotCase{"Host09000000", 0x09000000, true},
                                           EndSlotCase{"Host0900FFFF", 0x0900FFFF, true},
                                           EndSlotCase{"Host09010000", 0x09010000, false},
                                           EndSlotCase{"Host11000000", 0x11000000, false}),
                         CaseLabel);

TEST_F(FinPITupletRecordTest, ANewRecordOnAnOlderHostIsCreatedWithoutAnEndSlot) {
    Music("e0 e1 e2 e3 h4");
    FinPI::FinaleVersion = 0x09000000;
    // Built with -1 and filled in by hand, this tuplet has no record yet; Commit creates one and
    // sets the entry's tuplet-start flag.
    FinPITuplet tuplet(At(1), -1);
    tuplet.count = 3;
    tuplet.duration = 512;
    tuplet.refCount = 2;
    tuplet.refDuration = 512;
    FinPIEntryPtr entry = At(1);
    ASSERT_TRUE(tuplet.Commit(entry));
    EXPECT_TRUE(Flags(1) & FX_ENTRY_TUPLET_START);
    EXPECT_EQ(Stored(1).endSlotOrFlags, 0);
    EXPECT_EQ(Stored(1).count, 3);
    EXPECT_EQ(tuplet.endSlotOrFlags, 0);
    // The 0 the host stored does not stand for the first slot: the end is still worked out from the music.
    EXPECT_EQ(tuplet.EndEntry().Slot(), 3);
}

TEST_F(FinPITupletRecordTest, AFailedCommitOnAnOlderHostLeavesTheEndSlotInTheRecord) {
    Music("3:2{e0 e1 e2} e3 h4");
    EditTuplet(0, [](EDTTuplet2005& record) { record.endSlotOrFlags = 2; });
    FinPI::FinaleVersion = 0x09000000;
    FinPITuplet tuplet = Tuplet();
    tuplet.slope = 7;
    // The host's save is made to fail, so Commit returns false; the object's field still holds 2
    // and the stored slope stays 0.
    FXSim_FailCall("FX_SaveEData", 0, EDTTuplet2005_TAG, 0);
    FinPIEntryPtr entry = At(0);
    EXPECT_FALSE(tuplet.Commit(entry));
    EXPECT_EQ(tuplet.endSlotOrFlags, 2);
    EXPECT_EQ(Stored().slope, 0);
    ClearPending();
}

TEST_F(FinPITupletRecordTest, CommittingAnEmptyTupletRemovesItAndItsFlag) {
    Music("3:2{e0 e1 e2} e3 h4");
    FinPITuplet tuplet = Tuplet();
    // A duration of 0 makes the tuplet empty, so Commit deletes the record instead of saving it.
    tuplet.duration = 0;
    FinPIEntryPtr entry = At(0);
    ASSERT_TRUE(tuplet.Commit(entry));
    EXPECT_EQ(Count(0, EDTTuplet2005_TAG), 0u);
    EXPECT_FALSE(Flags(0) & FX_ENTRY_TUPLET_START);
}

struct EmptyTupletCase {
    const char* label;
    twobyte count;
    twobyte duration;
    bool empty;
};

class FinPITupletEmptyTest : public TupletsTest, public ::testing::WithParamInterface<EmptyTupletCase> {};

TEST_P(FinPITupletEmptyTest, EmptyWithoutNotesOrDuration) {
    Music("e0 e1 e2 e3 h4");
    FinPITuplet tuplet(At(0), -1);
    tuplet.refCount = 2;
    tuplet.refDuration = 512;
    tuplet.slope = 4;
    tuplet.count = GetParam().count;
    tuplet.duration = GetParam().duration;
    // A count or a duration of 0 alone makes the tuplet empty; the reference ratio and slope set
    // above play no part.
    EXPECT_EQ(tuplet.IsEmpty() != 0, GetParam().empty);
}

INSTANTIATE_TEST_SUITE_P(Records, FinPITupletEmptyTest,
                         ::testing::Values(EmptyTupletCase{"NoNotes", 0, 512, true},
                                           EmptyTupletCase{"NoDuration", 3, 0, true},
                                           EmptyTupletCase{"Triplet", 3, 512, false}),
                         CaseLabel);

TEST_F(FinPITupletRecordTest, TupletsAreTheSameWhenTheirSpansAre) {
    Music("3:2{e0 e1 e2} 6:4{s0 s1 s2 s3 s4 s5} 3:2{q0 q1 q2}");
    const FinPITuplet eighths = Tuplet(0);
    // IsSame compares total spans, not counts: 3 x 512 in the time of 2 x 512 matches 6 x 256 in 4
    // x 256, while the quarter triplet's 3 x 1024 does not, and neither does a reference of 2 x
    // 768 against 2 x 512.
    EXPECT_TRUE(eighths.IsSame(Tuplet(3)));
    EXPECT_FALSE(eighths.IsSame(Tuplet(9)));
    FinPITuplet longer = eighths;
    longer.refDuration = 768;
    EXPECT_FALSE(eighths.IsSame(longer));
}

TEST_F(FinPITupletRecordTest, ComparingOrCopyingAnotherKindFails) {
    Music("3:2{e0 e1 e2} e3 h4");
    FinPITuplet tuplet = Tuplet();
    const FinPILyricAssign lyric(At(0), FinPILyricAssign::kVerseTag, -1);
    EXPECT_FALSE(tuplet.IsSame(lyric));
    // The pending error keeps the first 49 characters of the name.
    EXPECT_EQ(PendingFunction(),
              std::string("virtual tbool FinPITuplet::IsSame(const FinPIEntryDetail&) const").substr(0, 49));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    ClearPending();
    // A detail of another kind fails the cast: IsSame and CopyAttributes both return false, and
    // CopyAttributes leaves the count at 3.
    EXPECT_FALSE(tuplet.CopyAttributes(lyric, 0));
    EXPECT_EQ(PendingFunction(),
              std::string("virtual tbool FinPITuplet::CopyAttributes(const FinPIEntryDetail&, tbool)")
                  .substr(0, 49));
    EXPECT_EQ(PendingText(), "dynamic_cast failed.");
    EXPECT_EQ(tuplet.count, 3);
    ClearPending();
}

TEST_F(FinPITupletRecordTest, CopyingKeepsItsOwnRatioOnlyWhenAskedTo) {
    Music("3:2{e0 e1 e2} 5:4{s0 s1 s2 s3 s4} q5");
    FinPITuplet source = Tuplet(0);
    source.offsets[FinPITuplet::kBracketV] = 9;
    source.flags = 0x0800;
    source.slope = -6;
    FinPITuplet target = Tuplet(3);
    // With 1 the target keeps its own 5:4 of 256 and takes only the bracket offset, flags and
    // slope; with 0 it takes the 3:2 of 512 as well.
    ASSERT_TRUE(target.CopyAttributes(source, 1));
    EXPECT_EQ(target.count, 5);
    EXPECT_EQ(target.duration, 256);
    EXPECT_EQ(target.refCount, 4);
    EXPECT_EQ(target.refDuration, 256);
    EXPECT_EQ(target.offsets[FinPITuplet::kBracketV], 9);
    EXPECT_EQ(target.flags, 0x0800);
    EXPECT_EQ(target.slope, -6);
    ASSERT_TRUE(target.CopyAttributes(source, 0));
    EXPECT_EQ(target.count, 3);
    EXPECT_EQ(target.duration, 512);
    EXPECT_EQ(target.refCount, 2);
    EXPECT_EQ(target.refDuration, 512);
}

struct EnhancedCase {
    const char* label;
    ufourbyte hostVersion;
    utwobyte flags;
    bool enhanced;
};

class FinPITupletEnhancedTest : public TupletsTest, public ::testing::WithParamInterface<EnhancedCase> {};

TEST_P(FinPITupletEnhancedTest, EnhancedFromHost0901WithTheFlag) {
    Music("3:2{e0 e1 e2} e3 h4");
    FinPI::FinaleVersion = GetParam().hostVersion;
    FinPITuplet tuplet = Tuplet();
    tuplet.flags = GetParam().flags;
    // IsEnhanced needs both a host from 0x09010000 on and the 0x4000 bit; 0x3800 lacks that bit
    // and 0xC000 has it.
    EXPECT_EQ(tuplet.IsEnhanced() != 0, GetParam().enhanced);
}

INSTANTIATE_TEST_SUITE_P(Hosts, FinPITupletEnhancedTest,
                         ::testing::Values(EnhancedCase{"Host0900WithFlag", 0x0900FFFF, 0x4000, false},
                                           EnhancedCase{"Host0901WithFlag", 0x09010000, 0x4000, true},
                                           EnhancedCase{"Host0901WithoutFlag", 0x09010000, 0x3800, false},
                                           EnhancedCase{"Host11WithFlag", 0x11000000, 0xC000, true}),
                         CaseLabel);

}  // namespace
