/*
 * Checks the region, slot-list, measure-duration and layer queries. FX_GetCurERegions returns
 * nonzero only when the current document has a selection. It writes the document and whole regions
 * from the document's staves and measures, and writes the selection region only when one exists.
 * Outputs start filled with a byte pattern, so any struct the call leaves untouched still compares
 * equal byte for byte. Slot lists map slots to staves through EDTInstrumentUsed rows, where a
 * row's inci plus one is its slot. Layer settings changed through FXSim calls hold until
 * FXSim_Reset.
 */
#include <cstdint>
#include <cstring>
#include <ostream>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

using RegionsTest = EngineTest;

// All fields other than start and end stay zero, so Same can compare the result with what the
// engine writes.
EREGION Region(EMUSICPOINT start, EMUSICPOINT end) {
    EREGION region{};
    region.start = start;
    region.end = end;
    return region;
}

// Every byte is set to 0x5A, so a struct the call never wrote still matches a fresh Filled().
EREGION Filled() {
    EREGION region;
    std::memset(&region, 0x5A, sizeof region);
    return region;
}

// Compares raw bytes, so a write to any field, not only start and end, shows as a difference.
bool Same(const EREGION& a, const EREGION& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RegionsTest, NoDocumentFillsNothing) {
    EREGION document = Filled();
    EREGION selection = Filled();
    EREGION whole = Filled();
    EXPECT_EQ(FX_GetCurERegions(&document, &selection, &whole, kVersion), 0);
    EXPECT_TRUE(Same(document, Filled()));
    EXPECT_TRUE(Same(selection, Filled()));
    EXPECT_TRUE(Same(whole, Filled()));
}

struct WholeCase {
    const char* label;
    twobyte staves;
    twobyte measures;
};

void PrintTo(const WholeCase& c, std::ostream* os) {
    *os << c.staves << " staves, " << c.measures << " measures";
}

class WholeRegionTest : public EngineTestWithParam<WholeCase> {};

// The expected region runs from slot 1, measure 1, position 0 to the last staff, the last measure
// and position 0x7FFFFFFF. The return is 0 because there is no selection.
TEST_P(WholeRegionTest, WithoutSelectionGivesTheWholeDocumentAndLeavesTheSelection) {
    const WholeCase& c = GetParam();
    FXSim_NewDocument("regions", c.staves, c.measures);
    EREGION document = Filled();
    EREGION selection = Filled();
    EREGION whole = Filled();
    EXPECT_EQ(FX_GetCurERegions(&document, &selection, &whole, kVersion), 0);
    const EREGION expected = Region({0, 1, 1, 0}, {0, c.staves, c.measures, 0x7FFFFFFF});
    EXPECT_TRUE(Same(document, expected));
    EXPECT_TRUE(Same(whole, expected));
    EXPECT_TRUE(Same(selection, Filled()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeRegionTest,
                         ::testing::Values(WholeCase{"1Staves1Measures", 1, 1},
                                           WholeCase{"3Staves4Measures", 3, 4},
                                           WholeCase{"12Staves200Measures", 12, 200}),
                         CaseLabel);

TEST_F(RegionsTest, SelectionIsWrittenWhenTheDocumentHasOne) {
    const utwobyte document = FXSim_NewDocument("regions", 3, 8);
    // The start lies after the end (slot 3, measure 5 to slot 1, measure 2), and the call must
    // hand it back exactly as stored, without reordering it.
    const EREGION selected = Region({0, 3, 5, 512}, {0, 1, 2, 0});
    ASSERT_TRUE(FXSim_SetSelection(document, &selected));
    EREGION selection = Filled();
    EREGION whole = Filled();
    EXPECT_NE(FX_GetCurERegions(nullptr, &selection, &whole, kVersion), 0);
    EXPECT_TRUE(Same(selection, selected));
    EXPECT_TRUE(Same(whole, Region({0, 1, 1, 0}, {0, 3, 8, 0x7FFFFFFF})));
}

// The selection stays with "first". While "second" is current the call returns 0 and leaves the
// output alone, and after clearing, "first" also returns 0.
TEST_F(RegionsTest, SelectionBelongsToItsDocument) {
    const utwobyte first = FXSim_NewDocument("first", 2, 2);
    const EREGION selected = Region({0, 1, 1, 0}, {0, 2, 2, 0x7FFFFFFF});
    ASSERT_TRUE(FXSim_SetSelection(first, &selected));
    FXSim_NewDocument("second", 2, 2);
    EREGION selection = Filled();
    EXPECT_EQ(FX_GetCurERegions(nullptr, &selection, nullptr, kVersion), 0);
    EXPECT_TRUE(Same(selection, Filled()));
    FX_SetCurrentViriziDocument(first, kVersion);
    EXPECT_NE(FX_GetCurERegions(nullptr, &selection, nullptr, kVersion), 0);
    ASSERT_TRUE(FXSim_ClearSelection(first));
    EXPECT_EQ(FX_GetCurERegions(nullptr, &selection, nullptr, kVersion), 0);
}

TEST_F(RegionsTest, WholeDocumentFollowsTheRecords) {
    FXSim_NewDocument("regions", 2, 3);
    // The whole region follows the records, not the sizes the document was made with. A measure
    // spec at 9 stretches the end to measure 9, and a row at inci 2 of list 0 gives a third slot.
    ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(9, 0), Bytes(26)));
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(0, 2), Bytes(24)));
    EREGION whole{};
    FX_GetCurERegions(nullptr, nullptr, &whole, kVersion);
    EXPECT_EQ(whole.end.slot, 3);
    EXPECT_EQ(whole.end.measure, 9);
}

// A document with 3 staves; list 7 holds staff 3 in slot 1, staff 1 in slot 2, and staff 2 in slot 4
// (beyond the gap at slot 3, so out of every walk).
struct SlotCase {
    const char* name;
    utwobyte list;
    twobyte slot;
    twobyte staff;
    twobyte expectedStaff;
    twobyte expectedSlot;
};

class SlotListTest : public EngineTestWithParam<SlotCase> {
protected:
    // Each row's two bytes are the staff number, low byte first. Rows at inci 0, 1 and 3 fill
    // slots 1, 2 and 4, leaving slot 3 as the gap.
    void SetUp() override {
        EngineTest::SetUp();
        FXSim_NewDocument("slots", 3, 1);
        ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 0), {3, 0}));
        ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 1), {1, 0}));
        ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 3), {2, 0}));
    }
};

// For list 0, slots and staves match one to one up to the staff count, so 3 maps to 3. Slot 0,
// slot 4 and the undefined list 9 all give 0.
TEST_P(SlotListTest, MapsSlotsAndStaves) {
    const SlotCase& c = GetParam();
    EXPECT_EQ(FX_SlotToInst(c.slot, c.list, kVersion), c.expectedStaff);
    EXPECT_EQ(FX_InstToSlot(c.staff, c.list, kVersion), c.expectedSlot);
}

TEST_F(SlotListTest, SlotsFollowEveryChangeToTheList) {
    // Staff 1 starts in slot 2. Overwriting that row with staff 2 drops staff 1 (0), and staff 2
    // is found at slot 2 before its row beyond the gap.
    EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 2);
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 1), {2, 0}));
    EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 0);
    EXPECT_EQ(FX_InstToSlot(2, 7, kVersion), 2);
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 2), {1, 0}));  // fills the gap: slot 4 joins
    EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 3);
    EXPECT_EQ(FX_InstToSlot(2, 7, kVersion), 2);  // listed twice: its first slot
    EDataID first = OtherId(7, 0);
    ASSERT_NE(FX_DeleteEData(EDTInstrumentUsed_TAG, &first, kVersion), 0);  // the later rows move down
    // After deleting inci 0, staff 3 is gone. Staff 2 moves to slot 1, and staff 1, from the row
    // that filled the gap, moves from slot 3 to slot 2.
    EXPECT_EQ(FX_InstToSlot(3, 7, kVersion), 0);
    EXPECT_EQ(FX_InstToSlot(2, 7, kVersion), 1);
    EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 2);
}

TEST_F(SlotListTest, ListsAskedInTurnAnswerEachFromItsOwnRows) {
    // List 23 shares list 7's kept table; list 8 has one of its own.
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(23, 0), {2, 0}));
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(23, 1), {3, 0}));
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(8, 0), {1, 0}));
    // Two rounds of the same alternating questions show that no answer depends on which list was
    // asked just before.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(FX_InstToSlot(3, 7, kVersion), 1) << round;
        EXPECT_EQ(FX_InstToSlot(3, 23, kVersion), 2) << round;
        EXPECT_EQ(FX_InstToSlot(1, 23, kVersion), 0) << round;
        EXPECT_EQ(FX_InstToSlot(1, 8, kVersion), 1) << round;
        EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 2) << round;
        EXPECT_EQ(FX_InstToSlot(2, 23, kVersion), 1) << round;
    }
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(23, 2), {1, 0}));
    EXPECT_EQ(FX_InstToSlot(1, 23, kVersion), 3);
    EXPECT_EQ(FX_InstToSlot(1, 7, kVersion), 2);
}

TEST_F(SlotListTest, AShortRowNamesTheStaffItsBytesHold) {
    // One byte: the staff's low byte, the rest 0; none: no staff.
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(5, 0), {3}));
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(5, 1), {}));
    // A row longer than two bytes counts only its first two, so this row names staff 1 and the 7s
    // are ignored.
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(5, 2), {1, 0, 7, 7}));
    EXPECT_EQ(FX_InstToSlot(3, 5, kVersion), 1);
    // The empty row names staff 0, which is found at its slot 2.
    EXPECT_EQ(FX_InstToSlot(0, 5, kVersion), 2);
    EXPECT_EQ(FX_InstToSlot(1, 5, kVersion), 3);
    EXPECT_EQ(FX_SlotToInst(1, 5, kVersion), 3);
    EXPECT_EQ(FX_SlotToInst(2, 5, kVersion), 0);
}

TEST_F(SlotListTest, EachDocumentAnswersFromItsOwnList) {
    // Asks once so the first document's list 7 has been read. The new document's own list 7,
    // holding only staff 2, must answer instead.
    EXPECT_EQ(FX_InstToSlot(3, 7, kVersion), 1);
    FXSim_NewDocument("other", 3, 1);
    ASSERT_TRUE(Save(EDTInstrumentUsed_TAG, OtherId(7, 0), {2, 0}));
    EXPECT_EQ(FX_InstToSlot(3, 7, kVersion), 0);
    EXPECT_EQ(FX_InstToSlot(2, 7, kVersion), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SlotListTest,
    ::testing::Values(SlotCase{"ListZeroFirst", 0, 1, 1, 1, 1}, SlotCase{"ListZeroLast", 0, 3, 3, 3, 3},
                      SlotCase{"ListZeroPastTheEnd", 0, 4, 4, 0, 0}, SlotCase{"SlotZero", 0, 0, 0, 0, 0},
                      SlotCase{"OwnOrder", 7, 1, 1, 3, 2}, SlotCase{"OwnOrderSecond", 7, 2, 3, 1, 1},
                      SlotCase{"BeyondTheGap", 7, 4, 2, 2, 0}, SlotCase{"MissingList", 9, 1, 1, 0, 0}),
    CaseLabel);

TEST_F(RegionsTest, MeasureDurationIsBeatsTimesBeatLength) {
    FXSim_NewDocument("time", 1, 2);
    // Bytes 4 and 6 of the 26-byte measure spec hold the beat count and beat length. Three beats
    // of 512 give 3 × 512 = 1536 for measure 2, while measure 1 keeps 4096.
    Bytes threeEighths(26);
    const std::uint16_t beats = 3;
    const std::uint16_t eighth = 512;
    std::memcpy(&threeEighths[4], &beats, 2);
    std::memcpy(&threeEighths[6], &eighth, 2);
    ASSERT_TRUE(Save(EDTMeasureSpec2005_TAG, OtherId(2, 0), threeEighths));
    EXPECT_EQ(FX_GetMeasureDuration(0, 1, kVersion), 4096);
    EXPECT_EQ(FX_GetMeasureDuration(0, 2, kVersion), 1536);
    // The staff argument does not change the result. Measure 3, past the two-measure document, and
    // measure 0 give 0.
    EXPECT_EQ(FX_GetMeasureDuration(1, 2, kVersion), 1536);
    EXPECT_EQ(FX_GetMeasureDuration(0, 3, kVersion), 0);
    EXPECT_EQ(FX_GetMeasureDuration(0, 0, kVersion), 0);
}

// Layers are indexed 0 to 3 by default, and the out-of-range indexes 4 and -1 report the layer as
// not shown.
TEST_F(RegionsTest, FourLayersAllShownByDefault) {
    EXPECT_EQ(FX_GetMaxLayers(kVersion), 4);
    for (twobyte layer = 0; layer < 4; ++layer) {
        EXPECT_NE(FX_GetShowLayer(layer, kVersion), 0) << layer;
    }
    EXPECT_EQ(FX_GetShowLayer(4, kVersion), 0);
    EXPECT_EQ(FX_GetShowLayer(-1, kVersion), 0);
}

TEST_F(RegionsTest, LayerSettingsChangeUntilReset) {
    FXSim_SetMaxLayers(8);
    FXSim_SetShowLayer(2, 0);
    EXPECT_EQ(FX_GetMaxLayers(kVersion), 8);
    EXPECT_NE(FX_GetShowLayer(7, kVersion), 0);
    EXPECT_EQ(FX_GetShowLayer(2, kVersion), 0);
    FXSim_Reset();
    EXPECT_EQ(FX_GetMaxLayers(kVersion), 4);
    EXPECT_NE(FX_GetShowLayer(2, kVersion), 0);
}

// Raising the expectation first lets the single failure report through. The rejected count of 0
// leaves the layer count at 4.
TEST_F(RegionsTest, LayerCountBelowOneIsReported) {
    failures.expect();
    FXSim_SetMaxLayers(0);
    EXPECT_EQ(failures.reports().size(), 1u);
    EXPECT_EQ(FX_GetMaxLayers(kVersion), 4);
}

}  // namespace
