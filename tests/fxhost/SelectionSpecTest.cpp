/*
 * Checks that selection text (measures, optionally with beats, and staves) becomes a host region,
 * and that bad text is refused with a message naming the problem. Each case runs ParseMeasures,
 * then ParseStaves when staves are given, then ToRegion with the TimeOf measure table and a score
 * of three staves. A failing stage stops the chain and leaves its reason in the shared error
 * string. Good cases compare every field of both ends of the region; bad cases require only that
 * some stage fails and that the error contains the expected phrase.
 */
#include "SelectionSpec.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

// Measures 1..8, 4/4 with quarter beats, except 3/8 (eighth beats) in measure 5.
MeasureTime TimeOf(twobyte measure) {
    // Measures outside 1..8 get an empty MeasureTime, which ToRegion reports as a missing measure,
    // as the PastTheEnd case expects for 9.
    if (measure < 1 || measure > 8) {
        return {};
    }
    // Measure 5 has 3 beats of 512 EDU, 1536 in all, so its last EDU is 1535; the others have 4
    // beats of 1024.
    return measure == 5 ? MeasureTime{512, 3} : MeasureTime{1024, 4};
}

struct RegionCase {
    const char* label;
    const char* measures;
    const char* staves;
    EREGION expected;
};

class SelectionRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(SelectionRegionTest, NamesTheRegionAMusicianMeans) {
    const RegionCase& c = GetParam();
    std::string error;
    auto spec = ParseMeasures(c.measures, error);
    ASSERT_TRUE(spec) << error;
    if (c.staves) {
        ASSERT_TRUE(ParseStaves(c.staves, *spec, error)) << error;
    }
    // The 3 is the staff count: a null staves text selects staves 1 to 3, and "1-4" fails with
    // "has 3 staves".
    const auto region = ToRegion(*spec, TimeOf, 3, error);
    ASSERT_TRUE(region) << error;
    // Fields of the packed host struct are compared by value.
    auto fields = [](const EREGION& r) {
        return std::vector<long>{r.start.slot, r.start.measure, r.start.position,
                                 r.end.slot,   r.end.measure,   r.end.position};
    };
    EXPECT_EQ(fields(*region), fields(c.expected));
}

constexpr TimeEdu32 kEnd = 0x7FFFFFFF;

// A beat b starts (b-1) beats in, and an end beat closes one EDU before b beats: 3:2 in a
// 1024-EDU-beat measure starts at 1024, 5:3 ends at 3×512−1 = 1535, and 2:1.5 starts at 0.5×1024 =
// 512.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionRegionTest,
    ::testing::Values(
        RegionCase{"WholeMeasures", "3-5", "1-2", {{0, 1, 3, 0}, {0, 2, 5, kEnd}}},
        RegionCase{"OneMeasureEveryStaff", "4", nullptr, {{0, 1, 4, 0}, {0, 3, 4, kEnd}}},
        RegionCase{"Beats", "3:2-5:3", "2", {{0, 2, 3, 1024}, {0, 2, 5, 1535}}},
        RegionCase{"HalfBeat", "2:1.5-2:2", "1-3", {{0, 1, 2, 512}, {0, 3, 2, 2047}}},
        RegionCase{"LastBeatOfAShortMeasure", "5:3-5:3", "1", {{0, 1, 5, 1024}, {0, 1, 5, 1535}}},
        RegionCase{"StartWithinTheLastBeat", "5:3.5-6", "1", {{0, 1, 5, 1280}, {0, 1, 6, kEnd}}},
        // 2.999 beats of 512 EDU are 1535.49 EDU: the measure's last EDU once rounded.
        RegionCase{"StartRoundedToTheLastEdu", "5:3.999-6", "1", {{0, 1, 5, 1535}, {0, 1, 6, kEnd}}}),
    CaseLabel);

struct BadCase {
    const char* label;
    const char* measures;
    const char* staves;
    const char* message;
};

class BadSelectionTest : public ::testing::TestWithParam<BadCase> {};

// Lengths that once made the parser recurse once per character.
const std::string kLongMeasure(30000, '7');
const std::string kLongBeat = "3:" + std::string(30000, '2');

TEST_P(BadSelectionTest, IsRefusedWithAReason) {
    const BadCase& c = GetParam();
    std::string error;
    auto spec = ParseMeasures(c.measures, error);
    // Each stage runs only if the previous one succeeded, so the error string holds the message of
    // the first stage that failed.
    bool ok = spec.has_value();
    if (ok && c.staves) {
        ok = ParseStaves(c.staves, *spec, error);
    }
    if (ok) {
        ok = ToRegion(*spec, TimeOf, 3, error).has_value();
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
}

// In StartRoundedToTheMeasuresEnd, 2.9999332 beats of 512 EDU come to 1535.966, which rounds to
// 1536, the measure's full length, so the start would fall outside it.
INSTANTIATE_TEST_SUITE_P(
    Selections, BadSelectionTest,
    ::testing::Values(BadCase{"Words", "five", nullptr, "is not a measure"},
                      BadCase{"Backwards", "5-3", nullptr, "ends before it starts"},
                      BadCase{"MeasureZero", "0", nullptr, "is not a measure"},
                      BadCase{"BeatZero", "3:0", nullptr, "out of range"},
                      BadCase{"PastTheEnd", "9", nullptr, "no measure 9"},
                      BadCase{"StartBeatPastTheMeasure", "5:4-6", nullptr,
                              "beat 4 lies past the end of measure 5, which has 3 beats"},
                      BadCase{"LastBeatPastTheMeasure", "1:4-5:3.5", nullptr,
                              "beat 3.5 lies past the end of measure 5, which has 3 beats"},
                      BadCase{"StartRoundedToTheMeasuresEnd", "5:3.9999332-6", nullptr,
                              "beat 3.9999332 of measure 5 rounds to the measure's end"},
                      BadCase{"ThirtyThousandDigits", kLongMeasure.c_str(), nullptr, "is not a measure"},
                      BadCase{"ThirtyThousandDigitBeat", kLongBeat.c_str(), nullptr, "out of range"},
                      BadCase{"EmptyBeat", "3:", nullptr, "is not a measure"},
                      BadCase{"BeatWithoutDigitsAfterThePoint", "3:2.", nullptr, "is not a measure"},
                      BadCase{"StavesBackwards", "1-2", "2-1", "not a staff range"},
                      BadCase{"TooManyStaves", "1-2", "1-4", "has 3 staves"}),
    CaseLabel);

}  // namespace
