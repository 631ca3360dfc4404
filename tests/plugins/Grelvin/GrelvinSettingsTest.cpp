// Grelvin's settings record through its bundle: the defaults by stored length.
#include <gtest/gtest.h>

#include "CaseNames.h"
#include "GrelvinTest.h"

namespace grelvin_test {
namespace {

// A record whose every stored word but the size is 1, with the tolerance 300.
Record AllSet() {
    // Sets every word from offset 2 up to the record's end to 1 and leaves word 0, the size,
    // unset, so a stored length decides which of these words are really kept.
    Record record;
    for (std::size_t offset = 2; offset < GrelvinBundle::kRecordBytes; offset += 2) {
        record.Word(offset) = 1;
    }
    // Set after the loop so that it replaces the 1 the loop wrote; 300 differs from the default
    // 256, which shows whether the tolerance was stored or defaulted.
    record.Word(kTolerance) = 300;
    return record;
}

// One stored length and the words expected once the window has opened and closed over it; the
// label names the test case.
struct LengthCase {
    const char* label;
    std::size_t stored;  // bytes; 0 stores nothing
    Words expected;
};

class GrelvinSettingsTest : public GrelvinTest, public testing::WithParamInterface<LengthCase> {};

TEST_P(GrelvinSettingsTest, TakesTheDefaultsOfWhatWasNotStored) {
    // A length of 0 skips Store entirely, so the window opens over no record at all.
    if (GetParam().stored > 0) {
        Store(AllSet(), GetParam().stored);
    }
    // The window is opened and closed with no action in between, so only its own handling of the
    // record decides the words checked next.
    OpenWindowOverDocument();
    CloseWindow();
    ExpectStoredWords(GetParam().expected);
}

// Words within the stored length keep AllSet's 1 or 300, and later ones take defaults: at 22 bytes
// kMeasSmartShapes (offset 20) is 1, while kShiftCaptures (22) is 0 and kTolerance (26) is 256; at
// 46 bytes kCrossStaff (44) is 1 and kTolerance is 300.
INSTANTIATE_TEST_SUITE_P(
    Lengths, GrelvinSettingsTest,
    testing::Values(
        LengthCase{"Nothing",
                   0,
                   {{kSize, 84},
                    {kTuplets, 1},
                    {kArticulations, 0},
                    {kUseTolerance, 1},
                    {kTolerance, 256},
                    {kNoteAltsGroup, 0},
                    {kSkipEmptyTargets, 1},
                    {kMeasureText, 0}}},
        LengthCase{"TwentyTwoBytes",
                   22,
                   {{kSize, 84},
                    {kShiftCaptures, 0},
                    {kMeasSmartShapes, 1},
                    {kUseTolerance, 1},
                    {kTolerance, 256},
                    {kSkipEmptyTargets, 1},
                    {kCrossStaff, 0}}},
        LengthCase{"FortySixBytesWithCrossStaff",
                   46,
                   {{kUseTolerance, 1},
                    {kTolerance, 300},
                    {kCrossStaff, 1},
                    {kNoteAltsGroup, 1},
                    {kSkipEmptyTargets, 1},
                    {kAccidentals, 0}}},
        LengthCase{"SeventySixBytes", 76, {{kMeasureText, 1}, {kSkipEmptyTargets, 1}, {kStylesFlagged, 0}}},
        LengthCase{"SeventyEightBytes", 78, {{kSkipEmptyTargets, 1}, {kStylesFlagged, 0}}},
        LengthCase{
            "Whole", 84, {{kSize, 84}, {kSkipEmptyTargets, 1}, {kExprsOtherSort, 1}, {kTolerance, 300}}}),
    CaseLabel);

// A full-length record keeps all its words, zeros included, except word 0, which AllSet never sets
// and which is expected to come back as 84.
TEST_F(GrelvinTest, AWholeRecordIsKeptAsItIs) {
    Record stored = AllSet();
    stored.Word(kSkipEmptyTargets) = 0;
    stored.Word(kCollapsed) = 0;
    Store(stored);
    OpenWindowOverDocument();
    CloseWindow();
    stored.Word(kSize) = 84;
    EXPECT_EQ(Stored(), stored);
}

}  // namespace
}  // namespace grelvin_test
