#include <gtest/gtest.h>

#include <optional>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIHostAnswers.h"
#include "FinPIMetricsCache.h"
#include "FinPITGFPtr.h"

namespace {

using case_names::PrintTo;

// Staff 1, measure 2 holds two eighths in layer 0 and a whole note in layer 1; measure 3 a quarter.
class FinPILaidOutMetricsTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        FinPIMetricsCache::InitCache();
        SetFrame(1, 2, 0, {Note(512, {4}), Note(512, {5})});
        SetFrame(1, 2, 1, {Note(4096, {2})});
        SetFrame(1, 3, 0, {Note(1024)});
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    // The host's metrics for the entry, asked afresh.
    static EEntryMetrics Fresh(twobyte measure, ufourbyte number, EMeasureMetrics* mm = nullptr) {
        EEntryMetrics em{};
        EXPECT_TRUE(FXBinding::GetEntryMetrics(1, measure, number, &em, mm, 0));
        return em;
    }
    // Has the host report the entry 100 EVPU further right from now on, which no write of the plug-in tells.
    void MoveUnseen(twobyte measure, ufourbyte number) const {
        EEntryMetrics moved = Fresh(measure, number);
        moved.entryRect.left += 100;
        ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 1, measure, number, &moved));
    }
    // The entry's metrics as a plug-in asks for them, the metrics cache emptied first.
    static EEntryMetrics Asked(const FinPIEntryPtr& entry, EMeasureMetrics* mm = nullptr) {
        FinPIMetricsCache::InitCache();
        EEntryMetrics em{};
        EXPECT_TRUE(entry.GetEntryMetrics(&em, 0, mm));
        return em;
    }
};

// A write after a rebuild of the frame of measure 2, layer 0, and whether it can change that frame's layout.
struct RebuildWriteCase {
    const char* label;
    bool reaches;
    void (*write)(FinPITGFPtr& rebuilt);
};

class FinPILaidOutWriteTest : public FinPILaidOutMetricsTest,
                              public ::testing::WithParamInterface<RebuildWriteCase> {};

// The metrics of a rebuild answer for its entries until a write can change them: then the host is asked.
TEST_P(FinPILaidOutWriteTest, ARebuildsMetricsAnswerUntilAWriteReachesTheFrame) {
    const RebuildWriteCase& c = GetParam();
    const FinPIHostAnswers::Step step;
    FinPITGFPtr frame(1, 2, 0, 0);
    ASSERT_TRUE(frame.RebuildMetrics(1));
    const ufourbyte number = frame.TGF()->entries[1].entryNumber;
    EMeasureMetrics laidOutMeasure{};
    const EEntryMetrics laidOut = Fresh(2, number, &laidOutMeasure);
    MoveUnseen(2, number);
    c.write(frame);
    ASSERT_EQ(Pending(), nullptr);
    EMeasureMetrics mm{};
    const EEntryMetrics em = Asked(FinPIEntryPtr(1, frame.Borrowed()), &mm);
    EMeasureMetrics freshMeasure{};
    const EEntryMetrics fresh = Fresh(2, number, &freshMeasure);
    EXPECT_EQ(+em.entryRect.left, c.reaches ? +fresh.entryRect.left : +laidOut.entryRect.left);
    EXPECT_NE(+fresh.entryRect.left, +laidOut.entryRect.left);
    EXPECT_EQ(+em.stemRect.top, +fresh.stemRect.top);
    EXPECT_EQ(+mm.left, +freshMeasure.left);
    EXPECT_EQ(+mm.left, +laidOutMeasure.left);
    EXPECT_EQ(mm.width, freshMeasure.width);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FinPILaidOutWriteTest,
    ::testing::Values(RebuildWriteCase{"NothingWritten", false, [](FinPITGFPtr&) {}},
                      RebuildWriteCase{"FrameOfTheNextMeasureSaved", false,
                                       [](FinPITGFPtr&) { ASSERT_TRUE(FinPITGFPtr(1, 3, 0, 0).SaveTGF()); }},
                      RebuildWriteCase{"RecordOfAnEntryOfTheNextMeasure", false,
                                       [](FinPITGFPtr&) {
                                           FinPIEntryPtr entry(0, FinPITGFPtr(1, 3, 0, 0));
                                           STHG offsets{};
                                           ASSERT_TRUE(entry.CreateEntryDetail(UnbeamedStem_TAG, &offsets,
                                                                               sizeof offsets, 0x09000000));
                                       }},
                      RebuildWriteCase{"FrameSavedThroughAnotherHandle", true,
                                       [](FinPITGFPtr&) { ASSERT_TRUE(FinPITGFPtr(1, 2, 0, 0).SaveTGF()); }},
                      RebuildWriteCase{"OtherLayerOfTheMeasureSaved", true,
                                       [](FinPITGFPtr&) { ASSERT_TRUE(FinPITGFPtr(1, 2, 1, 0).SaveTGF()); }},
                      RebuildWriteCase{"RecordOfOneOfItsEntries", true,
                                       [](FinPITGFPtr& rebuilt) {
                                           FinPIEntryPtr entry(0, rebuilt.Borrowed());
                                           STHG offsets{};
                                           ASSERT_TRUE(entry.CreateEntryDetail(UnbeamedStem_TAG, &offsets,
                                                                               sizeof offsets, 0x09000000));
                                       }},
                      RebuildWriteCase{"RecordOfNoEntry", true,
                                       [](FinPITGFPtr&) { EntriesTest::StemsDownOnStaffOne(); }}),
    CaseLabel);

// Where a rebuild keeps nothing: the host is asked, and answers as it now reports.
struct UnkeptCase {
    const char* label;
    bool inStep;
    twobyte layer;
};

class FinPILaidOutUnkeptTest : public FinPILaidOutMetricsTest,
                               public ::testing::WithParamInterface<UnkeptCase> {};

TEST_P(FinPILaidOutUnkeptTest, TheHostIsAsked) {
    const UnkeptCase& c = GetParam();
    std::optional<FinPIHostAnswers::Step> step;
    if (c.inStep) {
        step.emplace();
    }
    FinPITGFPtr frame(1, 2, c.layer, 0);
    ASSERT_TRUE(frame.RebuildMetrics(1));
    const ufourbyte number = frame.TGF()->entries[0].entryNumber;
    MoveUnseen(2, number);
    EXPECT_EQ(+Asked(FinPIEntryPtr(0, frame.Borrowed())).entryRect.left, +Fresh(2, number).entryRect.left);
}

INSTANTIATE_TEST_SUITE_P(Rebuilds, FinPILaidOutUnkeptTest,
                         ::testing::Values(UnkeptCase{"OutsideAStep", false, 0},
                                           UnkeptCase{"SecondLayer", true, 1}),
                         CaseLabel);

}  // namespace
