// The frame at a region's cursor held from one entry look-up to the next: the entries found are those the
// region finds, and a frame is read only while it holds what the host holds.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "FinPIEntryPtr.h"
#include "FinPIHeldCursorFrame.h"
#include "FinPIRegion.h"
#include "FinPITGFPtr.h"
#include "PlainEntry.h"
#include "ScoreTest.h"

namespace {

using case_names::PrintTo;

using region_test::Entry;

// Two staves, four measures. Staff 1 has frames in layer 0 of measures 1 to 3: measure 1 four quarters and
// a sixteenth grace note after them (it belongs to the next downbeat); measure 2 four quarters; measure 3 a
// quarter that launches a voice-2 quarter at the same place, then three quarters.
class FinPIHeldCursorFrameTest : public ScoreTest {
protected:
    void SetUp() override {
        ScoreTest::SetUp();
        m_document = NewDocument(2, 4);
        SetFrame(
            1, 1,
            {Entry(1024), Entry(1024), Entry(1024), Entry(1024), Entry(256, FX_ENTRY_NOTE | FX_ENTRY_GRACE)});
        SetFrame(1, 2, {Entry(1024), Entry(1024), Entry(1024), Entry(1024)});
        SetFrame(1, 3,
                 {Entry(1024, FX_ENTRY_NOTE | FX_ENTRY_LAUNCHES_VOICE2),
                  Entry(1024, FX_ENTRY_NOTE | FX_ENTRY_VOICE2), Entry(1024), Entry(1024), Entry(1024)});
    }

    void SetFrame(twobyte staff, twobyte meas, const std::vector<EXENTRY>& entries) {
        ASSERT_TRUE(
            FXSim_SetFrame(m_document, staff, meas, 0, entries.data(), static_cast<twobyte>(entries.size())));
    }

    // The offset of the second entry of staff 1, measure 1, as the host holds it, set to offset.
    static void SaveOffset(twobyte offset) {
        const FinPITGFPtr frame(1, 1, 0, 0);
        ASSERT_FALSE(frame.IsNull());
        frame.TGF()->entries[1].posOffset = offset;
        ASSERT_TRUE(frame.SaveTGF());
    }

    utwobyte m_document = 0;
};

struct LookUp {
    TimeEdu32 pos;
    TimeEdu32 grace;
    tbool voice2;
};

// One walk over positions of measures 1 to 3, back and forth, through grace entries of the previous
// measure, voice 2 and places without an entry: each look-up finds what the region finds.
TEST_F(FinPIHeldCursorFrameTest, TheEntriesFoundAreThoseTheRegionFinds) {
    const std::vector<LookUp> walk = {
        {0, 0, 0},    {1024, 0, 0}, {512, 0, 0},        {3072, 0, 0},    {4096, -256, 0},
        {4096, 0, 0}, {5120, 0, 0}, {4096 + 512, 0, 0}, {1024, 0, 0},    {8192, 0, 0},
        {8192, 0, 1}, {9216, 0, 1}, {9216, 0, 0},       {8192, -256, 0}, {12288, 0, 0},
    };
    const auto loaded = FXSim_LoadedFrameCount();
    FinPIRegion heldRegion(ScoreTest::Span(1, 0, 3, ScoreTest::kEnd));
    FinPIRegion plainRegion(ScoreTest::Span(1, 0, 3, ScoreTest::kEnd));
    ASSERT_TRUE(heldRegion.MoveFirstMeas(1));
    ASSERT_TRUE(plainRegion.MoveFirstMeas(1));
    {
        FinPIHeldCursorFrame held;
        for (const LookUp& step : walk) {
            SCOPED_TRACE(::testing::Message()
                         << "at " << step.pos << " grace " << step.grace << " voice 2 " << step.voice2);
            const FinPIEntryPtr expected = plainRegion.EntryAt(step.pos, step.grace, 0, step.voice2);
            const FinPIEntryPtr found = held.EntryAt(heldRegion, step.pos, step.grace, 0, step.voice2);
            ASSERT_EQ(found.IsNull(), expected.IsNull());
            EXPECT_EQ(heldRegion.IsCursorValid(), plainRegion.IsCursorValid());
            EXPECT_EQ(heldRegion.CursorMeas(), plainRegion.CursorMeas());
            if (!expected.IsNull()) {
                EXPECT_EQ(found.Meas(), expected.Meas());
                EXPECT_EQ(found.Slot(), expected.Slot());
                EXPECT_EQ(+found.Entry()->entryNumber, +expected.Entry()->entryNumber);
            }
        }
    }
    // The held frame is let go with its holder.
    EXPECT_EQ(FXSim_LoadedFrameCount(), loaded);
}

// What happens to the frame of measure 1 between the look-up of its first entry and that of its second,
// and the second entry's offset the second look-up reads.
struct BetweenCase {
    const char* label;
    bool walkChanges;  // the walk sets the offset to 55 through the entry it found
    bool walkSaves;    // and saves the frame, telling so
    bool otherWrites;  // after that, the offset is saved as 77 through a frame loaded apart
    twobyte expected;
};

class FinPIHeldCursorFrameBetweenTest : public FinPIHeldCursorFrameTest,
                                        public ::testing::WithParamInterface<BetweenCase> {};

TEST_P(FinPIHeldCursorFrameBetweenTest, TheSecondLookUpReadsWhatTheHostHolds) {
    const BetweenCase& c = GetParam();
    FinPIRegion region(ScoreTest::Span(1, 0, 3, ScoreTest::kEnd));
    ASSERT_TRUE(region.MoveFirstMeas(1));
    FinPIHeldCursorFrame held;
    {
        const FinPIEntryPtr first = held.EntryAt(region, 0, 0, 0, 0);
        ASSERT_FALSE(first.IsNull());
        if (c.walkChanges) {
            first.TGF()->entries[1].posOffset = 55;
            if (c.walkSaves) {
                ASSERT_TRUE(first.SaveTGF());
                held.Saved();
            } else {
                held.Drop();
            }
        }
    }
    if (c.otherWrites) {
        SaveOffset(77);
    }
    const FinPIEntryPtr second = held.EntryAt(region, 1024, 0, 0, 0);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(second.Slot(), 1);
    EXPECT_EQ(+second.Entry()->posOffset, c.expected);
    EXPECT_EQ(+FinPITGFPtr(1, 1, 0, 0).TGF()->entries[1].posOffset, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Writes, FinPIHeldCursorFrameBetweenTest,
                         ::testing::Values(BetweenCase{"Nothing", false, false, false, 0},
                                           BetweenCase{"TheWalkSaves", true, true, false, 55},
                                           BetweenCase{"TheWalkChangesWithoutSaving", true, false, false, 0},
                                           BetweenCase{"AnotherHandleSaves", false, false, true, 77},
                                           BetweenCase{"AnotherHandleSavesAfterTheWalk", true, true, true,
                                                       77}),
                         CaseLabel);

}  // namespace
