/*
 * Checks how FinPIEntryPtr and FinPITGFPtr read layout metrics from the simulated host, and how
 * FinPIMetricsCache holds on to them. The fixture beams a measure of four eighths and clears the
 * metrics cache around each test. Tests then write metrics straight into the host with
 * FXSim_SetEntryMetrics or FXSim_SetMeasureMetrics and clear the cache again, so the next read
 * shows whether the answer came from the cache or from the host. Hidden or unshown entries are
 * checked for false or STEMDIR_UNKNOWN answers, and for whether they leave a pending error.
 * Parameterized suites cover the rectangle bounds that decide a stem direction and the ways an
 * entry can be taken out of the layout.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"

namespace {

using case_names::PrintTo;

// Fixture whose staff 1, measure 1, layer 0 holds the beamed eighths that At() points into.
class FinPIEntryMetricsTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
        // Cleared after the base setup so that no metrics from an earlier test answer for this
        // document's entries.
        FinPIMetricsCache::InitCache();
        // Four beamed eighths on the positions -6, -5, -4, -3.
        SetFrame(1, 1, 0, {Note(512, {4}), Note(512, {5}), Note(512, {6}), Note(512, {7})});
    }
    void TearDown() override {
        // Cleared again before the base teardown, so nothing this test cached is left for the next
        // test.
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    // Each call builds a fresh cursor on a fresh frame handle for staff 1, measure 1, layer 0, and
    // the slot picks the entry.
    FinPIEntryPtr At(short slot) const { return FinPIEntryPtr(slot, FinPITGFPtr(1, 1, 0, 0)); }
};

TEST_F(FinPIEntryMetricsTest, TheLayoutPlacesTheEntryAndItsMeasure) {
    EEntryMetrics em{};
    EMeasureMetrics mm{};
    // Passing the measure metrics pointer fills them in the same call; the entry's left and right
    // edges are checked against the measure's left.
    ASSERT_TRUE(At(0).GetEntryMetrics(&em, 0, &mm));
    EXPECT_EQ(mm.width, 480);
    EXPECT_EQ(+em.entryRect.left, mm.left + 24);
    EXPECT_EQ(+em.entryRect.right, mm.left + 48);
    // The head spans -60 down to -84, while the stem runs from 12 down to -72 and reaches above
    // the head's top; StemDirFromMetrics reads this as up, and the StemAboveTheHead case below
    // uses the same numbers.
    EXPECT_EQ(+em.entryRect.top, -60);
    EXPECT_EQ(+em.entryRect.bottom, -84);
    EXPECT_EQ(+em.stemRect.top, 12);
    EXPECT_EQ(+em.stemRect.bottom, -72);
}

TEST_F(FinPIEntryMetricsTest, RepeatedQuestionsAreAnsweredFromTheCache) {
    EEntryMetrics em{};
    // The first read lays the entry out and puts its metrics into the cache.
    ASSERT_TRUE(At(1).GetEntryMetrics(&em, 0, nullptr));
    const Evpu32 laidOut = em.entryRect.left;
    EEntryMetrics moved = em;
    moved.entryRect.left = 999;
    // Changes the host's metrics for slot 1 only; the cache still holds the old ones.
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, 1), &moved));
    ASSERT_TRUE(At(1).GetEntryMetrics(&em, 0, nullptr));
    // Still the laid-out value, because the cache answered and the host was not asked.
    EXPECT_EQ(+em.entryRect.left, laidOut);
    // Once the cache is cleared, the next read goes to the host and sees 999.
    FinPIMetricsCache::InitCache();
    ASSERT_TRUE(At(1).GetEntryMetrics(&em, 0, nullptr));
    EXPECT_EQ(+em.entryRect.left, 999);
}

TEST_F(FinPIEntryMetricsTest, AHiddenEntryHasNoMetrics) {
    // A single quarter flagged hidden in measure 2.
    SetFrame(1, 2, 0, {Note(1024, FX_ENTRY_HIDDEN)});
    EEntryMetrics em{};
    EXPECT_FALSE(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).GetEntryMetrics(&em, 0, nullptr));
    // The failed read leaves a pending error with code 29985, the same code TestMetrics leaves
    // below.
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
    // For the same hidden entry, StemDirFromMetrics gives STEMDIR_UNKNOWN rather than a direction.
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).StemDirFromMetrics(), FinPIUtil::STEMDIR_UNKNOWN);
}

// A frame set anew holds new entries: what was cached for the old entry in the same slot is not theirs.
TEST_F(FinPIEntryMetricsTest, AFrameSetAnewIsNotAnsweredFromTheOldEntrysMetrics) {
    SetFrame(1, 2, 0, {Note(1024, {4})});
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).StemDirection(1), FinPIUtil::STEMDIR_UP);
    // Slot 0 now holds a note at another height; the direction flips only if the answer cached for
    // the first note is not reused.
    SetFrame(1, 2, 0, {Note(1024, {12})});
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).StemDirection(1), FinPIUtil::STEMDIR_DOWN);
}

// Saving a frame moves the layout: metrics cached before the save no longer answer for its entries.
TEST_F(FinPIEntryMetricsTest, AFrameSavedByThePlugInIsNotAnsweredFromMetricsCachedBefore) {
    SetFrame(1, 2, 0, {Note(1024, {4})});
    const FinPITGFPtr frame(1, 2, 0, 0);
    EXPECT_EQ(FinPIEntryPtr(0, frame).StemDirection(1), FinPIUtil::STEMDIR_UP);
    EMeasureMetrics mm{};
    // Caches measure 2's metrics before the frame is saved again.
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    // Edits the loaded frame itself, so the change reaches the document only through SaveTGF.
    frame.TGF()->entries[0].notes[0].harmLevel = 12;
    ASSERT_TRUE(frame.SaveTGF());
    // Down after the save shows that the earlier up answer was dropped.
    EXPECT_EQ(FinPIEntryPtr(0, frame).StemDirection(1), FinPIUtil::STEMDIR_DOWN);
    EMeasureMetrics set = mm;
    set.width = 600;
    // The host now has width 600 while the cache may still hold the width read above; the next
    // save must make GetMeasureMetrics go back to the host.
    ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, 1, 2, &set));
    ASSERT_TRUE(frame.SaveTGF());
    ASSERT_TRUE(frame.GetMeasureMetrics(&mm, 0));
    EXPECT_EQ(mm.width, 600);
}

TEST_F(FinPIEntryMetricsTest, TestMetricsTellsWhetherTheEntryHasMetrics) {
    EXPECT_TRUE(At(0).TestMetrics(0));
    // Both argument values answer true for visible entries, and a successful test leaves no
    // pending error.
    EXPECT_TRUE(At(3).TestMetrics(1));
    EXPECT_EQ(Pending(), nullptr);
    SetFrame(1, 2, 0, {Note(1024, FX_ENTRY_HIDDEN)});
    // A hidden entry gives false, with the same pending error code as GetEntryMetrics.
    EXPECT_FALSE(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).TestMetrics(1));
    ASSERT_NE(Pending(), nullptr);
    EXPECT_EQ(Pending()->Code(), 29985);
}

// Inside a step an entry found to have metrics is not asked about again; what takes them away is seen by
// the next question that the metrics cache does not answer, on the same frame or a frame loaded anew.
enum class Unshowing { HiddenInTheLoadedFrame, HiddenAndSaved, StaffOutOfItsSystem };

// The names are indexed by the enum's value, so the array must list them in the enum's declaration
// order.
void PrintTo(Unshowing change, std::ostream* os) {
    static const char* const names[] = {"HiddenInTheLoadedFrame", "HiddenAndSaved", "StaffOutOfItsSystem"};
    *os << names[static_cast<int>(change)];
}

class FinPITestMetricsInAStepTest : public FinPIEntryMetricsTest,
                                    public ::testing::WithParamInterface<Unshowing> {};

TEST_P(FinPITestMetricsInAStepTest, AChangeThatHidesTheEntryIsSeenByTheNextQuestion) {
    // The step lives for the whole test, so every question below is asked inside it.
    const FinPIHostAnswers::Step step;
    FinPITGFPtr frame(1, 1, 0, 0);
    // The cursor borrows the frame, so edits made through frame.TGF() are in the entry it reads.
    const FinPIEntryPtr entry(2, frame.Borrowed());
    // Three successful tests, using both argument values, let the step record the entry as having
    // metrics before anything hides it.
    ASSERT_TRUE(entry.TestMetrics(1));
    ASSERT_TRUE(entry.TestMetrics(0));
    ASSERT_TRUE(entry.TestMetrics(1));
    // Each case takes the entry out of the layout a different way: only in the loaded frame, in
    // the saved frame, or by taking the staff out of its system.
    switch (GetParam()) {
        case Unshowing::HiddenInTheLoadedFrame:
            frame.TGF()->entries[2].flags |= FX_ENTRY_HIDDEN;
            break;
        case Unshowing::HiddenAndSaved:
            frame.TGF()->entries[2].flags |= FX_ENTRY_HIDDEN;
            ASSERT_TRUE(frame.SaveTGF());
            break;
        case Unshowing::StaffOutOfItsSystem:
            RemoveFromSystem(1, 1);
            break;
    }
    // With the cache cleared, only the step's own record could still answer true, and the next
    // line shows it does not.
    FinPIMetricsCache::InitCache();
    EXPECT_FALSE(entry.TestMetrics(1));
    EXPECT_NE(Pending(), nullptr);
    // Cleared so that the second check below is judged by its own pending error alone.
    ClearPending();
    // A hidden flag that was never saved lives only in the borrowed frame, so a frame loaded anew
    // would still show the entry; the other two changes are in the document and reach a new cursor
    // too.
    if (GetParam() != Unshowing::HiddenInTheLoadedFrame) {
        EXPECT_FALSE(FinPIEntryPtr(2, FinPITGFPtr(1, 1, 0, 0)).TestMetrics(0));
        EXPECT_NE(Pending(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FinPITestMetricsInAStepTest,
                         ::testing::Values(Unshowing::HiddenInTheLoadedFrame, Unshowing::HiddenAndSaved,
                                           Unshowing::StaffOutOfItsSystem),
                         CaseLabel);

TEST_F(FinPIEntryMetricsTest, StemsUpAndDownAreReadFromTheRectangles) {
    // Slot 0 has its stem above the head, as the layout test above showed.
    EXPECT_EQ(At(0).StemDirFromMetrics(), FinPIUtil::STEMDIR_UP);
    // A quarter at height 12 and a 4096-long note; only the quarter's rectangles give a direction.
    SetFrame(1, 2, 0, {Note(1024, {12}), Note(4096, {12})});
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(1, 2, 0, 0)).StemDirFromMetrics(), FinPIUtil::STEMDIR_DOWN);
    EXPECT_EQ(FinPIEntryPtr(1, FinPITGFPtr(1, 2, 0, 0)).StemDirFromMetrics(), FinPIUtil::STEMDIR_UNKNOWN);
}

// The heights of the notehead rectangle and the stem rectangle; y grows upward.
struct RectsCase {
    const char* label;
    // Vertical bounds for the head and the stem; the rest of the metrics come from the real
    // layout.
    fourbyte headTop, headBottom, stemTop, stemBottom;
    // The direction StemDirFromMetrics should give for these bounds.
    FinPIUtil::enumSTEM_DIRECTION shown;
};

class FinPIStemFromRectsTest : public FinPIEntryMetricsTest,
                               public ::testing::WithParamInterface<RectsCase> {};

// The stem points down when the head's top lies above the stem's and its bottom not below the stem's; up
// when the head's top lies not above the stem's and its bottom below the stem's.
TEST_P(FinPIStemFromRectsTest, TheRectanglesBoundsDecide) {
    const RectsCase& c = GetParam();
    EEntryMetrics em{};
    // Starts from the laid-out metrics so that every field the case does not set stays as the
    // layout made it.
    ASSERT_TRUE(At(0).GetEntryMetrics(&em, 0, nullptr));
    em.entryRect.top = c.headTop;
    em.entryRect.bottom = c.headBottom;
    em.stemRect.top = c.stemTop;
    em.stemRect.bottom = c.stemBottom;
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, 1, EntryNumber(1, 1, 0, 0), &em));
    // The read above cached the laid-out metrics; without clearing, the check would see those
    // instead of the case's bounds.
    FinPIMetricsCache::InitCache();
    EXPECT_EQ(At(0).StemDirFromMetrics(), c.shown);
}

// Short names that keep the case table readable.
constexpr auto kShownUp = FinPIUtil::STEMDIR_UP;
constexpr auto kShownDown = FinPIUtil::STEMDIR_DOWN;
constexpr auto kShownNone = FinPIUtil::STEMDIR_UNKNOWN;

// Traced through the rule: StemBelowTheHead has head top -60 above stem top -72 and head bottom
// -84 not below -156, so down. TopsLevelHeadReachingLower has both tops at -60 and head bottom -84
// below -72, so up. StemAroundTheHead has head top -60 below 12 and head bottom -84 above -156,
// meeting neither rule, so unknown.
INSTANTIATE_TEST_SUITE_P(
    Bounds, FinPIStemFromRectsTest,
    ::testing::Values(RectsCase{"StemAboveTheHead", -60, -84, 12, -72, kShownUp},
                      RectsCase{"StemBelowTheHead", -60, -84, -72, -156, kShownDown},
                      RectsCase{"TopsLevelHeadReachingLower", -60, -84, -60, -72, kShownUp},
                      RectsCase{"TopsLevelBottomsLevel", -60, -84, -60, -84, kShownNone},
                      RectsCase{"TopsLevelStemReachingLower", -60, -84, -60, -96, kShownNone},
                      RectsCase{"BottomsLevelStemTopLower", -60, -84, -72, -84, kShownDown},
                      RectsCase{"BottomsLevelStemTopHigher", -60, -84, 12, -84, kShownNone},
                      RectsCase{"StemInsideTheHead", -60, -84, -66, -78, kShownNone},
                      RectsCase{"StemAroundTheHead", -60, -84, 12, -156, kShownNone}),
    CaseLabel);

// Staff 2, measure 2 holds one quarter that the layout does not show, for the reason each case gives.
enum class Unshown { HiddenEntry, HiddenLayer, StaffOutOfItsSystem };

// Indexed by the enum's value, so the names follow the declaration order.
void PrintTo(Unshown reason, std::ostream* os) {
    static const char* const names[] = {"HiddenEntry", "HiddenLayer", "StaffOutOfItsSystem"};
    *os << names[static_cast<int>(reason)];
}

class FinPIStemProbeTest : public FinPIEntryMetricsTest, public ::testing::WithParamInterface<Unshown> {
protected:
    // Every case rewrites staff 2, measure 2 with one quarter; only HiddenEntry flags it hidden,
    // and the other cases hide it from outside the frame.
    void Hide(Unshown reason) const {
        SetFrame(2, 2, 0, {Note(1024, reason == Unshown::HiddenEntry ? FX_ENTRY_HIDDEN : 0)});
        if (reason == Unshown::HiddenLayer) {
            // Alternate notation on layer 2 that hides the staff's other layers.
            EditStaff(2, [](EDTStaffSpec2012& spec) { spec.altNotation = 0x0011; });
        } else if (reason == Unshown::StaffOutOfItsSystem) {
            // Deleting the instrument-used record at cmper1 1, inci 1 is how this case takes staff
            // 2 out of its system.
            EDataID slot2{};
            slot2.other.cmper1 = 1;
            slot2.other.inci = 1;
            ASSERT_TRUE(FXBinding::DeleteEData(EDTInstrumentUsed_TAG, &slot2, EDTInstrumentUsed_VERSION));
        }
    }
};

TEST_P(FinPIStemProbeTest, AnEntryTheLayoutDoesNotShowParksNothing) {
    Hide(GetParam());
    // Unlike GetEntryMetrics and TestMetrics on a hidden entry, StemDirFromMetrics on an unshown
    // entry leaves no pending error.
    EXPECT_EQ(FinPIEntryPtr(0, FinPITGFPtr(2, 2, 0, 0)).StemDirFromMetrics(), FinPIUtil::STEMDIR_UNKNOWN);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FinPIStemProbeTest,
                         ::testing::Values(Unshown::HiddenEntry, Unshown::HiddenLayer,
                                           Unshown::StaffOutOfItsSystem),
                         CaseLabel);

}  // namespace
