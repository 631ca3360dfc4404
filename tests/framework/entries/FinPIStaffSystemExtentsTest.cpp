#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "EntriesTest.h"
#include "FinPIEntryPtr.h"
#include "FinPIMetricsCache.h"
#include "FinPIStaffSystem.h"

namespace {

using case_names::PrintTo;

// Two five-line staves in system 1 (measures 1-4): staff 1 at the system's top, staff 2 288 below.
class FinPIStaffSystemExtentsTest : public EntriesTest {
protected:
    void SetUp() override {
        EntriesTest::SetUp();
        JoinBeams(1);
        FinPIMetricsCache::InitCache();
    }
    void TearDown() override {
        FinPIMetricsCache::InitCache();
        EntriesTest::TearDown();
    }
    // Measure metrics in system coordinates: the staff's top line at staffTop, nothing taken off.
    void MeasureAt(twobyte staff, twobyte measure, Evpu32 staffTop) const {
        EMeasureMetrics mm{};
        mm.system = 1;
        mm.width = 480;
        mm.unscaledScale = 10000;
        mm.stretch = 10000;
        mm.edgeScale = 10000;
        mm.staffTop = staffTop;
        ASSERT_TRUE(FXSim_SetMeasureMetrics(m_doc, staff, measure, &mm));
    }
    // Sets the entries of a frame, one rectangle (notehead and stem alike) each.
    void Entries(twobyte staff, twobyte measure, const std::vector<ERECT>& rects) const {
        SetFrame(staff, measure, 0, std::vector<EXENTRY>(rects.size(), Note(1024)));
        for (std::size_t slot = 0; slot < rects.size(); ++slot) {
            EEntryMetrics em{};
            em.entryRect = rects[slot];
            em.stemRect = rects[slot];
            ASSERT_TRUE(
                FXSim_SetEntryMetrics(m_doc, staff, measure, EntryNumber(staff, measure, 0, slot), &em));
        }
        FinPIMetricsCache::InitCache();
    }
    static FinPIEntryPtr At(twobyte staff, twobyte measure, short slot) {
        return FinPIEntryPtr(slot, FinPITGFPtr(staff, measure, 0, 0));
    }
};

TEST_F(FinPIStaffSystemExtentsTest, TheHighestShownEntryOfTheSystemSetsTheExtent) {
    // The worked example's beamed eighths reach up to 12, 24, 36, 48.
    SetFrame(1, 1, 0, {Note(512, {4}), Note(512, {5}), Note(512, {6}), Note(512, {7})});
    // Higher entries that do not count: one hidden, one in the next system.
    SetFrame(1, 2, 0, {Note(1024, {20}, FX_ENTRY_HIDDEN)});
    SetFrame(1, 5, 0, {Note(1024, {20})});
    const FinPIStaffSystem system(1);
    EXPECT_EQ(system.MaxVerticalExtentForStaff(1, 0), 48);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIStaffSystemExtentsTest, WithoutEntriesTheTopLineSetsTheExtent) {
    const FinPIStaffSystem system(1);
    EXPECT_EQ(system.MaxVerticalExtentForStaff(1, 0), 0);
    EXPECT_EQ(system.MaxVerticalExtentForStaff(2, 0), -288);
}

// The engine's own layout, staff 1 at the system's top and staff 2 288 below it. A note two ledger lines
// below staff 1 (position -12) stems up: its head reaches down to 12 x -12 - 12 = -156, its stem up to
// -144 + 84 = -60, under staff 1's top line at 0. A note two ledger lines above staff 2 (position 4) stems
// down: its head reaches up to -288 + 12 x 4 + 12 = -228, its stem down to -240 - 84 = -324, above staff 2's
// bottom line at -288 - 96 = -384. Between them lie 228 - 156 = 72.
TEST_F(FinPIStaffSystemExtentsTest, TheLayoutPlacesEachStaffInTheSystem) {
    SetFrame(1, 1, 0, {Note(1024, {-2})});
    SetFrame(2, 1, 0, {Note(1024, {14})});
    ERECT upper{};
    ERECT lower{};
    ASSERT_TRUE(At(1, 1, 0).SystemExtentRect(upper, 0));
    ASSERT_TRUE(At(2, 1, 0).SystemExtentRect(lower, 0));
    EXPECT_EQ(+upper.top, 0);
    EXPECT_EQ(+upper.bottom, -156);
    EXPECT_EQ(+lower.top, -228);
    EXPECT_EQ(+lower.bottom, -384);
    EXPECT_EQ(+lower.left, +upper.left);
    const FinPIStaffSystem system(1);
    EXPECT_EQ(system.MaxVerticalExtentForStaff(1, 0), 0);
    EXPECT_EQ(system.MaxVerticalExtentForStaff(2, 0), -228);
    long room = 0;
    ASSERT_TRUE(system.EntryDistToNextStaff(At(1, 1, 0), room, 0, 0));
    EXPECT_EQ(room, 72);
    EXPECT_EQ(Pending(), nullptr);
}

struct RoomCase {
    const char* label;
    Evpu32 margin;
    std::vector<ERECT> below;
    tbool found;
    long room;
};

class FinPIEntryDistToNextStaffTest : public FinPIStaffSystemExtentsTest,
                                      public ::testing::WithParamInterface<RoomCase> {};

// The entry above spans 100 to 124 and reaches down to staff 1's bottom line at -96. Staff 2's top line
// lies at -288, so nothing below reaches higher than that.
TEST_P(FinPIEntryDistToNextStaffTest, TheClosestOverlappingEntryBelowSetsTheRoom) {
    const RoomCase& c = GetParam();
    MeasureAt(1, 2, 0);
    MeasureAt(2, 2, -288);
    Entries(1, 2, {ERECT{100, -60, 124, -84}});
    Entries(2, 2, c.below);
    long room = -1;
    EXPECT_EQ(FinPIStaffSystem(1).EntryDistToNextStaff(At(1, 2, 0), room, c.margin, 0), c.found);
    EXPECT_EQ(room, c.room);
    EXPECT_EQ(Pending(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Room, FinPIEntryDistToNextStaffTest,
    ::testing::Values(
        RoomCase{"EntryUnderTheStaffLine", 0, {ERECT{90, -300, 114, -320}}, 1, -96 + 288},
        RoomCase{"TheHighestOverlapCounts",
                 0,
                 {ERECT{90, -300, 114, -320}, ERECT{110, -250, 134, -320}, ERECT{124, -200, 148, -220}},
                 1,
                 -96 + 250},
        RoomCase{"TheMarginWidensTheEntry",
                 10,
                 {ERECT{90, -300, 114, -320}, ERECT{110, -250, 134, -320}, ERECT{124, -200, 148, -220}},
                 1,
                 -96 + 200},
        RoomCase{"NothingOverlaps", 0, {ERECT{0, -200, 24, -220}, ERECT{130, -200, 154, -220}}, 0, -1}),
    CaseLabel);

TEST_F(FinPIStaffSystemExtentsTest, AHiddenEntryBelowTakesNoRoom) {
    MeasureAt(1, 2, 0);
    MeasureAt(2, 2, -288);
    Entries(1, 2, {ERECT{100, -60, 124, -84}});
    SetFrame(2, 2, 0, {Note(1024, FX_ENTRY_HIDDEN), Note(1024)});
    EEntryMetrics em{};
    em.entryRect = em.stemRect = ERECT{100, -250, 124, -270};
    ASSERT_TRUE(FXSim_SetEntryMetrics(m_doc, 2, 2, EntryNumber(2, 2, 0, 1), &em));
    FinPIMetricsCache::InitCache();
    long room = 0;
    EXPECT_TRUE(FinPIStaffSystem(1).EntryDistToNextStaff(At(1, 2, 0), room, 0, 0));
    EXPECT_EQ(room, -96 + 250);
    EXPECT_EQ(Pending(), nullptr);
}

TEST_F(FinPIStaffSystemExtentsTest, TheBottomStaffHasNoStaffBelow) {
    SetFrame(2, 1, 0, {Note(1024)});
    long room = 0;
    EXPECT_FALSE(FinPIStaffSystem(1).EntryDistToNextStaff(At(2, 1, 0), room, 0, 0));
    EXPECT_EQ(PendingFunction(), "FinPIStaffSystem::EntryDistToNextStaff");
    EXPECT_EQ(PendingText(), "Input instrument is the bottom staff or not in system.");
}

}  // namespace
