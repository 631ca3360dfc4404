// The engine lays beams out by the groups the framework's entry cursors find: the layout stems both ends of
// each group alike, so the framework takes the layout's answer for the whole group.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIMetricsCache.h"
#include "StemDirections.h"

namespace {

using case_names::PrintTo;

// Treble clef: step s lies at staff position s - 10, the middle line at -4. A note on step 0 (6 steps below
// the middle line) stems up alone, one on step 14 (8 above) down alone; in one group the note 8 steps away
// decides: down. Rests sit on the middle line.
class FinPIBeamLayoutTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        EditStaff(1, [](EDTStaffSpec2012& spec) {
            const std::int8_t positions[] = {-4, -4, -4, -4};  // whole and longer, half, quarter, shorter
            std::memcpy(spec.restPositions, positions, sizeof positions);
        });
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    static FinPIEntryPtr At(short slot) { return FinPIEntryPtr(slot, FinPITGFPtr(1, 1, 0, 0)); }
};

struct LayoutCase {
    const char* name;
    std::vector<EXENTRY> entries;
    bool staffJoinsBeams;
    short slot, first, last;
    FinPIUtil::enumSTEM_DIRECTION direction;
};

class FinPIBeamLayoutGroupTest : public FinPIBeamLayoutTest,
                                 public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FinPIBeamLayoutGroupTest, TheLayoutStemsBothEndsOfTheGroupAlike) {
    const LayoutCase& c = GetParam();
    JoinBeams(1, c.staffJoinsBeams);
    SetFrame(1, 1, 0, c.entries);
    short first = -5;
    short last = -5;
    At(c.slot).GetBeamSlots(&first, &last);
    ASSERT_EQ(first, c.first);
    ASSERT_EQ(last, c.last);
    EXPECT_EQ(At(first).StemDirFromMetrics(), c.direction);
    EXPECT_EQ(At(last).StemDirFromMetrics(), c.direction);
    EXPECT_EQ(At(c.slot).StemDirection(0), c.direction);
    EXPECT_EQ(Pending(), nullptr);
}

using E = EntriesTest;

INSTANTIATE_TEST_SUITE_P(
    Groups, FinPIBeamLayoutGroupTest,
    ::testing::Values(LayoutCase{"RestInsideCarriesTheBeam",
                                 {E::Note(512, {0}), E::Rest(512), E::Note(512, {14})},
                                 true,
                                 0,
                                 0,
                                 2,
                                 kDown},
                      LayoutCase{"HiddenLastEntryStaysOut",
                                 {E::Note(512, {0}), E::Note(512, {1}), E::Note(512, {24}, FX_ENTRY_HIDDEN)},
                                 true,
                                 0,
                                 0,
                                 1,
                                 kUp},
                      LayoutCase{"HiddenFirstEntryStaysOut",
                                 {E::Note(512, {24}, FX_ENTRY_HIDDEN), E::Note(512, {0}), E::Note(512, {1})},
                                 true,
                                 2,
                                 1,
                                 2,
                                 kUp},
                      LayoutCase{"GraceEntriesStayOutOfTheMainGroup",
                                 {E::Note(512, {0}), E::Note(512, {24}, FX_ENTRY_GRACE), E::Note(512, {14})},
                                 true,
                                 2,
                                 0,
                                 2,
                                 kDown},
                      LayoutCase{"WithoutTheStaffsBeamingBitsAnEighthStandsAlone",
                                 {E::Note(512, {0}), E::Note(512, {14})},
                                 false,
                                 0,
                                 0,
                                 0,
                                 kUp}),
    CaseLabel);

}  // namespace
