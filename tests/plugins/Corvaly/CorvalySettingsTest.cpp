// Corvaly's settings record: its defaults by the stored length, what the window shows of it, and what a
// closed window stores.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "CorvalyTest.h"

namespace corvaly_test {
namespace {

using case_names::PrintTo;
using dialogscript::Click;

// Page 1 is given a left margin of 100 and a top margin of -130. The closed window stores them as
// 100 and 130 at words 18 and 22, the All Pages range (word 44 = 1), and the last page, 5, as To
// at word 48.
TEST_F(CorvalyTest, WithNothingStoredTheRecordTakesPage1AndTheLastPage) {
    const utwobyte document = Pages(5);
    EDTPageSpec page = Page(1);
    page.leftMargin = 100;
    page.topMargin = -130;
    PutPage(1, page);
    OpenWindow();
    EXPECT_EQ(Utf8(Text(6)), "2448");
    EXPECT_EQ(Utf8(Text(8)), "3168");
    EXPECT_EQ(Value(43), 1);
    CloseWindow();
    // Each pair is a byte offset and the word expected there. Word 0 holds 66, the same number the
    // bundle is declared with and that ShiftInPlace writes.
    ExpectStoredWords({{0, 66},   {2, 1},    {12, 0},   {14, 0}, {16, 0},   {18, 100}, {20, 0},
                       {22, 130}, {24, 0},   {26, 100}, {28, 0}, {30, 100}, {32, 0},   {34, 0},
                       {36, 0},   {38, 384}, {40, 192}, {42, 0}, {44, 1},   {46, 1},   {48, 5},
                       {50, 0},   {52, 0},   {54, 0},   {56, 0}});
    const Record stored = *Stored();
    EXPECT_EQ(Get32(stored, kNewWidth), 2448);
    EXPECT_EQ(Get32(stored, kNewHeight), 3168);
    EXPECT_EQ(GetFloat(stored, kSystemFactor), 100.0F);
    EXPECT_EQ(GetFloat(stored, kReductionFactor), 100.0F);
    (void)document;
}

// With no document the margins fall back to 216 and To to 1, while the new size still takes 2448 x
// 3168.
TEST_F(CorvalyTest, WithNothingStoredAndNoDocumentTheRecordTakesTheStandardSize) {
    OpenWindow();
    CloseWindow();
    ExpectStoredWords({{18, 216}, {22, 216}, {48, 1}});
    EXPECT_EQ(Get32(*Stored(), kNewWidth), 2448);
    EXPECT_EQ(Get32(*Stored(), kNewHeight), 3168);
}

TEST_F(CorvalyTest, ARecordFromBeforeThePercentagesTakesThemFromTheWholeNumbers) {
    // Only 58 bytes are stored, stopping just before the float factors at 58 and 62. The window
    // then has to build the factors from the whole-number percentages at words 26 and 30.
    Store(ShiftInPlace().With({{kSystemPercent, 80}, {kReductionPercent, 120}}), 58);
    OpenWindowOverDocument();
    EXPECT_EQ(Utf8(Text(21)), "80");
    EXPECT_EQ(Utf8(Text(24)), "120");
    CloseWindow();
    EXPECT_EQ(GetFloat(*Stored(), kSystemFactor), 80.0F);
    EXPECT_EQ(GetFloat(*Stored(), kReductionFactor), 120.0F);
    // Word 0 comes back as 66 even though the stored record was shorter.
    ExpectStoredWords({{0, 66}});
}

// A NaN system factor and a zero reduction factor are both passed over. The boxes fall back to 75
// from word 26 and to 100 from word 30.
TEST_F(CorvalyTest, StoredPercentagesThatAreNoNumberShowTheWholeNumbers) {
    Record record = ShiftInPlace();
    record.Word(kSystemPercent) = 75;
    PutFloat(record, kSystemFactor, std::numeric_limits<float>::quiet_NaN());
    PutFloat(record, kReductionFactor, 0.0F);
    Store(record);
    OpenWindowOverDocument();
    EXPECT_EQ(Utf8(Text(21)), "75");
    EXPECT_EQ(Utf8(Text(24)), "100");
}

// 300 lies past kFromTo (4), the highest range. The window ticks From/To (46) and stores 4.
TEST_F(CorvalyTest, AStoredRangeBeyondTheButtonsShowsFromTo) {
    OpenWindowOverDocument(ShiftInPlace().With({{kRange, 300}}));
    EXPECT_EQ(Value(46), 1);
    CloseWindow();
    ExpectStoredWords({{kRange, kFromTo}});
}

TEST_F(CorvalyTest, TheWindowShowsTheRecordAndStoresWhatWasChanged) {
    // 640 stands for 10 EVPU, so 64 units make one EVPU, and box 35 shows 10.
    Store(ShiftInPlace().With({{kLandscape, 1},
                               {kMode, 1},
                               {kScaleBottom, 1},
                               {kCreep, 1},
                               {kFirstCreep, 640},  // 10 EVPU
                               {kRange, kFromTo},
                               {kFrom, 2},
                               {kTo, 4}}));
    OpenWindowOverDocument();
    EXPECT_EQ(Value(10), 1);
    EXPECT_EQ(Value(13), 1);
    EXPECT_EQ(Value(28), 1);
    EXPECT_EQ(Value(41), 1);
    EXPECT_EQ(Utf8(Text(35)), "10");
    EXPECT_EQ(Utf8(Text(47)), "2");
    EXPECT_EQ(Utf8(Text(49)), "4");
    Click(kWindow, 30);
    Click(kWindow, 12);
    // After 112.5 is typed, word 26 stores the rounded 113 while the float at 58 keeps exactly
    // 112.5.
    dialogscript::Type(kWindow, 21, "112.5");
    Click(kWindow, 38);
    Click(kWindow, 51);
    // The "4" typed into box 37 is stored as 4 x 64 = 256 at kCreepPerSheet.
    dialogscript::Type(kWindow, 37, "4");
    Play();
    CloseWindow();
    // Only the listed words are compared; kLandscape stays 1 as it was stored.
    ExpectStoredWords({{kMode, 0},
                       {kScaleSystems, 1},
                       {kSystemPercent, 113},
                       {kScaleReductionOnly, 0},
                       {kNoOutermost, 1},
                       {kUpdateFormat, 1},
                       {kCreepPerSheet, 256},
                       {kLandscape, 1}});
    EXPECT_EQ(GetFloat(*Stored(), kSystemFactor), 112.5F);
}

TEST_F(CorvalyTest, ATypedPercentageThatIsNoPositiveNumberIsStoredAsFullSize) {
    OpenWindowOverDocument(ShiftInPlace());
    // Zero is not a positive percentage, so both the word and the float of the reduction
    // percentage come back as 100.
    dialogscript::Type(kWindow, 24, "0");
    Play();
    CloseWindow();
    ExpectStoredWords({{kReductionPercent, 100}});
    EXPECT_EQ(GetFloat(*Stored(), kReductionFactor), 100.0F);
}

// One stored length for the garbage test; its label names the case through CaseLabel.
struct GarbageCase {
    const char* label;
    std::size_t length;
};

class CorvalyGarbageTest : public CorvalyTest, public ::testing::WithParamInterface<GarbageCase> {};

// Whatever bytes were stored, the window shows a range of its buttons and stores percentages that scale.
TEST_P(CorvalyGarbageTest, AStoredRecordOfAnyBytesComesBackWithinTheRules) {
    std::vector<unsigned char> garbage(GetParam().length);
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        // The bytes follow 0xA5 ^ (i * 37) truncated to a byte, so each run stores the same
        // pattern and a failure can be repeated.
        garbage[i] = static_cast<unsigned char>(0xA5 ^ (i * 37));
    }
    StoreBytes(garbage);
    OpenWindowOverDocument();
    CloseWindow();
    const Record stored = *Stored();
    // Whatever was stored, the record comes back whole: word 0 is 66, the range is at most
    // kFromTo, and both factors are finite and above zero.
    EXPECT_EQ(stored.Word(0), 66);
    EXPECT_LE(static_cast<utwobyte>(stored.Word(kRange)), kFromTo);
    for (const std::size_t offset : {kSystemFactor, kReductionFactor}) {
        const float factor = GetFloat(stored, offset);
        EXPECT_TRUE(std::isfinite(factor) && factor > 0.0F) << "offset " << offset << ": " << factor;
    }
}

// The lengths cover a single byte, an odd length that splits a word, the length just before the
// factors, the full 66 bytes, and a record far longer than 66.
INSTANTIATE_TEST_SUITE_P(Lengths, CorvalyGarbageTest,
                         ::testing::Values(GarbageCase{"OneByte", 1}, GarbageCase{"Odd", 3},
                                           GarbageCase{"BeforeThePercentages", 58}, GarbageCase{"Whole", 66},
                                           GarbageCase{"Long", 4096}),
                         CaseLabel);

}  // namespace
}  // namespace corvaly_test
