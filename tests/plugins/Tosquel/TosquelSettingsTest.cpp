// Tosquel's settings record through its bundle: the defaults, and records of older versions completed by
// their stored length.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "TosquelTest.h"

namespace tosquel_test {
namespace {

using case_names::PrintTo;

using TosquelSettingsTest = TosquelTest;

TEST_F(TosquelSettingsTest, WithNothingStoredTheWindowStoresTheDefaults) {
    Score({"q0 q1 q2 q3"});
    OpenWindow();
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord());
}

// A record whose every field differs from its default.
Record Changed() {
    Record r;
    const std::vector<twobyte> words = {30, 7, -9, 2, 1, -30, 0, 44, 128, 1, 320, 1, 1, 1, 1};
    for (std::size_t word = 0; word < words.size(); ++word) {
        r.words[word] = words[word];
    }
    return r;
}

struct LengthCase {
    const char* label;
    std::size_t length;                                      // bytes stored
    std::vector<std::pair<std::size_t, twobyte>> completed;  // fields the defaults give
};

class TosquelStoredLengthTest : public TosquelTest, public ::testing::WithParamInterface<LengthCase> {};

// The stored bytes are kept; of the fields past them, the groups an older version lacked take their
// defaults and the others read zero.
TEST_P(TosquelStoredLengthTest, KeepsTheStoredBytesAndCompletesTheMissingGroups) {
    const LengthCase& c = GetParam();
    const Record stored = Changed();
    Store(stored, c.length);
    Score({"q0 q1 q2 q3"});
    OpenWindow();
    CloseWindow();
    Record expected{};
    for (std::size_t offset = 0; offset < c.length; offset += 2) {
        expected.Word(offset) = stored.Word(offset);
    }
    for (const auto& [offset, value] : c.completed) {
        expected.Word(offset) = value;
    }
    expected.Word(0) = 30;
    EXPECT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, TosquelStoredLengthTest,
    ::testing::Values(LengthCase{"TwelveBytes", 12, {{12, 1}, {14, 60}, {16, 192}, {20, 576}}},
                      LengthCase{"SixteenBytes", 16, {{18, 0}, {20, 576}}},
                      LengthCase{"EighteenBytes", 18, {{18, 0}, {20, 576}}},
                      LengthCase{"TwentyBytes", 20, {}}, LengthCase{"WholeRecord", 30, {}}),
    CaseLabel);

TEST_F(TosquelSettingsTest, AStoredSizeWordOtherThanThirtyIsWrittenBackAsThirty) {
    Record record = Changed();
    record.Word(0) = 12;
    Store(record);
    Score({"q0 q1 q2 q3"});
    OpenWindow();
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(0), 30);
    EXPECT_EQ(Stored()->Word(20), 320);
}

// A mode that is none of the four radio buttons' is read as the join.
TEST_F(TosquelSettingsTest, AStoredModeOutsideTheFourIsReadAsTheJoin) {
    for (const twobyte mode : {twobyte{-1}, twobyte{4}, twobyte{0x7FFF}}) {
        Store(DefaultRecord().With({{6, mode}}));
        Score({"q0 q1 q2 q3"});
        OpenWindow();
        EXPECT_EQ(Value(3), 1) << "mode " << mode;
        CloseWindow();
        ASSERT_TRUE(Stored().has_value());
        EXPECT_EQ(Stored()->Word(6), TosquelConfigMode::kJoin) << "mode " << mode;
    }
}

}  // namespace
}  // namespace tosquel_test
