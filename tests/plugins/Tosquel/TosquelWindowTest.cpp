// Tosquel's window: the items show the settings record, every control writes its bytes, the slant check
// box enables its controls, and the edit boxes follow the document's measurement unit.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "TosquelTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

using dialogscript::Click;
using dialogscript::Type;
using TosquelWindowTest = TosquelTest;

TEST_F(TosquelWindowTest, ItsItemsShowTheRecord) {
    // Each pair is a byte offset and its value; every other word keeps DefaultRecord's value, so
    // word 12 stays 1 and word 6 selects mode 2 (Rebuild).
    const Words words = {{2, 10},  {4, -6},   {6, 2},  {8, 1},   {10, -24}, {12, 0},
                         {14, 36}, {16, 320}, {18, 1}, {20, 96}, {22, 1},   {24, 1}};
    OpenWindowOverDocument(DefaultRecord().With(words));
    // Word 6 = 2 selects radio 5 among items 3 to 6. Words 22, 8, 18 and 24, each set to 1, tick
    // items 9, 10, 11 and 26. Word 12 = 0 leaves item 23 unticked, and words 26 and 28, which stay
    // unset, leave items 24 and 25 unticked.
    for (const auto& [item, value] : std::vector<std::pair<fourbyte, fourbyte>>{
             {3, 0}, {4, 0}, {5, 1}, {6, 0}, {9, 1}, {10, 1}, {11, 1}, {23, 0}, {24, 0}, {25, 0}, {26, 1}}) {
        EXPECT_EQ(Value(item), value) << "item " << item;
    }
    // Lengths in EVPU; the angles, kept in 64ths of an EVPU, in EVPU too.
    for (const auto& [item, text] : std::vector<std::pair<fourbyte, std::u16string>>{
             {16, u"10"}, {14, u"-6"}, {8, u"-24"}, {22, u"36"}, {20, u"5"}, {18, u"1.5"}}) {
        EXPECT_EQ(Text(item), text) << "item " << item;
    }
    // The slant's controls follow its unticked box.
    for (fourbyte item = 17; item <= 22; ++item) {
        EXPECT_FALSE(Enabled(item)) << "item " << item;
    }
    // On the default host, item 6 (the fourth mode) is shown; TosquelOldHostWindowTest checks the
    // opposite.
    EXPECT_TRUE(Shown(6));
}

// One control's scripted action paired with the record it must produce.
struct ControlCase {
    const char* label;
    std::function<void()> act;
    Words expected;  // word offsets and values that differ
};

class TosquelControlTest : public TosquelTest, public ::testing::WithParamInterface<ControlCase> {};

// No record is stored beforehand, so the window opens over the default and must store
// DefaultRecord changed only at the expected words.
TEST_P(TosquelControlTest, WritesItsBytesAndNoOthers) {
    OpenWindowOverDocument();
    GetParam().act();
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord().With(GetParam().expected));
}

// Typed angles are scaled by 64: "2" becomes 128 and "4.5" becomes 288. SlantSingletons unticks
// item 23, whose default word 12 is 1. BackToJoin clicks 5 and then 3, which puts mode 0 back, so
// nothing differs. For the clamp, -600 × 64 = -38400 goes below a word's range and is stored as
// -32768.
INSTANTIATE_TEST_SUITE_P(
    Controls, TosquelControlTest,
    ::testing::Values(ControlCase{"RemoveOnly", [] { Click(kWindow, 4); }, {{6, 1}}},
                      ControlCase{"Rebuild", [] { Click(kWindow, 5); }, {{6, 2}}},
                      ControlCase{"RebuildKeepingExpressions", [] { Click(kWindow, 6); }, {{6, 3}}},
                      ControlCase{"BackToJoin", [] { Click(kWindow, 5), Click(kWindow, 3); }, {}},
                      ControlCase{"MultiBarline", [] { Click(kWindow, 9); }, {{22, 1}}},
                      ControlCase{"EveryBarline", [] { Click(kWindow, 10); }, {{8, 1}}},
                      ControlCase{"UnifyStems", [] { Click(kWindow, 11); }, {{18, 1}}},
                      ControlCase{"SlantSingletons", [] { Click(kWindow, 23); }, {{12, 0}}},
                      ControlCase{"CloseAfterGo", [] { Click(kWindow, 26); }, {{24, 1}}},
                      ControlCase{"LeftExtension", [] { Type(kWindow, 16, "12"); }, {{2, 12}}},
                      ControlCase{"RightExtension", [] { Type(kWindow, 14, "-10"); }, {{4, -10}}},
                      ControlCase{"ClefOffset", [] { Type(kWindow, 8, "-20"); }, {{10, -20}}},
                      ControlCase{"CompanionOffset", [] { Type(kWindow, 22, "48"); }, {{14, 48}}},
                      ControlCase{"SlantAngle", [] { Type(kWindow, 20, "2"); }, {{16, 128}}},
                      ControlCase{"BreakAngle", [] { Type(kWindow, 18, "4.5"); }, {{20, 288}}},
                      // Values beyond what a word holds stop at its limits instead of wrapping round.
                      ControlCase{"ClefOffsetBeyondAWord", [] { Type(kWindow, 8, "40000"); }, {{10, 32767}}},
                      ControlCase{
                          "BreakAngleBeyondAWord", [] { Type(kWindow, 18, "-600"); }, {{20, -32768}}}),
    CaseLabel);

TEST_F(TosquelWindowTest, TheSlantCheckBoxEnablesTheAngleAndOffsetControls) {
    // DefaultRecord has word 12 = 1, so the slant box starts ticked and items 17 to 22 start
    // enabled.
    OpenWindowOverDocument();
    for (fourbyte item = 17; item <= 22; ++item) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
    Click(kWindow, 23);
    // Clicks are only queued; Play carries them out before the enable states are read.
    Play();
    for (fourbyte item = 17; item <= 22; ++item) {
        EXPECT_FALSE(Enabled(item)) << "item " << item;
    }
    Click(kWindow, 23);
    Play();
    for (fourbyte item = 17; item <= 22; ++item) {
        EXPECT_TRUE(Enabled(item)) << "item " << item;
    }
}

TEST_F(TosquelWindowTest, AllPartsAndAllDocumentsAreEnabledOnlyWhenThereIsSomethingToTakeAndNothingSelected) {
    // With only the first document and no part definition, items 24 and 25 start disabled.
    const utwobyte first = OpenWindowOverDocument();
    EXPECT_FALSE(Enabled(24));
    EXPECT_FALSE(Enabled(25));
    const utwobyte second = Score({"q0 q1 q2 q3"});
    // A part definition saved with cmper1 = 1 goes to the second document, which Score has just
    // made current.
    EDTPartDefinition definition{};
    EDataID id{};
    id.other.cmper1 = 1;
    ASSERT_TRUE(
        FX_SaveEData(EDTPartDefinition_TAG, &id, &definition, sizeof definition, EDTPartDefinition_VERSION));
    // Time is advanced before each check, so the enable states are read after time has passed.
    FXSim_AdvanceTime(100);
    EXPECT_TRUE(Enabled(24));
    EXPECT_TRUE(Enabled(25));
    Click(kWindow, 24);
    Click(kWindow, 25);
    Play();
    // Selecting a measure in the second document disables both items again, yet the ticks made
    // while they were enabled are still stored as words 26 and 28.
    Select(second, 1, 1);
    FXSim_AdvanceTime(100);
    EXPECT_FALSE(Enabled(24));
    EXPECT_FALSE(Enabled(25));
    EXPECT_NE(first, second);
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord().With({{26, 1}, {28, 1}}));
}

TEST_F(TosquelWindowTest, AValueTypedInTheBreakAngleBoxSurvivesAChangeOfUnitAndBack) {
    OpenWindowOverDocument();
    // 4.5 typed in item 18 is stored as 4.5 × 64 = 288. 144 typed in item 14 must read 0.5 in the
    // other unit, and both values must come back unchanged.
    ExpectTypedTextsFollowTheUnit({{18, "4.5", nullptr}, {14, "144", u"0.5"}});
    CloseWindow();
    ExpectStoredWords({{20, 288}, {4, 144}});
}

class TosquelOldHostWindowTest : public TosquelTest {
protected:
    void SetUp() override {
        // The older host version has to be set before the base SetUp, which starts the bundle.
        m_hostVersion = 0x0D000000;
        TosquelTest::SetUp();
    }
};

TEST_F(TosquelOldHostWindowTest, HidesTheFourthModeAndShowsItAsTheThird) {
    // Stored mode 3 is shown as radio 5 with item 6 hidden, and closing the window writes mode 2
    // back.
    OpenWindowOverDocument(DefaultRecord().With({{6, 3}}));
    EXPECT_FALSE(Shown(6));
    EXPECT_EQ(Value(5), 1);
    EXPECT_EQ(Value(6), 0);
    CloseWindow();
    ExpectStoredWords({{6, 2}});
}

}  // namespace
}  // namespace tosquel_test
