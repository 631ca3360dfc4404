// Lusketh's settings record through its bundle: the defaults by stored length and the angle's range.
#include <gtest/gtest.h>

#include <vector>

#include "CaseNames.h"
#include "LuskethTest.h"
#include "ScriptedDialogs.h"

namespace lusketh_test {
namespace {

using case_names::PrintTo;

using LuskethSettingsTest = LuskethTest;

// A record unlike the defaults in every word it stores.
Record Changed() {
    Record record;
    for (std::size_t offset = 2; offset < LuskethBundle::kRecordBytes; offset += 2) {
        record.Word(offset) = static_cast<twobyte>(offset % 4 == 0 ? 1 : 0);
    }
    record.Word(8) = 20;   // hook length
    record.Word(20) = 2;   // average
    record.Word(46) = 2;   // add to the ends
    record.Word(52) = 4;   // stem side
    record.Word(66) = 12;  // angle
    record.Word(76) = 1;   // rest at an end only
    record.Word(78) = 0;   // not flat with a rest
    return record;
}

TEST_F(LuskethSettingsTest, WithNothingStoredTheWindowStoresTheDefaults) {
    Score("q0 q1 q2 q3");
    OpenWindow();
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord());
}

TEST_F(LuskethSettingsTest, AWholeRecordIsKeptAsItIs) {
    Store(Changed());
    Score("q0 q1 q2 q3");
    OpenWindow();
    CloseWindow();
    Record expected = Changed();
    expected.Word(0) = 90;
    EXPECT_EQ(Stored(), expected);
}

TEST_F(LuskethSettingsTest, ARecordOf44BytesKeepsThemAndTakesEveryLaterDefault) {
    Store(Changed(), 44);
    Score("q0 q1 q2 q3");
    OpenWindow();
    CloseWindow();
    Record expected = DefaultRecord();
    for (std::size_t offset = 2; offset < 44; offset += 2) {
        expected.Word(offset) = Changed().Word(offset);
    }
    EXPECT_EQ(Stored(), expected);
}

TEST_F(LuskethSettingsTest, ARecordOf80BytesKeepsTheRestOptionsAndTakesTheNumberDistances) {
    Store(Changed(), 80);
    Score("q0 q1 q2 q3");
    OpenWindow();
    CloseWindow();
    Record expected = Changed();
    expected.Word(0) = 90;
    expected.Word(80) = 0;  // not stored, and without a default of its own
    expected.Word(82) = 1;
    expected.Word(84) = 0;
    expected.Word(86) = 18;
    expected.Word(88) = 0;
    EXPECT_EQ(Stored(), expected);
}

struct AngleCase {
    const char* label;
    twobyte stored;
    const char* typed;  // null: nothing typed
    twobyte expected;
};

class LuskethAngleTest : public LuskethTest, public ::testing::WithParamInterface<AngleCase> {};

// The slope limit takes the tangent of the angle, which has no finite value from 90 degrees on.
TEST_P(LuskethAngleTest, TheAngleStaysWithin0And89Degrees) {
    Record record = DefaultRecord();
    record.Word(66) = GetParam().stored;
    record.Word(60) = 1;
    Store(record);
    Score("q0 q1 q2 q3");
    OpenWindow();
    dialogscript::Click(kWindow, 25);
    if (GetParam().typed) {
        dialogscript::Type(kAutoPos, 17, GetParam().typed);
    }
    dialogscript::Click(kAutoPos, 1);
    FXSim_RunQueuedActions();
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(66), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, LuskethAngleTest,
                         ::testing::Values(AngleCase{"StoredAbove", 120, nullptr, 89},
                                           AngleCase{"StoredBelow", -5, nullptr, 0},
                                           AngleCase{"Typed90", 6, "90", 89},
                                           AngleCase{"TypedNegative", 6, "-1", 0},
                                           AngleCase{"Typed45", 6, "45", 45}),
                         CaseLabel);

// A choice of radio buttons or of the bracket-end pop-up that none of them stands for is read as its
// default, which the window then shows and stores.
struct ChoiceCase {
    const char* label;
    std::size_t offset;
    twobyte stored;
    twobyte expected;
};

class LuskethChoiceTest : public LuskethTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LuskethChoiceTest, AStoredChoiceOutsideItsValuesIsReadAsItsDefault) {
    Store(DefaultRecord().With({{GetParam().offset, GetParam().stored}}));
    Score("q0 q1 q2 q3");
    OpenWindow();
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(GetParam().offset), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LuskethChoiceTest,
    ::testing::Values(ChoiceCase{"AlignmentNegative", 20, -1, 1}, ChoiceCase{"AlignmentFour", 20, 4, 1},
                      ChoiceCase{"FormatRuleTwo", 42, 2, 0}, ChoiceCase{"BracketModeZero", 46, 0, 1},
                      ChoiceCase{"BracketModeFive", 46, 5, 1}, ChoiceCase{"PlacementTwo", 50, 2, 1},
                      ChoiceCase{"PlacementNegative", 50, -3, 1}),
    CaseLabel);

}  // namespace
}  // namespace lusketh_test
