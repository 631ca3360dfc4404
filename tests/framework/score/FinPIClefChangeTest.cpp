// Clef changes committed and deleted: a measure's clef moves between its frame holder and a clef list as
// changes inside the measure come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIClefChange.h"
#include "FinPIGfhold.h"
#include "FinPIHostAnswers.h"

namespace {

// Clef indexes used throughout; measure 3 is the measure the tests change.
constexpr twobyte kTreble = 0;
constexpr twobyte kBass = 1;
constexpr twobyte kTenor = 3;
// SetUp gives every holder this percent, so a first list clef carrying 60 shows it was taken from
// the holder.
constexpr twobyte kHolderPercent = 60;

struct Change {
    twobyte clef;
    twobyte position;
};

class FinPIClefChangeTest : public EntriesTest {
protected:
    // Measures 1-8 of staff 1 each start with a holder set to bass at percent 60, so no measure
    // begins with a clef list.
    void SetUp() override {
        EntriesTest::SetUp();
        for (twobyte measure = 1; measure <= 8; ++measure) {
            SetHolderClef(measure, kBass, kHolderPercent);
        }
    }
    // Commits a holder for staff 1 of the measure, with the given clef and percent.
    static void SetHolderClef(twobyte measure, twobyte clef, twobyte percent) {
        FinPIGfhold holder(1, static_cast<utwobyte>(measure), 1);
        holder.SetClef(clef);
        holder.clefPercent = percent;
        ASSERT_TRUE(holder.Commit());
    }
    static FinPIGfhold Holder(twobyte measure) { return FinPIGfhold(1, static_cast<utwobyte>(measure), 1); }
    // The clef changes of a list in order, as {clef, position}.
    static std::vector<Change> ClefList(CMPER list) {
        std::vector<Change> changes;
        for (twobyte inci = 0;; ++inci) {
            EDataID id{};
            id.other.cmper1 = list;
            id.other.inci = inci;
            EDTClefExtra change{};
            ufourbyte size = sizeof change;
            if (!FXBinding::LoadEData(EDTClefExtra_TAG, &id, &change, &size, EDTClefExtra_VERSION)) {
                return changes;
            }
            changes.push_back({change.clefIndex, change.position});
        }
    }
    // A holder without the list flag yields an empty list; with the flag, Clef() is the list's
    // number.
    static std::vector<Change> ListOf(twobyte measure) {
        const FinPIGfhold holder = Holder(measure);
        if (!(holder.Flag() & FX_GFHOLD_CLEF_LIST)) {
            return {};
        }
        return ClefList(static_cast<CMPER>(holder.Clef()));
    }
    // A new change, made with -1, committed at the given position of staff 1's measure.
    static tbool CommitChange(twobyte measure, twobyte clef, twobyte position) {
        FinPIClefChange change(1, static_cast<utwobyte>(measure), -1);
        change.clefIndex = clef;
        change.position = position;
        return change.Commit();
    }
};

bool operator==(const Change& a, const Change& b) {
    return a.clef == b.clef && a.position == b.position;
}

void PrintTo(const Change& c, std::ostream* os) {
    *os << "{clef " << c.clef << " at " << c.position << "}";
}

// A change at position 0 replaces the holder's clef directly, without making a list, and measure 4
// is untouched.
TEST_F(FinPIClefChangeTest, AChangeAtTheStartIsTheFrameHoldersClef) {
    ASSERT_TRUE(CommitChange(3, kTenor, 0));
    EXPECT_EQ(Holder(3).Clef(), kTenor);
    EXPECT_FALSE(Holder(3).Flag() & FX_GFHOLD_CLEF_LIST);
    EXPECT_EQ(Holder(4).Clef(), kBass);
}

// A change at 2048 turns the holder into a list whose first entry is the holder's bass at 0. The
// holder then takes the document's clef change percent, while the first entry keeps the holder's
// old percent of 60.
TEST_F(FinPIClefChangeTest, TheFirstChangeInsideAMeasureMakesAListFromTheHoldersClef) {
    const FinPIDoc doc(FXBinding::GetCurrentViriziDocument());
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    const FinPIGfhold holder = Holder(3);
    EXPECT_TRUE(holder.Flag() & FX_GFHOLD_CLEF_LIST);
    EXPECT_EQ(holder.ClefPercent(), doc.ClefChangePercent());
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kBass, 0}, {kTenor, 2048}}));
    FinPIClefChange first(1, 3, 0);
    ASSERT_TRUE(first.Load());
    EXPECT_EQ(first.percent, kHolderPercent);
}

// Committed out of order at 3072, 1024 and 2048, the changes read back sorted by position after
// the bass at 0.
TEST_F(FinPIClefChangeTest, ChangesInsideAMeasureStayInTheOrderOfTheirPositions) {
    ASSERT_TRUE(CommitChange(3, kTenor, 3072));
    ASSERT_TRUE(CommitChange(3, kTreble, 1024));
    ASSERT_TRUE(CommitChange(3, kBass, 2048));
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kBass, 0}, {kTreble, 1024}, {kBass, 2048}, {kTenor, 3072}}));
}

// A start clef committed into a measure that already has a list replaces entry 0 and keeps the
// list.
TEST_F(FinPIClefChangeTest, ANewClefAtTheStartOfAListedMeasureReplacesItsFirstClef) {
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    ASSERT_TRUE(CommitChange(3, kTreble, 0));
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kTreble, 0}, {kTenor, 2048}}));
}

// The first clef of a list, clef 0 at the start at no percentage, is a record of zeros: a clef all the
// same, written back as it is.
TEST_F(FinPIClefChangeTest, AListsFirstClefOfZerosIsWrittenBackAsItIs) {
    // Treble is index 0, so together with percent 0 the first list entry becomes a record of zeros
    // when the list is made.
    SetHolderClef(3, kTreble, 0);
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    FinPIClefChange first(1, 3, 0);
    ASSERT_TRUE(first.Load());
    ASSERT_EQ(first.clefIndex, kTreble);
    ASSERT_EQ(first.percent, 0);
    ASSERT_TRUE(first.Commit());
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kTreble, 0}, {kTenor, 2048}}));
}

// At 1024, before the change at 2048, the entry in force is inci 0 (bass); at exactly 2048 the
// tenor already applies.
TEST_F(FinPIClefChangeTest, TheClefInForceBeforeTheFirstChangeIsTheFirstClef) {
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    FinPIClefChange change(1, 3, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(1024));
    EXPECT_EQ(change.Inci(), 0);
    EXPECT_EQ(change.clefIndex, kBass);
    ASSERT_TRUE(change.LoadEffectiveAt(2048));
    EXPECT_EQ(change.clefIndex, kTenor);
}

// LoadEffectiveAt(4096) picks the one change at 2048. After it is deleted, the holder's clef, flag
// and percent match what they were before the list, and the list's records are gone.
TEST_F(FinPIClefChangeTest, DeletingTheOnlyChangeInsideAMeasureFoldsTheListBackIntoTheHolder) {
    const FinPIGfhold before = Holder(3);
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    const auto list = static_cast<CMPER>(Holder(3).Clef());
    FinPIClefChange change(1, 3, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(4096));
    ASSERT_TRUE(change.Delete());
    const FinPIGfhold after = Holder(3);
    EXPECT_EQ(after.Clef(), before.Clef());
    EXPECT_EQ(after.Flag(), before.Flag());
    EXPECT_EQ(after.ClefPercent(), before.ClefPercent());
    EXPECT_TRUE(ClefList(list).empty()) << "the folded list was left behind";
}

// The list reads bass@0, tenor@1024, treble@3072, so inci 1 is the tenor; deleting it leaves bass
// and treble.
TEST_F(FinPIClefChangeTest, DeletingOneOfTwoChangesKeepsTheList) {
    ASSERT_TRUE(CommitChange(3, kTenor, 1024));
    ASSERT_TRUE(CommitChange(3, kTreble, 3072));
    FinPIClefChange change(1, 3, 1);
    ASSERT_TRUE(change.Load());
    ASSERT_TRUE(change.Delete());
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kBass, 0}, {kTreble, 3072}}));
}

// Measure 1 has no measure before it to take a clef from, so deleting its start clef leaves bass
// in place.
TEST_F(FinPIClefChangeTest, DeletingTheStartClefOfTheFirstMeasureChangesNothing) {
    FinPIClefChange change(1, 1, 0);
    ASSERT_TRUE(change.Load());
    ASSERT_TRUE(change.Delete());
    EXPECT_EQ(Holder(1).Clef(), kBass);
}

// Measure 2 ends in tenor from 2048. Deleting measure 3's start treble gives its holder that tenor
// and the document's percent, with no own-percent flag.
TEST_F(FinPIClefChangeTest, DeletingAStartClefTakesTheClefInForceAtTheEndOfTheMeasureBefore) {
    ASSERT_TRUE(CommitChange(2, kTenor, 2048));
    SetHolderClef(3, kTreble, kHolderPercent);
    FinPIClefChange change(1, 3, 0);
    ASSERT_TRUE(change.Load());
    ASSERT_TRUE(change.Delete());
    const FinPIGfhold holder = Holder(3);
    EXPECT_EQ(holder.Clef(), kTenor);
    EXPECT_EQ(holder.ClefPercent(), FinPIDoc(FXBinding::GetCurrentViriziDocument()).ClefChangePercent());
    EXPECT_FALSE(holder.Flag() & FinPIGfhold::kOwnClefPercentFlag);
}

TEST_F(FinPIClefChangeTest, AMeasureWithoutHolderTakesNoChangeThatRepeatsTheClefInForce) {
    // Removes staff 1's holder for measure 3, so bass is in force there without a holder of its
    // own.
    EDataID id{};
    id.detail.cmper1 = 1;
    id.detail.cmper2 = 3;
    ASSERT_TRUE(FXBinding::DeleteEData(EDTGfhold2004_TAG, &id, 0x11000000));
    // Committing bass at 0 repeats the clef in force and writes nothing; the tenor that follows
    // does write a holder.
    ASSERT_TRUE(CommitChange(3, kBass, 0));
    FinPIGfhold probe(1, 3, 0);
    EXPECT_FALSE(probe.Load()) << "a holder was written for a clef already in force";
    ASSERT_TRUE(CommitChange(3, kTenor, 0));
    EXPECT_EQ(Holder(3).Clef(), kTenor);
}

// Only a change at the start is dropped for repeating the clef in force: one inside the measure is kept.
TEST_F(FinPIClefChangeTest, AMeasureWithoutHolderKeepsAChangeInsideItThatRepeatsTheClefInForce) {
    EDataID id{};
    id.detail.cmper1 = 1;
    id.detail.cmper2 = 3;
    ASSERT_TRUE(FXBinding::DeleteEData(EDTGfhold2004_TAG, &id, 0x11000000));
    // The repeated bass at 2048 is kept, so a list bass@0, bass@2048 is made.
    ASSERT_TRUE(CommitChange(3, kBass, 2048));
    EXPECT_EQ(ListOf(3), (std::vector<Change>{{kBass, 0}, {kBass, 2048}}));
}

// The change object is made before another commit turns measure 3 into a list. Its own commit then
// fails with the pending function and text below, instead of writing over the list.
TEST_F(FinPIClefChangeTest, AListTheChangeDidNotKnowOfIsAnError) {
    FinPIClefChange change(1, 3, -1);
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    change.clefIndex = kTreble;
    change.position = 1024;
    EXPECT_FALSE(change.Commit());
    EXPECT_EQ(PendingFunction(), "FinPIClefChange::Commit");
    EXPECT_EQ(PendingText(), "Clef is already a list, but we didn't know about it.");
}

// Inside a step the clef a measure starts with is kept while nothing it depends on is written: each write
// between two questions about measure 3 gives the new answer to the second.
enum class ClefWrite { kNone, kHolderClef, kChangeInside, kChangeAtStart, kHolderRemoved, kEarlierHolder };

// firstClef and list are what the second load of inci 0 must report after the case's write.
struct KeptClefCase {
    const char* label;
    ClefWrite write;
    twobyte firstClef;
    bool list;
};

class KeptClefTest : public FinPIClefChangeTest, public ::testing::WithParamInterface<KeptClefCase> {
protected:
    // Deletes staff 1's holder of the measure; the assert aborts only this helper.
    static void RemoveHolder(twobyte measure) {
        EDataID id{};
        id.detail.cmper1 = 1;
        id.detail.cmper2 = measure;
        ASSERT_TRUE(FXBinding::DeleteEData(EDTGfhold2004_TAG, &id, 0x11000000));
    }
};

TEST_P(KeptClefTest, AWriteBetweenTwoQuestionsGivesTheNewAnswer) {
    const KeptClefCase& c = GetParam();
    // The step stays alive for the whole test, so both loads of measure 3 are asked inside the
    // same step.
    const FinPIHostAnswers::Step step;
    // In this case measure 3 has no holder from the start, so its start clef comes from measure 2
    // (bass). Changing measure 2's holder to tenor must then change the second answer.
    if (c.write == ClefWrite::kEarlierHolder) {
        RemoveHolder(3);
    }
    FinPIClefChange before(1, 3, 0);
    ASSERT_TRUE(before.Load());
    EXPECT_EQ(before.clefIndex, kBass);
    EXPECT_FALSE(before.HasList());
    switch (c.write) {
        case ClefWrite::kNone:
            break;
        case ClefWrite::kHolderClef:
            SetHolderClef(3, kTenor, kHolderPercent);
            break;
        case ClefWrite::kChangeInside:
            ASSERT_TRUE(CommitChange(3, kTenor, 2048));
            break;
        case ClefWrite::kChangeAtStart:
            ASSERT_TRUE(CommitChange(3, kTreble, 0));
            break;
        case ClefWrite::kHolderRemoved:
            // Measure 2 becomes treble first; removing measure 3's holder then leaves measure 3
            // starting in treble.
            SetHolderClef(2, kTreble, kHolderPercent);
            RemoveHolder(3);
            break;
        case ClefWrite::kEarlierHolder:
            SetHolderClef(2, kTenor, kHolderPercent);
            break;
    }
    FinPIClefChange after(1, 3, 0);
    ASSERT_TRUE(after.Load());
    EXPECT_EQ(after.clefIndex, c.firstClef);
    EXPECT_EQ(after.HasList(), c.list);
    ASSERT_TRUE(after.LoadEffectiveAt(3072));
    // At 3072 only the change inside at 2048 gives a different clef from the first one.
    EXPECT_EQ(after.clefIndex, c.write == ClefWrite::kChangeInside ? kTenor : c.firstClef);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, KeptClefTest,
    ::testing::Values(KeptClefCase{"Nothing", ClefWrite::kNone, kBass, false},
                      KeptClefCase{"HolderClef", ClefWrite::kHolderClef, kTenor, false},
                      KeptClefCase{"ChangeInside", ClefWrite::kChangeInside, kBass, true},
                      KeptClefCase{"ChangeAtStart", ClefWrite::kChangeAtStart, kTreble, false},
                      KeptClefCase{"HolderRemoved", ClefWrite::kHolderRemoved, kTreble, false},
                      KeptClefCase{"EarlierHolder", ClefWrite::kEarlierHolder, kTenor, false}),
    CaseLabel);

// last is the position LastInForce must return for a change loaded at at.
struct InForceCase {
    const char* label;
    utwobyte staffBeats;  // the staff's own beats of a quarter in measure 3; 0 for the score's time
    TimeEdu32 at;
    long last;
};

class ClefInForceTest : public FinPIClefChangeTest, public ::testing::WithParamInterface<InForceCase> {};

// Measure 3 holds the bass clef from its start and the tenor clef from 2048 on.
TEST_P(ClefInForceTest, AChangeHoldsUpToThePositionBeforeTheNextOne) {
    const auto& c = GetParam();
    // When staffBeats is nonzero, measure 3 of staff 1 gets its own time of that many 1024 beats.
    if (c.staffBeats != 0) {
        ASSERT_TRUE(FXSim_SetStaffTimeSig(FXBinding::GetCurrentViriziDocument(), 1, 3, c.staffBeats, 1024));
    }
    ASSERT_TRUE(CommitChange(3, kTenor, 2048));
    FinPIClefChange change(1, 3, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(c.at));
    EXPECT_EQ(change.LastInForce(c.at), c.last);
}

// Before the change at 2048, the bass holds up to 2047, one before it. At the change or after it
// no change follows, so the answer is kNoChange. With the staff in its own time of two beats, the
// answer at 512 is 512.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClefInForceTest,
    ::testing::Values(InForceCase{"FirstClef", 0, 1024, 2047}, InForceCase{"StartOfTheFirst", 0, 0, 2047},
                      InForceCase{"AtTheChangeItself", 0, 2048, FinPIClefChange::kNoChange},
                      InForceCase{"LastChange", 0, 3072, FinPIClefChange::kNoChange},
                      InForceCase{"OwnTimeOnlyItsPosition", 2, 512, 512}),
    CaseLabel);

// Measure 4 has no list, so its only clef holds to the end of the measure.
TEST_F(FinPIClefChangeTest, AMeasureWithoutAListKeepsItsClefToTheEnd) {
    FinPIClefChange change(1, 4, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(1024));
    EXPECT_EQ(change.LastInForce(1024), FinPIClefChange::kNoChange);
}

struct ConversionCase {
    const char* label;
    bool toStaff;
    long edu;
    long expected;
};

class ClefPositionConversionTest : public FinPIClefChangeTest,
                                   public ::testing::WithParamInterface<ConversionCase> {};

// Measure 3: the staff in 3/4 (3072 EDU) against the score's 4/4 (4096 EDU).
TEST_P(ClefPositionConversionTest, RoundsToTheNearestEduWithoutOverflow) {
    // Worked numbers for a staff at 3/4 against the score's 4/4: 2048 × 3/4 = 1536, and 1 × 3/4 =
    // 0.75 rounds up to 1. The end 0x7FFFFFFF gives 2863311529.33 → 2863311529 toward the score
    // and 1610612735.25 → 1610612735 toward the staff. Both products exceed 32 bits before the
    // division.
    const auto& c = GetParam();
    ASSERT_TRUE(FXSim_SetStaffTimeSig(FXBinding::GetCurrentViriziDocument(), 1, 3, 3, 1024));
    const FinPIClefChange change(1, 3, 0);
    EXPECT_EQ(c.toStaff ? change.Global2StaffEDU(c.edu) : change.Staff2GlobalEDU(c.edu), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ClefPositionConversionTest,
    ::testing::Values(ConversionCase{"HalfToStaff", true, 2048, 1536},
                      ConversionCase{"HalfToScore", false, 1536, 2048},
                      ConversionCase{"OneEduRoundsUp", true, 1, 1},
                      ConversionCase{"EndOfMeasureToScore", false, 0x7FFFFFFF, 2863311529L},
                      ConversionCase{"EndOfMeasureToStaff", true, 0x7FFFFFFF, 1610612735L}),
    CaseLabel);

TEST_F(FinPIClefChangeTest, TheEndOfAMeasureInStaffTimeLiesAfterEveryChange) {
    // With the staff at 3/4, a change at 3072 still lies before the largest position, so loading
    // at 0x7FFFFFFF finds the tenor.
    ASSERT_TRUE(FXSim_SetStaffTimeSig(FXBinding::GetCurrentViriziDocument(), 1, 3, 3, 1024));
    ASSERT_TRUE(CommitChange(3, kTenor, 3072));
    FinPIClefChange change(1, 3, 0);
    ASSERT_TRUE(change.LoadEffectiveAt(0x7FFFFFFF));
    EXPECT_EQ(change.clefIndex, kTenor);
}

}  // namespace
