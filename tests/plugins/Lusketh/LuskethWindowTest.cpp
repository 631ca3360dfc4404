// Lusketh's window and its automatic-placement dialog: the items show the settings record, every
// control writes its bytes, and the radio buttons, check boxes and pop-up act on one another.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "LuskethTest.h"
#include "ScriptedDialogs.h"

namespace lusketh_test {
namespace {

using case_names::PrintTo;

using dialogscript::Choose;
using dialogscript::Click;
using dialogscript::Type;
using LuskethWindowTest = LuskethTest;

// Each item is read directly: radio buttons and check boxes by value, edit boxes by text. Word 8 =
// 20 shows as "20" in item 9, word 12 = -6 as "-6" in item 13, and word 22 = 60 as "60" in item
// 31. Pop-up 10 shows 2 for word 46 = 2, and because it is not at 3, items 12 to 16 stay enabled.
TEST_F(LuskethWindowTest, ItsItemsShowTheRecord) {
    const Words words = {{4, 0},  {8, 20}, {12, -6}, {20, 3}, {22, 60}, {24, 0}, {36, -24},
                         {42, 1}, {44, 1}, {46, 2},  {50, 0}, {76, 1},  {80, 1}, {88, 1}};
    OpenWindowOverDocument(DefaultRecord().With(words));
    const std::vector<std::pair<fourbyte, fourbyte>> values = {
        {4, 1},  {5, 0},  {6, 1},  {7, 1},  {8, 1},  {10, 2}, {12, 1}, {14, 1}, {16, 0},
        {18, 1}, {20, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 0}, {27, 0}, {28, 0},
        {29, 0}, {30, 1}, {32, 0}, {33, 0}, {35, 1}, {36, 0}, {37, 1}, {38, 0}, {39, 1}};
    for (const auto& [item, value] : values) {
        EXPECT_EQ(Value(item), value) << "item " << item;
    }
    for (const auto& [item, text] : std::vector<std::pair<fourbyte, std::u16string>>{
             {9, u"20"}, {13, u"-6"}, {15, u"0"}, {19, u"28"}, {21, u"-24"}, {31, u"60"}, {34, u"12"}}) {
        EXPECT_EQ(Text(item), text) << "item " << item;
    }
    for (fourbyte item = 12; item <= 16; ++item) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
}

// Item 32 starts ticked from the default word 24 = 1. One click clears it, and labels 27 and 28
// drop their notes in brackets about tuplets above.
TEST_F(LuskethWindowTest, TheNearestAndFarthestLabelsFollowTheSeparateAlignmentOfTupletsBelow) {
    OpenWindowOverDocument();
    EXPECT_EQ(Utf8(Text(27)), "Nearest the Notes (Lowest Above)");
    EXPECT_EQ(Utf8(Text(28)), "Farthest From the Notes (Highest Above)");
    Click(kWindow, 32);
    Play();
    EXPECT_EQ(Value(32), 0);
    EXPECT_EQ(Utf8(Text(27)), "Nearest the Notes");
    EXPECT_EQ(Utf8(Text(28)), "Farthest From the Notes");
}

// Choosing entry 3 of pop-up 10 zeroes both end boxes and disables items 12 to 16, and choosing
// entry 1 enables them again. Closing stores the defaults with word 48 set to 1: the ends at
// offsets 12 and 16 stay 0, words 10 and 14 are 1 again, and the centring that came with the
// zero-ends choice remains.
TEST_F(LuskethWindowTest, EndsToZeroClearsBothEndsCentresTheNumberAndDisablesTheirControls) {
    OpenWindowOverDocument(DefaultRecord().With({{10, 0}, {12, 16}, {14, 0}, {16, -8}}));
    Choose(kWindow, 10, 3);
    Play();
    EXPECT_EQ(Text(13), u"0");
    EXPECT_EQ(Text(15), u"0");
    for (fourbyte item = 12; item <= 16; ++item) {
        EXPECT_FALSE(Enabled(item)) << "item " << item;
    }
    Choose(kWindow, 10, 1);
    Play();
    EXPECT_TRUE(Enabled(12));
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord().With({{16, 0}, {48, 1}}));
}

// The whole stored record is compared with start.With(expected), so a control that writes any word
// not listed in expected fails its case.
struct ControlCase {
    const char* label;
    Record start;               // the record the window opens on
    std::function<void()> act;  // in the window
    Words expected;             // words that differ from start
};

// The defaults with automatic placement switched off and every aligned radio button off its default.
Record Unplaced() {
    // Words 18 and 50 hold 1 in the defaults. Starting from 0 lets the Aligned, Farthest and
    // similar cases show that they set those words as a side effect.
    return DefaultRecord().With({{18, 0}, {50, 0}, {20, 0}, {40, 0}});
}

class LuskethControlTest : public LuskethTest, public ::testing::WithParamInterface<ControlCase> {};

// Play carries out the clicks and typing that act scripted, and only then is the window closed and
// its record compared.
TEST_P(LuskethControlTest, WritesItsBytesAndNoOthers) {
    OpenWindowOverDocument(GetParam().start);
    GetParam().act();
    Play();
    CloseWindow();
    EXPECT_EQ(Stored(), GetParam().start.With(GetParam().expected));
}

// DistanceUnchanged types 48, the value word 22 already holds, and changes nothing, while typing
// 36 selects the fixed radio (word 20 = 3). LengthBeyondAWord shows that 40000 typed for the hook
// length is stored as 32767, the largest twobyte value.
INSTANTIATE_TEST_SUITE_P(
    Controls, LuskethControlTest,
    ::testing::Values(
        ControlCase{"Above", DefaultRecord(), [] { Click(kWindow, 4); }, {{2, 0}}},
        ControlCase{"Below", DefaultRecord(), [] { Click(kWindow, 5); }, {{4, 0}}},
        ControlCase{"LongEndOnly", DefaultRecord(), [] { Click(kWindow, 6); }, {{44, 1}}},
        ControlCase{"RestAtEndOnly", DefaultRecord(), [] { Click(kWindow, 7); }, {{76, 1}}},
        ControlCase{"Hooks", DefaultRecord(), [] { Click(kWindow, 8); }, {{6, 0}}},
        // A changed value ticks the check box before the edit box.
        ControlCase{"HookLength",
                    Unplaced(),
                    [] {
                        // Word 6 is 1 in Unplaced, so this click unticks hooks. Typing 10 then
                        // ticks it again, which is why word 6 ends at 1 while word 8 goes from 14
                        // to 10.
                        Click(kWindow, 8);
                        Type(kWindow, 9, "10");
                    },
                    {{6, 1}, {8, 10}}},
        ControlCase{"LeftEnd", DefaultRecord(), [] { Type(kWindow, 13, "-12"); }, {{12, -12}}},
        ControlCase{"RightEnd",
                    DefaultRecord(),
                    [] {
                        // Item 14 starts ticked because word 14 is 1, so this click unticks it.
                        // Typing 8 ticks it again, leaving word 16 as the only change.
                        Click(kWindow, 14);
                        Type(kWindow, 15, "8");
                    },
                    {{16, 8}}},
        ControlCase{"BracketMode", DefaultRecord(), [] { Choose(kWindow, 10, 4); }, {{46, 4}}},
        ControlCase{"Centre", DefaultRecord(), [] { Click(kWindow, 16); }, {{48, 1}}},
        ControlCase{"StemSideLeft", DefaultRecord(), [] { Type(kWindow, 19, "30"); }, {{32, 30}}},
        ControlCase{"StemSideRight",
                    DefaultRecord(),
                    [] {
                        // Follows the same pattern as RightEnd: the click on 20 unticks the check
                        // box for word 34, and typing -20 ticks it back.
                        Click(kWindow, 20);
                        Type(kWindow, 21, "-20");
                    },
                    {{36, -20}}},
        ControlCase{"CorrectFormat", DefaultRecord(), [] { Click(kWindow, 22); }, {{38, 0}}},
        ControlCase{"MarkStemSide", DefaultRecord(), [] { Click(kWindow, 23); }, {{80, 1}}},
        ControlCase{"Placement", DefaultRecord(), [] { Click(kWindow, 24); }, {{18, 0}}},
        // Aligned placement, and any alignment, ticks vertical placement.
        ControlCase{"Aligned", Unplaced(), [] { Click(kWindow, 26); }, {{18, 1}, {50, 1}}},
        ControlCase{"Farthest", Unplaced(), [] { Click(kWindow, 28); }, {{18, 1}, {50, 1}, {20, 1}}},
        ControlCase{"Average", Unplaced(), [] { Click(kWindow, 29); }, {{18, 1}, {50, 1}, {20, 2}}},
        ControlCase{"Fixed", Unplaced(), [] { Click(kWindow, 30); }, {{18, 1}, {50, 1}, {20, 3}}},
        ControlCase{"NearestAgainChangesNothing", Unplaced(), [] { Click(kWindow, 27); }, {}},
        ControlCase{"DistanceChoosesFixed",
                    Unplaced(),
                    [] { Type(kWindow, 31, "36"); },
                    {{18, 1}, {50, 1}, {20, 3}, {22, 36}}},
        ControlCase{"DistanceUnchanged", Unplaced(), [] { Type(kWindow, 31, "48"); }, {}},
        ControlCase{"BelowTogether", DefaultRecord(), [] { Click(kWindow, 32); }, {{24, 0}}},
        ControlCase{"BelowApartAlignsTheTuplets",
                    Unplaced(),
                    [] {
                        // The first click unticks item 32 and the second ticks it again, so word
                        // 24 ends at its starting 1. Along the way the window sets words 18 and
                        // 50.
                        Click(kWindow, 32);
                        Click(kWindow, 32);
                    },
                    {{18, 1}, {50, 1}}},
        ControlCase{"ExtraOffset", DefaultRecord(), [] { Type(kWindow, 34, "-6"); }, {{26, 1}, {28, -6}}},
        ControlCase{"IgnoreFormat", DefaultRecord(), [] { Click(kWindow, 35); }, {{40, 0}}},
        ControlCase{"ByBeamGroup", Unplaced(), [] { Click(kWindow, 37); }, {{40, 1}, {42, 1}}},
        ControlCase{"ByTheTuplet", Unplaced(), [] { Click(kWindow, 36); }, {{40, 1}}},
        ControlCase{"BeamSideNumber", DefaultRecord(), [] { Click(kWindow, 38); }, {{62, 1}}},
        ControlCase{"CloseAfterApply", DefaultRecord(), [] { Click(kWindow, 39); }, {{88, 1}}},
        ControlCase{"LengthBeyondAWord", DefaultRecord(), [] { Type(kWindow, 9, "40000"); }, {{8, 32767}}}),
    CaseLabel);

// expected is applied after the changes OK makes to words 18 and 50, on top of the start record
// used in the test.
struct AutoPosCase {
    const char* label;
    std::function<void()> act;  // in the opened sub-dialog, before OK
    Words expected;             // words that differ from Unplaced()
};

class LuskethAutoPosTest : public LuskethTest, public ::testing::WithParamInterface<AutoPosCase> {};

// OK chooses automatic placement and ticks vertical placement; each control writes its own word.
TEST_P(LuskethAutoPosTest, OKWritesItsBytesAndChoosesAutomaticPlacement) {
    // Starting with aligned placement (word 50 = 1) lets the test show that OK clears it. After
    // OK, radio 25 is on, radio 26 is off and check box 24 is ticked, which gives 18 = 1 and 50 =
    // 0 in the stored record.
    const Record start = Unplaced().With({{50, 1}});
    OpenWindowOverDocument(start);
    Click(kWindow, 25);
    // The actions go to the sub-dialog that the click on item 25 opened, and its item 1 is OK.
    GetParam().act();
    Click(kAutoPos, 1);
    Play();
    EXPECT_EQ(Value(25), 1);
    EXPECT_EQ(Value(26), 0);
    EXPECT_EQ(Value(24), 1);
    CloseWindow();
    EXPECT_EQ(Stored(), start.With({{18, 1}, {50, 0}}).With(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LuskethAutoPosTest,
    ::testing::Values(
        AutoPosCase{"Nothing", [] {}, {}}, AutoPosCase{"Side", [] { Choose(kAutoPos, 4, 4); }, {{52, 4}}},
        AutoPosCase{"StemClearance", [] { Type(kAutoPos, 6, "30"); }, {{54, 30}}},
        AutoPosCase{"NoteClearance", [] { Type(kAutoPos, 8, "40"); }, {{56, 40}}},
        AutoPosCase{"MiddleNote", [] { Click(kAutoPos, 9); }, {{82, 0}}},
        AutoPosCase{"StaffClearance", [] { Type(kAutoPos, 11, "-72"); }, {{58, -72}}},
        AutoPosCase{"NoteSideMinimum", [] { Type(kAutoPos, 13, "6"); }, {{84, 6}}},
        AutoPosCase{"StemSideMinimum", [] { Type(kAutoPos, 15, "24"); }, {{86, 24}}},
        AutoPosCase{"AdjustSlope", [] { Click(kAutoPos, 23); }, {{60, 1}}},
        // The slope controls are enabled by adjusting slope and angle; a changed value ticks its check box.
        AutoPosCase{"Angle",
                    [] {
                        // The click on 23 sets word 60, and ticking 16 enables edit box 17. Word
                        // 66 then takes the typed 10 in place of the default 6.
                        Click(kAutoPos, 23);
                        Click(kAutoPos, 16);
                        Type(kAutoPos, 17, "10");
                    },
                    {{60, 1}, {66, 10}}},
        AutoPosCase{"LimitIfJaggedTicksTheLimit",
                    [] {
                        // Clicking 18 twice leaves it where it began, so the only stored change is
                        // word 60 from the click on 23.
                        Click(kAutoPos, 23);
                        Click(kAutoPos, 16);
                        Click(kAutoPos, 18);
                        Click(kAutoPos, 18);
                    },
                    {{60, 1}}},
        AutoPosCase{"PerDegree",
                    [] {
                        // Word 72 takes the typed 3. The click on 19 adds no stored change of its
                        // own beyond word 60.
                        Click(kAutoPos, 23);
                        Click(kAutoPos, 19);
                        Type(kAutoPos, 20, "3");
                    },
                    {{60, 1}, {72, 3}}},
        AutoPosCase{"MoveIfJaggedTicksMoving",
                    [] {
                        Click(kAutoPos, 23);
                        Click(kAutoPos, 19);
                        Click(kAutoPos, 21);
                        Click(kAutoPos, 21);
                    },
                    {{60, 1}}},
        AutoPosCase{"FlatWithRest",
                    [] {
                        // Item 22 starts ticked from the default word 78 = 1, so this click stores
                        // 0.
                        Click(kAutoPos, 23);
                        Click(kAutoPos, 22);
                    },
                    {{60, 1}, {78, 0}}}),
    CaseLabel);

// Cancel (item 2) throws away the typed 60. Radio 26 stays on, radio 25 and check box 24 stay off,
// and the stored record equals the start.
TEST_F(LuskethWindowTest, CancellingTheAutomaticPlacementDialogChangesNothing) {
    const Record aligned = Unplaced().With({{50, 1}});
    OpenWindowOverDocument(aligned);
    Click(kWindow, 25);
    Type(kAutoPos, 6, "60");
    Click(kAutoPos, 2);
    Play();
    EXPECT_EQ(Value(25), 0);
    EXPECT_EQ(Value(26), 1);
    EXPECT_EQ(Value(24), 0);
    CloseWindow();
    EXPECT_EQ(Stored(), aligned);
}

// The dialog log records items as they were when the sub-dialog opened, before the click on 23.
// Pop-up 4 shows word 52 = 3, boxes 6, 17 and 20 show words 54, 66 and 72, item 9 shows word 82 =
// 1, and items 16 to 22 start disabled because word 60 is 0.
TEST_F(LuskethWindowTest, TheAutomaticPlacementDialogShowsTheRecordAndEnablesTheSlopeControlsWithItsCheck) {
    OpenWindowOverDocument(DefaultRecord().With({{52, 3}, {54, 30}, {66, 8}, {72, 2}}));
    Click(kWindow, 25);
    Click(kAutoPos, 23);
    Click(kAutoPos, 1);
    Play();
    EXPECT_EQ(ValueAtOpen(kAutoPos, 4), 3);
    EXPECT_EQ(TextAtOpen(kAutoPos, 6), "30");
    EXPECT_EQ(TextAtOpen(kAutoPos, 17), "8");
    EXPECT_EQ(TextAtOpen(kAutoPos, 20), "2");
    EXPECT_EQ(ValueAtOpen(kAutoPos, 9), 1);
    for (int item = 16; item <= 22; ++item) {
        EXPECT_FALSE(EnabledAtOpen(kAutoPos, item)) << "item " << item;
    }
    EXPECT_TRUE(EnabledAtOpen(kAutoPos, 6));
}

// Typing 144 in item 9 shows 0.5, and typing 288 in item 31 shows 1, in the document's unit. In
// that unit, 288 raw units make one.
TEST_F(LuskethWindowTest, TypedLengthsFollowTheDocumentsMeasurementUnitAndComeBackUnchanged) {
    OpenWindowOverDocument();
    ExpectTypedTextsFollowTheUnit({{9, "144", u"0.5"}, {31, "288", u"1"}});
}

}  // namespace
}  // namespace lusketh_test
