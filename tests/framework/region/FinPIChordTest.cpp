// Chords as measure-attached records: copied from one place of a document to another, matched against the
// chords already there within a time tolerance, and cleared.
#include <vector>

#include "CaseNames.h"
#include "CopiedMeasures.h"
#include "FXSim.h"
#include "FinPIChord.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIViriziCache.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

// The two chord fields these tests compare and print.
struct Chord {
    utwobyte word0;
    fourbyte position;
};

bool operator==(const Chord& a, const Chord& b) {
    return a.word0 == b.word0 && a.position == b.position;
}

void PrintTo(const Chord& c, std::ostream* os) {
    *os << "{chord " << c.word0 << " at " << c.position << "}";
}

// Under the 0x0F1F mask of the first word these two stay distinct, so they never match each other.
constexpr utwobyte kCMajor = 0x0101;
constexpr utwobyte kDMinor = 0x0202;

class FinPIChordTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        // The document handle is kept for the test that switches documents.
        m_document = NewDocument(2, 8);
    }
    static void AddChord(twobyte staff, twobyte meas, utwobyte word0, fourbyte position) {
        // Instance -1 makes the commit add a new instance, in order after those already in the
        // measure.
        FinPIChord chord(nullptr, nullptr, static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1);
        chord.word0 = word0;
        chord.position = position;
        ASSERT_TRUE(chord.Commit());
    }
    static std::vector<Chord> Chords(twobyte staff, twobyte meas) {
        std::vector<Chord> chords;
        // Starting at -1, LoadNextInci walks the instances from the first one.
        FinPIChord chord(nullptr, nullptr, static_cast<CMPER>(staff), static_cast<CMPER>(meas), -1);
        while (chord.LoadNextInci()) {
            chords.push_back({chord.word0, chord.position});
        }
        return chords;
    }
    static bool HasChordFlag(twobyte meas) {
        // Bit 0x0008 of flags3 is the measure flag that committing and deleting chords keep in
        // step.
        return (FinPIMeas(static_cast<CMPER>(meas)).flags3 & 0x0008) != 0;
    }
    // Copies the chords of staff 1 in the source measure to the target measure, shift EDU later.
    static tbool Copy(TimeEdu32 shift, TimeEdu32 tolerance, tbool createMissing) {
        const FinPIRegion source(1, kSourceMeasure);
        const FinPIRegion target(1, kTargetMeasure);
        // The source starts at instance 0, while the target starts at -1 so that chords can be
        // added to it.
        FinPIChord from(&source, nullptr, 1, kSourceMeasure, 0);
        FinPIChord to(&target, nullptr, 1, kTargetMeasure, -1);
        return to.CopyMeasOther(from, FinPIMeas(kSourceMeasure), FinPIMeas(kTargetMeasure), shift, tolerance,
                                createMissing, 0);
    }

    utwobyte m_document = 0;
};

TEST_F(FinPIChordTest, CommittingAndDeletingKeepTheMeasuresFlagInStep) {
    AddChord(1, 3, kCMajor, 0);
    EXPECT_TRUE(HasChordFlag(3));
    FinPIChord chord(nullptr, nullptr, 1, 3, 0);
    ASSERT_TRUE(chord.Load());
    // Deleting the only chord of the measure also clears its flag.
    ASSERT_TRUE(chord.DeleteMeasOther());
    EXPECT_FALSE(HasChordFlag(3));
}

struct CopyCase {
    const char* name;
    // The Chord list in this field is what the target measure holds before the copy.
    std::vector<Chord> existing;  // in the target measure before the copy
    TimeEdu32 tolerance;
    tbool createMissing;
    std::vector<Chord> expected;
};

class ChordCopyTest : public FinPIChordTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(ChordCopyTest, MatchesWithinTheToleranceAndCreatesOnlyWhenAsked) {
    const auto& c = GetParam();
    // With shift 0 the copied chord lands at 1024 in the target.
    AddChord(1, kSourceMeasure, kCMajor, 1024);
    for (const Chord& chord : c.existing) {
        AddChord(1, kTargetMeasure, chord.word0, chord.position);
    }
    ASSERT_TRUE(Copy(0, c.tolerance, c.createMissing));
    EXPECT_EQ(Chords(1, kTargetMeasure), c.expected);
    // The source measure is left as it was.
    EXPECT_EQ(Chords(1, kSourceMeasure), (std::vector<Chord>{{kCMajor, 1024}}));
    // The flag follows whether the target ends up with any chord.
    EXPECT_EQ(HasChordFlag(kTargetMeasure), !c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordCopyTest,
    ::testing::Values(
        CopyCase{
            "AChordWithinTheToleranceIsMovedOntoTheLanding", {{kCMajor, 1030}}, 10, 0, {{kCMajor, 1024}}},
        CopyCase{"AChordJustOutsideTheToleranceIsLeftAlone", {{kCMajor, 1035}}, 10, 0, {{kCMajor, 1035}}},
        CopyCase{"WithCreateMissingTheCopyIsAddedBesideIt",
                 {{kCMajor, 1035}},
                 10,
                 1,
                 {{kCMajor, 1035}, {kCMajor, 1024}}},
        CopyCase{"AnotherChordAtTheLandingIsNoMatch", {{kDMinor, 1024}}, 10, 0, {{kDMinor, 1024}}},
        CopyCase{"AnEmptyMeasureGetsNothingWithoutCreateMissing", {}, 10, 0, {}},
        CopyCase{"AnEmptyMeasureGetsTheCopyWithCreateMissing", {}, 0, 1, {{kCMajor, 1024}}}),
    CaseLabel);

struct MatchCase {
    const char* name;
    // Each array holds the value for the first chord, then the value for the second.
    utwobyte word0[2];
    utwobyte word2[2];
    bool same;
};

class ChordMatchTest : public FinPIChordTest, public ::testing::WithParamInterface<MatchCase> {};

// Two chords are the same by the bits 0x0F1F of their first word and 0x0F00 of their second, whatever
// the other bits hold.
TEST_P(ChordMatchTest, ChordsAreTheSameByTheirMaskedWords) {
    const auto& c = GetParam();
    FinPIChord first(nullptr, nullptr, 1, kSourceMeasure, -1);
    first.word0 = c.word0[0];
    first.word2 = c.word2[0];
    FinPIChord second(nullptr, nullptr, 1, kTargetMeasure, -1);
    second.word0 = c.word0[1];
    second.word2 = c.word2[1];
    EXPECT_EQ(first.IsSameMeasOther(second, 0) != 0, c.same);
    EXPECT_EQ(second.IsSameMeasOther(first, 0) != 0, c.same);
    // Comparing chords leaves no pending error.
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordMatchTest,
    ::testing::Values(MatchCase{"Equal", {0x0101, 0x0101}, {0x0300, 0x0300}, true},
                      MatchCase{"OnlyBitsOutsideTheMasksDiffer", {0x0101, 0xF1E1}, {0x0300, 0xF3FF}, true},
                      MatchCase{"TheLowBitsOfTheFirstWordDiffer", {0x0101, 0x0110}, {0, 0}, false},
                      MatchCase{"TheHighBitsOfTheFirstWordDiffer", {0x0101, 0x0801}, {0, 0}, false},
                      MatchCase{"TheSecondWordsDiffer", {0x0101, 0x0101}, {0x0300, 0x0700}, false}),
    CaseLabel);

TEST_F(FinPIChordTest, AShiftMovesTheLandingAndAChordThatFallsOffTheMeasureMovesOn) {
    AddChord(1, kSourceMeasure, kCMajor, 1024);
    ASSERT_TRUE(Copy(2048, 0, 1));
    // The landing moves from 1024 by 2048 to 3072.
    EXPECT_EQ(Chords(1, kTargetMeasure), (std::vector<Chord>{{kCMajor, 3072}}));
}

TEST_F(FinPIChordTest, ChordsAreNotCopiedBetweenDocuments) {
    AddChord(1, kSourceMeasure, kCMajor, 1024);
    const FinPIRegion source(1, kSourceMeasure);
    FinPIViriziCache cache(m_document);
    FinPIMeas sourceMeasure(kSourceMeasure);
    // The measure and every chord instance are cached while the first document is still current.
    ASSERT_TRUE(sourceMeasure.CacheThis(cache, 1, 1));
    FinPIChord from(&source, &cache, 1, kSourceMeasure, 0);
    ASSERT_TRUE(from.CacheEveryInci(cache));

    const utwobyte other = NewDocument(2, 8);
    ASSERT_TRUE(FXSim_SetCurrentDocument(other));
    const FinPIRegion target(1, kTargetMeasure);
    FinPIChord to(&target, nullptr, 1, kTargetMeasure, -1);
    FinPIMeas cachedSource;
    ASSERT_TRUE(cachedSource.LoadCheckCachePtr(kSourceMeasure, &cache));
    // The copy itself returns true but leaves this error pending and writes nothing.
    EXPECT_TRUE(to.CopyMeasOther(from, cachedSource, FinPIMeas(kTargetMeasure), 0, 0, 1, 0));
    EXPECT_EQ(PendingText(), "Copying chords from one document to another is not supported.");
    EXPECT_TRUE(Chords(1, kTargetMeasure).empty());
}

struct ClearCase {
    const char* name;
    TimeEdu32 startPos;  // the cleared region's start in the measure
    std::vector<Chord> staff1;
    std::vector<Chord> left;
};

class ChordClearTest : public FinPIChordTest, public ::testing::WithParamInterface<ClearCase> {};

// The chord at 0 on staff 2 must survive, and its presence keeps the measure flag set.
TEST_P(ChordClearTest, DeletesTheChordsOfTheCursorsPlaceInsideTheRegion) {
    const auto& c = GetParam();
    for (const Chord& chord : c.staff1) {
        AddChord(1, 3, chord.word0, chord.position);
    }
    AddChord(2, 3, kDMinor, 0);
    FinPIRegion region(1, 3);
    region.Start().position = c.startPos;
    FinPIChord chord(&region, nullptr, 1, 3, 0);
    ASSERT_TRUE(chord.ClearMeasOther(FinPIMeas(3)));
    EXPECT_EQ(Chords(1, 3), c.left);
    EXPECT_EQ(Chords(2, 3), (std::vector<Chord>{{kDMinor, 0}})) << "another staff's chord was cleared";
    EXPECT_TRUE(HasChordFlag(3));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChordClearTest,
    ::testing::Values(ClearCase{"AllThreeGo", 0, {{kCMajor, 0}, {kCMajor, 1024}, {kDMinor, 2048}}, {}},
                      ClearCase{"ChordsBeforeTheRegionStay",
                                2048,
                                {{kCMajor, 0}, {kCMajor, 2048}, {kDMinor, 3072}},
                                {{kCMajor, 0}}}),
    CaseLabel);

TEST_F(FinPIChordTest, ClearingAMeasureFlaggedWithoutChordsClearsTheFlag) {
    FinPIMeas meas(4);
    // The flag is set by hand on a measure with no chords.
    meas.flags3 = static_cast<utwobyte>(meas.flags3 | 0x0008);
    ASSERT_TRUE(meas.Commit());
    FinPIRegion region(1, 4);
    FinPIChord chord(&region, nullptr, 1, 4, 0);
    // The clear succeeds on a measure with no chords and turns the stray flag off.
    EXPECT_TRUE(chord.ClearMeasOther(FinPIMeas(4)));
    EXPECT_FALSE(HasChordFlag(4));
}

}  // namespace
