/*
 * Checks FinPIMassEditProgress. Its threshold grows with the size of the region. Show reports to
 * the simulator only once per full batch of calls. A cancel seen at a report makes every later
 * Show return false. Without a mass-edit handle nothing is reported. Reports are read back from
 * the simulator's "massedit" log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIMassEditProgress.h"
#include "FrameworkTest.h"

namespace {

using case_names::PrintTo;

class FinPIMassEditProgressTest : public FrameworkTest {
protected:
    // Collects the massedit log lines that start with "progress", one per report; rfind at
    // position 0 is a prefix test.
    static std::vector<std::string> Progress() {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < FXSim_LogCount("massedit"); ++i) {
            const std::string line = FXSim_LogLine("massedit", i);
            if (line.rfind("progress", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
};

struct ThresholdCase {
    const char* label;
    twobyte slots;
    twobyte measures;
    ufourbyte threshold;
};

class ThresholdTest : public FinPIMassEditProgressTest,
                      public ::testing::WithParamInterface<ThresholdCase> {};

// Two units for every 600 staff-layer cells of the region, plus 11 (four layers).
TEST_P(ThresholdTest, GrowsWithTheRegion) {
    NewDocument();
    const EREGION region = Region(1, 1, GetParam().slots, GetParam().measures);
    FinPIMassEditProgress progress(&region, 0);
    EXPECT_EQ(progress.Threshold(), GetParam().threshold);
    progress.End(0);
}

// Worked from the rule above: 2 slots by 75 measures is 150 cells, times four layers is 600, one
// batch, so 2 + 11 = 13; 20 by 1000 gives 80000 / 600 = 133 whole batches, 266 + 11 = 277; 2 by 74
// gives 592, under one batch, so 11.
INSTANTIATE_TEST_SUITE_P(Regions, ThresholdTest,
                         ::testing::Values(ThresholdCase{"OneCell", 1, 1, 11},
                                           ThresholdCase{"ExactlyOneBatchOfCells", 2, 75, 13},
                                           ThresholdCase{"ManyBatchesOfCells", 20, 1000, 277},
                                           ThresholdCase{"JustUnderOneBatchOfCells", 2, 74, 11}),
                         CaseLabel);

TEST_F(FinPIMassEditProgressTest, ReportsOnlyFullBatches) {
    NewDocument();
    const EREGION region = Region(1, 1, 1, 1);
    FinPIMassEditProgress progress(&region, 0);
    // With a threshold of 11 the 25 calls complete two batches, so two lines are logged and the 3
    // calls left over are not reported, not even by End.
    for (int i = 0; i < 25; ++i) {
        EXPECT_TRUE(progress.Show(1, 1, 2, 0));
    }
    progress.End(0);
    const std::string handle = std::to_string(progress.Handle());
    EXPECT_EQ(Progress(), (std::vector<std::string>{"progress " + handle + " 11 1 2 0 -> 1",
                                                    "progress " + handle + " 11 1 2 0 -> 1"}));
}

TEST_F(FinPIMassEditProgressTest, ACancelIsKeptUntilTheEnd) {
    NewDocument();
    FXSim_CancelProgressAt(1);
    FinPIMassEditProgress progress(nullptr, 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(progress.Show(1, 0, 1, -1));
    }
    // The eleventh call makes the first report, which the simulator cancels; after that Show
    // returns false without reporting again.
    EXPECT_FALSE(progress.Show(1, 0, 1, -1));
    EXPECT_FALSE(progress.Show(1, 0, 1, -1));
    EXPECT_EQ(progress.UserCancelled(), 1);
    progress.End(1);
    EXPECT_EQ(Progress().size(), 1u);
}

TEST_F(FinPIMassEditProgressTest, WithoutAHandleNothingIsReported) {
    NewDocument();
    // The simulator refuses the mass-edit handle, yet Show still returns true on every call.
    FXSim_SetMassEditRefused(1);
    FinPIMassEditProgress progress(nullptr, 0);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(progress.Show(1, 0, 1, -1));
    }
    progress.End(0);
    EXPECT_TRUE(Progress().empty());
}

}  // namespace
