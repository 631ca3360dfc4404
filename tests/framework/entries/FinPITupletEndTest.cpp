/*
 * Tests where a tuplet ends, how much of its notated time its first entry takes, and which entries
 * belong to it. Each case writes music into measure 1 (and sometimes measure 2), sets the host
 * version to pick between the walk by elapsed time and the host's tuplet information, then asks a
 * tuplet object loaded on a slot. When the end cannot be found, the tuplet reports an error that
 * Pending, PendingFunction and PendingText read back. Cases that expect a report clear it with
 * ClearPending so that each later check sees only its own report.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

#include "CaseNames.h"
#include "FinPITuplet.h"
#include "TupletsTest.h"

namespace {

using case_names::PrintTo;

class FinPITupletEndTest : public TupletsTest {};

// The end is the host's tuplet information from host value 0x0A000001, the walk by elapsed time before.
struct HostCase {
    const char* label;
    ufourbyte hostVersion;
};

class FinPITupletEndHostTest : public TupletsTest, public ::testing::WithParamInterface<HostCase> {};

// 3:2 over eighths fills a half note of 1024 EDU. Split in three, that gives 341, 341 and 342,
// which the asserts pin before anything else depends on them.
TEST_P(FinPITupletEndHostTest, ATripletOfEighthsEndsAtItsThirdEighth) {
    Music("3:2{e0 e1 e2} e3 q4 h5");
    ASSERT_EQ(+Held(0).actualDuration, 341);
    ASSERT_EQ(+Held(1).actualDuration, 341);
    ASSERT_EQ(+Held(2).actualDuration, 342);
    FinPI::FinaleVersion = GetParam().hostVersion;
    const FinPITuplet tuplet = Tuplet();
    // The modifier is the first entry's held duration over its notated eighth, 341 over 512,
    // whichever way the end is found.
    EXPECT_DOUBLE_EQ(tuplet.EffectiveEVPUModifier(), 341.0 / 512);
    const FinPIEntryPtr end = tuplet.EndEntry();
    EXPECT_EQ(end.Slot(), 2);
    // The end must name the held entry itself, not just the right slot number.
    EXPECT_EQ(end.EntryNumber(), Held(2).entryNumber);
    EXPECT_EQ(Pending(), nullptr);
}

// The two host values lie on either side of 0x0A000001, so each case takes a different way to the
// end.
INSTANTIATE_TEST_SUITE_P(Hosts, FinPITupletEndHostTest,
                         ::testing::Values(HostCase{"Walk", 0x0A000000},
                                           HostCase{"HostInformation", 0x11000000}),
                         CaseLabel);

// Where a tuplet of the first measure ends, by the walk and by the host's information.
struct EndCase {
    const char* label;
    const char* music;
    const char* nextMeasure;  // the music of measure 2, whose onsets start at 0 again
    short tupletSlot;
    short endSlot;
};

class FinPITupletEndEntryTest : public TupletsTest,
                                public ::testing::WithParamInterface<std::tuple<HostCase, EndCase>> {};

TEST_P(FinPITupletEndEntryTest, TheTupletEndsAtItsLastEntry) {
    const auto& [host, c] = GetParam();
    // Measure 2 is written first so that its entries exist when the walk from measure 1 could run
    // into them.
    Music(c.nextMeasure, 2);
    Music(c.music);
    FinPI::FinaleVersion = host.hostVersion;
    // In "AtTheEndOfTheMeasure" the triplet starts at slot 2 after h0 and q0, so its last eighth
    // is slot 4, the last slot of the frame.
    EXPECT_EQ(Tuplet(c.tupletSlot).EndEntry().Slot(), c.endSlot);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FinPITupletEndEntryTest,
    ::testing::Combine(
        ::testing::Values(HostCase{"Walk", 0x0A000000}, HostCase{"HostInformation", 0x11000000}),
        ::testing::Values(EndCase{"AtTheEndOfTheMeasure", "h0 q0 3:2{e0 e1 e2}", "e0 e1 e2 e3", 2, 4},
                          EndCase{"InItsOwnVoice", "h0 (3:2{q5 q6 q7}) h1", "w0", 1, 3},
                          EndCase{"BeforeOtherNotes", "3:2{e0 e1 e2} e3 q4 h5", "w0", 0, 2})),
    CaseLabel);

TEST_F(FinPITupletEndTest, TheWalkStaysInTheTupletsFrame) {
    // Onsets in the next measure start at 0 again and would pass for entries of the tuplet.
    Music("e0 e1 e2 e3", 2);
    Music("h0 q0 3:2{e0 e1 e2}");
    FinPI::FinaleVersion = 0x0A000000;
    FinPITuplet tuplet = Tuplet(2);
    // Nine notes would reach past the frame's last entry, so only the frame's edge stops the walk
    // at slot 4.
    tuplet.count = 9;
    // The end slot is worked out here explicitly, before EndEntry reads it.
    tuplet.GetEndEntrySlot();
    EXPECT_EQ(tuplet.EndEntry().Slot(), 4);
}

struct NoEndCase {
    const char* label;
    twobyte count;
    twobyte duration;
};

class FinPITupletNoEndTest : public TupletsTest, public ::testing::WithParamInterface<NoEndCase> {};

// Each case makes the span count times duration too small or zero. EndEntry then comes back null
// and a report is left behind.
TEST_P(FinPITupletNoEndTest, WithoutASpanThereIsNoEnd) {
    Music("3:2{e0 e1 e2} e3 q4 h5");
    FinPI::FinaleVersion = 0x0A000000;
    FinPITuplet tuplet = Tuplet();
    tuplet.count = GetParam().count;
    tuplet.duration = GetParam().duration;
    EXPECT_TRUE(tuplet.EndEntry().IsNull());
    EXPECT_EQ(PendingFunction(), "void FinPITuplet::GetEndEntrySlot() const");
    EXPECT_EQ(PendingText(), "Unable to get end entry slot for tuplet.");
    ClearPending();
    // Without an end, no entry counts as inside the tuplet, not even the tuplet's own first entry.
    // Anything reported here is cleared as well.
    EXPECT_FALSE(tuplet.IsEntryInTuplet(At(0)));
    ClearPending();
}

INSTANTIATE_TEST_SUITE_P(Spans, FinPITupletNoEndTest,
                         ::testing::Values(NoEndCase{"NoDuration", 3, 0}, NoEndCase{"NoNotes", 0, 512},
                                           NoEndCase{"ShorterThanTheTolerance", 1, 9}),
                         CaseLabel);

TEST_F(FinPITupletEndTest, AnEntryWithoutDurationHasNoModifierAndNoEnd) {
    // The first entry carries the tuplet start flag but lasts 0 EDU. The modifier would have
    // nothing to divide, so the test expects 0.
    SetFrame(1, 1, 0, {Note(0, FX_ENTRY_TUPLET_START), Note(1024)});
    Load();
    FinPI::FinaleVersion = 0x0A000000;
    FinPITuplet tuplet(At(0), 0);
    tuplet.count = 3;
    tuplet.duration = 512;
    EXPECT_EQ(tuplet.EffectiveEVPUModifier(), 0);
    EXPECT_TRUE(tuplet.EndEntry().IsNull());
    EXPECT_EQ(PendingText(), "Unable to get end entry slot for tuplet.");
    ClearPending();
}

TEST_F(FinPITupletEndTest, ATupletWithoutAFrameFallsBackToTheWalkAndHasNoEnd) {
    // A null entry pointer gives the tuplet no frame at all. Every question below must answer
    // false or 0 rather than read entries.
    FinPITuplet tuplet(FinPIEntryPtr(), 0);
    tuplet.count = 3;
    tuplet.duration = 512;
    EXPECT_EQ(tuplet.EffectiveEVPUModifier(), 0);
    EXPECT_TRUE(tuplet.EndEntry().IsNull());
    EXPECT_EQ(PendingText(), "Unable to get end entry slot for tuplet.");
    ClearPending();
    EXPECT_FALSE(tuplet.IsEntryInTuplet(FinPIEntryPtr()));
    EXPECT_FALSE(tuplet.IsInOneBeam());
    EXPECT_FALSE(tuplet.HasRestAtEndPoint());
    EXPECT_FALSE(tuplet.EndsWithLongNoteValue());
    ClearPending();
}

// A second 3:2 record on the triplet's first entry. The entry's time holds the first record's ratio 3:2 in
// eighths; in sixteenths the second takes less time and is the inner one, in eighths it equals the first,
// which comes earlier. Either way the first record takes out the second's ratio and the second does not.
struct SecondTupletCase {
    const char* label;
    twobyte unit;            // the second record's note value
    double secondSpanRatio;  // its notated span over the span it takes, as the first record sees it
};

class FinPITupletSecondTest : public TupletsTest, public ::testing::WithParamInterface<SecondTupletCase> {};

TEST_P(FinPITupletSecondTest, TheFirstRecordTakesOutTheSecondsRatio) {
    const SecondTupletCase& c = GetParam();
    Music("3:2{e0 e1 e2} e3 q4 h5");
    // The record starts zeroed, so only the count, the unit and the reference fields given below
    // shape it.
    EDTTuplet2005 second{};
    second.count = 3;
    second.duration = c.unit;
    second.refCount = 2;
    second.refDuration = c.unit;
    Attach(0, EDTTuplet2005_TAG, second, EDTTuplet2005_VERSION);
    const double entryRatio = 341.0 / 512;
    // In sixteenths the second record notates 3 x 256 = 768 and takes 2 x 256 = 512, a ratio of
    // 2/3. So the first record's modifier is 341/512 divided by 2/3, which is 1023/1024.
    EXPECT_DOUBLE_EQ(Tuplet(0, 0).EffectiveEVPUModifier(), entryRatio / c.secondSpanRatio);
    // The attached record, at index 1, keeps the entry's own ratio.
    EXPECT_DOUBLE_EQ(Tuplet(0, 1).EffectiveEVPUModifier(), entryRatio);
}

INSTANTIATE_TEST_SUITE_P(Seconds, FinPITupletSecondTest,
                         ::testing::Values(SecondTupletCase{"NestedInSixteenths", 256, 512.0 / 768},
                                           SecondTupletCase{"EqualInEighths", 512, 1024.0 / 1536}),
                         CaseLabel);

TEST_F(FinPITupletEndTest, EntriesOfTheTupletAreThoseOfItsFrameFromFirstToLast) {
    // Measure 2 holds eighths with the same onsets as the triplet, so membership has to depend on
    // the frame and not on time alone.
    Music("e0 e1 e2 e3 e0 e1 e2 e3", 2);
    Music("q0 3:2{e0 e1 e2} h4");
    const FinPITuplet tuplet = Tuplet(1);
    EXPECT_FALSE(tuplet.IsEntryInTuplet(At(0)));
    EXPECT_TRUE(tuplet.IsEntryInTuplet(At(1)));
    EXPECT_TRUE(tuplet.IsEntryInTuplet(At(3)));
    EXPECT_FALSE(tuplet.IsEntryInTuplet(At(4)));
    // Slot 2 of measure 2's frame falls inside the triplet's slots and time, but it lies in
    // another frame.
    EXPECT_FALSE(tuplet.IsEntryInTuplet(FinPIEntryPtr(2, FinPITGFPtr(1, 2, 0, 0))));
}

struct OneBeamCase {
    const char* label;
    const char* music;
    bool oneBeam;
};

class FinPITupletOneBeamTest : public TupletsTest, public ::testing::WithParamInterface<OneBeamCase> {};

TEST_P(FinPITupletOneBeamTest, TheTupletLiesInTheBeamGroupOfItsFirstEntry) {
    Music(GetParam().music);
    // The triplet starts at slot 1. In "InALongerBeam" it shares a beam group with the eighths
    // around it, which still counts as one beam.
    EXPECT_EQ(Tuplet(1).IsInOneBeam() != 0, GetParam().oneBeam);
}

INSTANTIATE_TEST_SUITE_P(Beams, FinPITupletOneBeamTest,
                         ::testing::Values(OneBeamCase{"OwnBeam", "q0 3:2{e0 e1 e2} h4", true},
                                           OneBeamCase{"InALongerBeam", "e0 3:2{s0 s1 s2} e1 =e2 h4", true},
                                           OneBeamCase{"BrokenBeam", "q0 3:2{e0 [e1 e2} h4", false},
                                           OneBeamCase{"Unbeamed", "q0 3:2{q0 q1 q2} q4", false}),
                         CaseLabel);

struct TupletEndPointCase {
    const char* label;
    const char* music;
    bool endKnown;
    bool restAtEndPoint;
};

class FinPITupletRestTest : public TupletsTest, public ::testing::WithParamInterface<TupletEndPointCase> {};

TEST_P(FinPITupletRestTest, ARestAtAnEndCountsOnceTheEndIsKnown) {
    Music(GetParam().music);
    FinPITuplet tuplet = Tuplet();
    // Only the "LastIsARest" and "NoRest" cases work out the end first. "LastNotKnownYet" has the
    // same music as "LastIsARest" and shows that a trailing rest is missed until the end slot is
    // known.
    if (GetParam().endKnown) {
        tuplet.GetEndEntrySlot();
    }
    EXPECT_EQ(tuplet.HasRestAtEndPoint() != 0, GetParam().restAtEndPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FinPITupletRestTest,
    ::testing::Values(TupletEndPointCase{"FirstIsARest", "3:2{er e1 e2} h4 q0", false, true},
                      TupletEndPointCase{"LastIsARest", "3:2{e0 e1 er} h4 q0", true, true},
                      TupletEndPointCase{"LastNotKnownYet", "3:2{e0 e1 er} h4 q0", false, false},
                      TupletEndPointCase{"NoRest", "3:2{e0 e1 e2} h4 q0", true, false}),
    CaseLabel);

struct LastEntryCase {
    const char* label;
    const char* music;
    bool ignoreFormatOffset;
    bool longNoteValue;
};

class FinPITupletLastEntryTest : public TupletsTest, public ::testing::WithParamInterface<LastEntryCase> {};

TEST_P(FinPITupletLastEntryTest, TheLastEntryDecides) {
    Music(GetParam().music);
    const FinPITuplet tuplet = Tuplet();
    // Both answers are read from the tuplet's last entry: a stem-up note or a rest there needs the
    // ignore-format offset, and a stem-down note does not.
    EXPECT_EQ(tuplet.EndNeedsIgnoreFormatOffset() != 0, GetParam().ignoreFormatOffset);
    EXPECT_EQ(tuplet.EndsWithLongNoteValue() != 0, GetParam().longNoteValue);
}

INSTANTIATE_TEST_SUITE_P(Ends, FinPITupletLastEntryTest,
                         ::testing::Values(LastEntryCase{"StemUp", "3:2{e0 e1 e2} h4 q0", true, false},
                                           LastEntryCase{"StemDown", "3:2{e10 e11 e12} h4 q0", false, false},
                                           LastEntryCase{"Rest", "3:2{e10 e11 er} h4 q0", true, false},
                                           LastEntryCase{"LongLastNote", "3:2{e10 q11} h4 q0", false, true}),
                         CaseLabel);

}  // namespace
