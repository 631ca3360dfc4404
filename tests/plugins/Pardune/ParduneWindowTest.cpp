// Pardune's window: its items show the settings record, every control writes its bytes, and the
// pop-ups, offset boxes and check boxes act on one another.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "ParduneTest.h"

namespace pardune_test {
namespace {

using case_names::PrintTo;

using ParduneWindowTest = ParduneTest;

// Word 32 = 2 makes pop-up 19 show entry 2, whose offsets are type 1 at byte 34 + 8 = 42. That is
// why items 25 to 28 show 10, -20, 30 and -40.
TEST_F(ParduneWindowTest, ItsItemsShowTheRecord) {
    Record record = DefaultRecord();
    const std::vector<std::pair<std::size_t, twobyte>> words = {
        {4, 0},  {8, 0},   {10, 3},  {12, 0},   {14, 1},     {16, 3},  {18, 0},   {20, 2},  {22, 2},
        {24, 5}, {26, 1},  {28, 0},  {30, 1},   {32, 2},     {42, 10}, {44, -20}, {46, 30}, {48, -40},
        {82, 1}, {116, 1}, {118, 1}, {120, 36}, {122, 1024}, {132, 1}, {134, 3},  {136, 1}, {138, 1}};
    for (const auto& [offset, value] : words) {
        record.Word(offset) = value;
    }
    Store(record);
    NewDocument();
    OpenWindow();
    // Read against the words above: layer n at word 2n shows in item 4 + n, so word 4 = 0 gives
    // item 6 = 0. The others pair as words 10→9, 22→10, 12→11, 26→12, 132→15, 24→14, 28→17, 30→18,
    // 32→19, 134→20, 136→29, 116→30, 14→31, 16→32, 18→33, 20→34, 118→35, 82→40 and 138→43.
    const std::vector<std::pair<fourbyte, fourbyte>> values = {
        {5, 1},  {6, 0},  {7, 1},  {8, 0},  {9, 3},  {10, 2}, {11, 0}, {12, 1}, {14, 5},
        {15, 1}, {17, 0}, {18, 1}, {19, 2}, {20, 3}, {29, 1}, {30, 1}, {31, 1}, {32, 3},
        {33, 0}, {34, 2}, {35, 1}, {40, 1}, {41, 0}, {42, 0}, {43, 1}};
    for (const auto& [item, value] : values) {
        EXPECT_EQ(Value(item), value) << "item " << item;
    }
    // The second offset set, inner under: start h and v, end h and v.
    EXPECT_EQ(Text(25), u"10");
    EXPECT_EQ(Text(27), u"-20");
    EXPECT_EQ(Text(26), u"30");
    EXPECT_EQ(Text(28), u"-40");
    // Item 36 shows the height word unscaled. Item 38 scales the inset, so 1024 in word 122 reads
    // as 50, and the Inset case stores a typed 25 as 512.
    EXPECT_EQ(Text(36), u"36");
    EXPECT_EQ(Text(38), u"50");
    EXPECT_EQ(Text(15), u"Filter On Slur Endpoints...");
    EXPECT_EQ(Text(40), u"Process Tie Ends for System Breaks...");
    // One document and no linked parts: neither the all-parts nor the all-documents box can be used.
    EXPECT_FALSE(Enabled(41));
    EXPECT_FALSE(Enabled(42));
}

TEST_F(ParduneWindowTest, AvoidingStaffLinesHasThreeStatesThatAClickAdvances) {
    NewDocument();
    OpenWindow();
    std::vector<fourbyte> seen = {Value(30)};
    for (int click = 0; click < 3; ++click) {
        Click(kWindow, 30);
        Play();
        seen.push_back(Value(30));
    }
    // Starting from 2, each click steps the value 2 → 0 → 1 → 2. The AvoidStaffLines case shows
    // the first click stores 0 in word 116.
    EXPECT_EQ(seen, (std::vector<fourbyte>{2, 0, 1, 2}));
}

TEST_F(ParduneWindowTest, ALayerCheckIsEnabledOnlyWhileTheHostShowsTheLayer) {
    FXSim_SetShowLayer(2, 0);
    NewDocument();
    OpenWindow();
    EXPECT_TRUE(Enabled(5));
    EXPECT_TRUE(Enabled(6));
    // With this host setting, only item 7, the third layer's check under the item 4 + n pairing,
    // is disabled.
    EXPECT_FALSE(Enabled(7));
    EXPECT_TRUE(Enabled(8));
}

struct ControlCase {
    const char* label;
    std::function<void()> act;                              // in the window opened on the defaults
    std::vector<std::pair<std::size_t, twobyte>> expected;  // words that differ from the defaults
};

class ParduneControlTest : public ParduneTest, public ::testing::WithParamInterface<ControlCase> {};

// Each case acts in a window opened on the defaults and then closes it. The stored record must
// equal the defaults with only the listed words changed, so a control that touches any other word
// fails.
TEST_P(ParduneControlTest, WritesItsBytesAndNoOthers) {
    NewDocument();
    OpenWindow();
    GetParam().act();
    CloseWindow();
    Record expected = DefaultRecord();
    for (const auto& [offset, value] : GetParam().expected) {
        expected.Word(offset) = value;
    }
    EXPECT_EQ(Stored(), expected);
}

// Offset boxes and the offset-set, notehead and from-default controls also set word 30, the
// apply-offsets check. Height and inset also set word 118, and Direction also sets word 14. Typed
// values are clamped to a word: 40000 stores 32767, and an inset of 2000 scales past 32767 and
// stops there.
INSTANTIATE_TEST_SUITE_P(
    Controls, ParduneControlTest,
    ::testing::Values(
        ControlCase{"Layer1", [] { Click(kWindow, 5); }, {{2, 0}}},
        ControlCase{"Layer4", [] { Click(kWindow, 8); }, {{8, 0}}},
        ControlCase{"StaffPositions", [] { Choose(kWindow, 9, 3); }, {{10, 3}}},
        ControlCase{"DirectionFilter", [] { Choose(kWindow, 10, 2); }, {{22, 2}}},
        ControlCase{"OnlyInStaff", [] { Click(kWindow, 11); }, {{12, 0}}},
        // Dotted notes only concern tie starts: which ties follows.
        ControlCase{"DottedOnly", [] { Click(kWindow, 12); }, {{26, 1}, {24, 2}}},
        ControlCase{"WhichTies", [] { Choose(kWindow, 14, 6); }, {{24, 6}}},
        ControlCase{"Revert", [] { Click(kWindow, 17); }, {{28, 1}}},
        ControlCase{"ApplyOffsets", [] { Click(kWindow, 18); }, {{30, 1}}},
        ControlCase{"OffsetSet", [] { Choose(kWindow, 19, 5); }, {{32, 5}, {30, 1}}},
        ControlCase{"NoteheadFilter", [] { Choose(kWindow, 20, 3); }, {{134, 3}, {30, 1}}},
        ControlCase{"StartHorizontal", [] { Type(kWindow, 25, "7"); }, {{34, 7}, {30, 1}}},
        ControlCase{"EndHorizontal", [] { Type(kWindow, 26, "-3"); }, {{38, -3}, {30, 1}}},
        ControlCase{"StartVertical", [] { Type(kWindow, 27, "12"); }, {{36, 12}, {30, 1}}},
        ControlCase{"EndVertical", [] { Type(kWindow, 28, "-9"); }, {{40, -9}, {30, 1}}},
        ControlCase{"FromDefault", [] { Click(kWindow, 29); }, {{136, 1}, {30, 1}}},
        ControlCase{"AvoidStaffLines", [] { Click(kWindow, 30); }, {{116, 0}}},
        ControlCase{"ChangeDirection", [] { Click(kWindow, 31); }, {{14, 1}}},
        ControlCase{"Direction", [] { Choose(kWindow, 32, 3); }, {{16, 3}, {14, 1}}},
        ControlCase{"ChangePlacement", [] { Click(kWindow, 33); }, {{18, 0}}},
        ControlCase{"Placement", [] { Choose(kWindow, 34, 2); }, {{20, 2}}},
        ControlCase{"ChangeContour", [] { Click(kWindow, 35); }, {{118, 1}}},
        ControlCase{"Height", [] { Type(kWindow, 36, "24"); }, {{120, 24}, {118, 1}}},
        ControlCase{"Inset", [] { Type(kWindow, 38, "25"); }, {{122, 512}, {118, 1}}},
        ControlCase{"CloseAfterGo", [] { Click(kWindow, 43); }, {{138, 1}}},
        // Values beyond what a word holds stop at its limits instead of wrapping round.
        ControlCase{"OffsetBeyondAWord", [] { Type(kWindow, 25, "40000"); }, {{34, 32767}, {30, 1}}},
        ControlCase{"HeightBeyondAWord", [] { Type(kWindow, 36, "-50000"); }, {{120, -32768}, {118, 1}}},
        ControlCase{"InsetBeyondAWord", [] { Type(kWindow, 38, "2000"); }, {{122, 32767}, {118, 1}}}),
    CaseLabel);

TEST_F(ParduneWindowTest, AnOffsetTypedForOneTypeLeavesTheOtherTypesAlone) {
    NewDocument();
    OpenWindow();
    Type(kWindow, 25, "5");
    // Entry n of pop-up 19 shows type n − 1, so entry 3 brings up type 2's still-zero offsets.
    Choose(kWindow, 19, 3);
    Play();
    EXPECT_EQ(Text(25), u"0");
    Type(kWindow, 26, "-8");
    Choose(kWindow, 19, 1);
    Play();
    // Back on entry 1, type 0 shows its 5 and an end h of 0, since the -8 went to type 2 at 34 +
    // 16 + 4 = 54.
    EXPECT_EQ(Text(25), u"5");
    EXPECT_EQ(Text(26), u"0");
    CloseWindow();
    Record expected = DefaultRecord();
    expected.Word(30) = 1;
    expected.Word(34) = 5;            // type 0, start h
    expected.Word(34 + 16 + 4) = -8;  // type 2, end h
    EXPECT_EQ(Stored(), expected);
}

TEST_F(ParduneWindowTest, AnOffsetTypedAsZeroDoesNotApplyOffsets) {
    NewDocument();
    OpenWindow();
    Type(kWindow, 27, "0");
    Play();
    // Typing 0 leaves the apply-offsets check (item 18) unticked, while a non-zero 3 ticks it.
    EXPECT_EQ(Value(18), 0);
    Type(kWindow, 27, "3");
    Play();
    EXPECT_EQ(Value(18), 1);
}

struct RepeatCase {
    const char* label;
    fourbyte popup;
    fourbyte shownEntry;  // the entry the record shows
    fourbyte otherEntry;
    fourbyte check;  // the check box a real change ticks
};

class ParduneRepeatTest : public ParduneTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(ParduneRepeatTest, ChoosingTheShownEntryAgainChangesNothingAndAnotherEntryTicksItsCheck) {
    const RepeatCase& c = GetParam();
    Record record = DefaultRecord();
    // Revert is on, and the three change checks (words 30, 14 and 18, shown in items 18, 31 and
    // 33) are off. Repeating the shown entry must keep revert (item 17) ticked and the check
    // clear; another entry clears revert and ticks the check.
    record.Word(28) = 1;  // revert
    record.Word(30) = 0;
    record.Word(14) = 0;
    record.Word(18) = 0;
    Store(record);
    NewDocument();
    OpenWindow();
    Choose(kWindow, c.popup, c.shownEntry);
    Play();
    EXPECT_EQ(Value(17), 1);
    EXPECT_EQ(Value(c.check), 0);
    Choose(kWindow, c.popup, c.otherEntry);
    Play();
    EXPECT_EQ(Value(17), 0);
    EXPECT_EQ(Value(c.check), 1);
}

INSTANTIATE_TEST_SUITE_P(Popups, ParduneRepeatTest,
                         ::testing::Values(RepeatCase{"OffsetSet", 19, 1, 2, 18},
                                           RepeatCase{"NoteheadFilter", 20, 1, 4, 18},
                                           RepeatCase{"Direction", 32, 1, 2, 31},
                                           RepeatCase{"Placement", 34, 3, 1, 33}),
                         CaseLabel);

TEST_F(ParduneWindowTest, AnUnchangedHeightKeepsRevertAndANewOneChangesTheContour) {
    Record record = DefaultRecord();
    record.Word(28) = 1;
    record.Word(120) = 20;
    Store(record);
    NewDocument();
    OpenWindow();
    // Typing the stored height of 20 again keeps revert. Typing 0 clears revert but leaves the
    // contour check (item 35) off, while a new inset of 10 ticks it.
    Type(kWindow, 36, "20");
    Play();
    EXPECT_EQ(Value(17), 1);
    EXPECT_EQ(Value(35), 0);
    Type(kWindow, 36, "0");
    Play();
    EXPECT_EQ(Value(17), 0);
    EXPECT_EQ(Value(35), 0);
    Type(kWindow, 38, "10");
    Play();
    EXPECT_EQ(Value(35), 1);
}

TEST_F(ParduneWindowTest, RevertDisablesTheDirectionPlacementAvoidOffsetAndContourControls) {
    NewDocument();
    OpenWindow();
    // These are the apply-offsets, avoid, direction, placement and contour items. They are
    // disabled while revert (item 17) is ticked and enabled again once it is unticked.
    const std::vector<fourbyte> controls = {18, 30, 31, 33, 35};
    Click(kWindow, 17);
    Play();
    for (const fourbyte item : controls) {
        EXPECT_FALSE(Enabled(item)) << "item " << item;
    }
    Click(kWindow, 17);
    Play();
    for (const fourbyte item : controls) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
}

struct WhichTiesCase {
    const char* label;
    fourbyte entry;
    fourbyte systemBreaks;  // item 40 afterwards
    fourbyte dottedOnly;    // item 12 afterwards
};

class ParduneWhichTiesTest : public ParduneTest, public ::testing::WithParamInterface<WhichTiesCase> {};

TEST_P(ParduneWhichTiesTest, TieStartsClearSystemBreaksAndTieEndsClearDottedNotes) {
    Record record = DefaultRecord();
    // System breaks (word 82, item 40) and dotted only (word 26, item 12) both start ticked. The
    // which-ties pop-up (item 14) starts on 4.
    record.Word(82) = 1;
    record.Word(26) = 1;
    record.Word(24) = 4;
    Store(record);
    NewDocument();
    OpenWindow();
    Choose(kWindow, 14, GetParam().entry);
    Play();
    EXPECT_EQ(Value(40), GetParam().systemBreaks);
    EXPECT_EQ(Value(12), GetParam().dottedOnly);
}

// Per the cases, only entry 2 clears system breaks and only entry 3 clears dotted only; entries 1,
// 6, 7 and 8 keep both ticked. Ticking dotted only itself sets which-ties to 2.
INSTANTIATE_TEST_SUITE_P(Entries, ParduneWhichTiesTest,
                         ::testing::Values(WhichTiesCase{"Every", 1, 1, 1}, WhichTiesCase{"Starts", 2, 0, 1},
                                           WhichTiesCase{"Ends", 3, 1, 0}, WhichTiesCase{"Long", 6, 1, 1},
                                           WhichTiesCase{"StartsOfDoublyTied", 7, 0, 1},
                                           WhichTiesCase{"ToDoublyTied", 8, 1, 1}),
                         CaseLabel);

TEST_F(ParduneWindowTest, ResetFiltersTakesEveryLayerPositionDirectionAndTie) {
    Record record = DefaultRecord();
    for (const auto& [offset, value] : std::vector<std::pair<std::size_t, twobyte>>{
             {2, 0}, {6, 0}, {10, 3}, {22, 2}, {24, 4}, {12, 1}, {26, 1}, {132, 1}, {28, 1}}) {
        record.Word(offset) = value;
    }
    Store(record);
    NewDocument();
    OpenWindow();
    // Button 4 puts the layers on, pop-ups 9, 10 and 14 back to 1, and clears items 11, 12 and 15.
    // Revert, item 17, stays ticked.
    Click(kWindow, 4);
    Play();
    for (const auto& [item, value] : std::vector<std::pair<fourbyte, fourbyte>>{
             {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {14, 1}, {11, 0}, {12, 0}, {15, 0}, {17, 1}}) {
        EXPECT_EQ(Value(item), value) << "item " << item;
    }
}

TEST_F(ParduneWindowTest, OffsetAndHeightBoxesFollowTheDocumentsMeasurementUnit) {
    NewDocument();
    OpenWindow();
    // 288 typed here later reads as 1 once the unit is inches, and 144 as 0.5. That gives 288
    // stored per inch.
    Type(kWindow, 25, "288");
    Type(kWindow, 36, "144");
    Play();

    EDTGeneralPrefs2008 prefs{};
    EDataID id{};
    ufourbyte size = sizeof prefs;
    ASSERT_TRUE(FX_LoadEData(EDTGeneralPrefs2008_TAG, &id, &prefs, &size, EDTGeneralPrefs2008_VERSION));
    prefs.measurementUnit = 2;  // inches
    ASSERT_TRUE(
        FX_SaveEData(EDTGeneralPrefs2008_TAG, &id, &prefs, sizeof prefs, EDTGeneralPrefs2008_VERSION));
    // No window call follows the preference change; the boxes are read only after simulated time
    // moves on.
    FXSim_AdvanceTime(100);
    EXPECT_EQ(Text(25), u"1");
    EXPECT_EQ(Text(36), u"0.5");
    CloseWindow();
    // The dereferences below run only when a record was stored. The stored words keep 288 and 144
    // whatever unit the boxes show.
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(34), 288);
    EXPECT_EQ(Stored()->Word(120), 144);
}

}  // namespace
}  // namespace pardune_test
