// Pardune's settings record through its bundle: defaults, older records, out-of-range values, what is
// stored when only the system-break dialog was accepted, a restart of the bundle and saved settings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "CaseNames.h"
#include "FinPIUtil.h"
#include "ParduneTest.h"
#include "platform/Preferences.h"
#include "platform/Windows.h"

namespace pardune_test {
namespace {

using case_names::PrintTo;

using ParduneSettingsTest = ParduneTest;

// With nothing stored, the window opens on the defaults, and closing it stores exactly
// DefaultRecord.
TEST_F(ParduneSettingsTest, WithNothingStoredTheWindowStoresTheDefaults) {
    NewDocument();
    OpenWindow();
    // Only even staff positions and only ties inside the staff.
    EXPECT_EQ(Value(9), 2);
    EXPECT_EQ(Value(11), 1);
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord());
}

TEST_F(ParduneSettingsTest, ARecordOfTheCurrentLayoutCutShortKeepsWhatItHoldsAndReadsZeroPastIt) {
    Record record = DefaultRecord();
    record.Word(10) = 3;    // odd staff positions
    record.Word(116) = 1;   // avoid staff lines
    record.Word(118) = 1;   // change the contour
    record.Word(120) = 48;  // height, not stored
    record.Word(138) = 1;   // close after Go, not stored
    // Only the first 120 bytes are stored, so every word at 120 and beyond (height, 126, 134 and
    // close after Go at 138) reads as zero when the window opens.
    Store(record, 120);
    NewDocument();
    OpenWindow();
    EXPECT_EQ(Value(9), 3);
    EXPECT_EQ(Value(30), 1);
    EXPECT_EQ(Value(35), 1);
    // The height field shows 0 and item 43 (close after Go) is off, because both words lie past
    // the stored bytes.
    EXPECT_EQ(Text(36), u"0");
    EXPECT_EQ(Value(43), 0);
    CloseWindow();
    // On close the whole record is stored again: the cut-off words stay zero, except word 134,
    // which the pop-up turns into 1.
    Record expected = record;
    expected.Word(120) = 0;
    expected.Word(126) = 0;
    expected.Word(134) = 1;  // the notehead pop-up has no entry 0: its first entry, all noteheads
    expected.Word(138) = 0;
    EXPECT_EQ(Stored(), expected);
}

// The record an older version stored: 102 bytes with two offset sets.
std::vector<unsigned char> OlderRecord(const std::vector<std::pair<std::size_t, twobyte>>& words) {
    // A zero-filled 102-byte record; each pair writes a twobyte at its byte offset in native
    // order, with later pairs overwriting earlier ones at the same offset, so offsets must run
    // from 0 to 100.
    std::vector<unsigned char> bytes(102, 0);
    for (const auto& [offset, value] : words) {
        std::memcpy(&bytes[offset], &value, sizeof value);
    }
    return bytes;
}

// The older layout has one over and one under offset set, four words each at 34 and 42; the
// current one has six placement types of four words at 34 to 81, so everything from older offset
// 50 on moves up 32 bytes.
TEST_F(ParduneSettingsTest, AnOlderRecordGivesItsOverOffsetsToTheOverTypesAndItsUnderOffsetsToTheUnderTypes) {
    StoreBytes(OlderRecord({{0, 102},
                            {2, 1},
                            {4, 0},
                            {6, 1},
                            {8, 0},
                            {10, 3},
                            {12, 0},
                            {14, 1},
                            {16, 2},
                            {18, 1},
                            {20, 2},
                            {22, 3},
                            {24, 4},
                            {26, 1},
                            {28, 0},
                            {30, 1},
                            {32, 4},
                            // over placements, then under placements
                            {34, 1},
                            {36, 2},
                            {38, 3},
                            {40, 4},
                            {42, 5},
                            {44, 6},
                            {46, 7},
                            {48, 8},
                            // system breaks and slurs
                            {50, 1},
                            {52, 1},
                            {54, 0},
                            {56, 1},
                            {58, 1},
                            {60, 3},
                            {62, 0},
                            {64, 1},
                            {66, 2},
                            {68, 0},
                            {70, 1},
                            {72, 0},
                            {74, 1},
                            {76, 30},
                            {78, -30},
                            {80, 40},
                            {82, -40},
                            {84, 1},
                            {86, 1},
                            {88, 60},
                            {90, 1024},
                            {92, 5},
                            {94, 1},
                            {96, 1},
                            {98, 1},
                            {100, 1}}));
    NewDocument();
    OpenWindow();
    // The window shows the fourth type, outer under: the older under placements.
    EXPECT_EQ(Value(19), 4);
    EXPECT_EQ(Text(25), u"5");
    EXPECT_EQ(Text(27), u"6");
    EXPECT_EQ(Text(26), u"7");
    EXPECT_EQ(Text(28), u"8");
    CloseWindow();

    Record expected;
    // Word 0 changes from the older 102 to 144, the current record's length; the rest of the head,
    // offsets 2 to 32, is kept as stored.
    const twobyte head[] = {144, 1, 0, 1, 0, 3, 0, 1, 2, 1, 2, 3, 4, 1, 0, 1, 4};
    std::copy(std::begin(head), std::end(head), expected.words.begin());
    // Even types take the over set 1 to 4 and odd types the under set 5 to 8: type 3 fills offsets
    // 58, 60, 62 and 64 with 5, 6, 7 and 8.
    for (std::size_t type = 0; type < 6; ++type) {
        const twobyte first = type % 2 == 0 ? 1 : 5;
        for (std::size_t k = 0; k < 4; ++k) {
            expected.Word(34 + 8 * type + 2 * k) = static_cast<twobyte>(first + k);
        }
    }
    const twobyte tail[] = {1,  1,   0,  1,   1, 3, 0,  1,    2, 0, 1, 0, 1,
                            30, -30, 40, -40, 1, 1, 60, 1024, 5, 1, 1, 1, 1};
    // The 26 words from older offsets 50 to 100 land at 82 to 132, which is words index 41 on.
    std::copy(std::begin(tail), std::end(tail), expected.words.begin() + 82 / 2);
    expected.Word(134) = 1;
    EXPECT_EQ(Stored(), expected);
}

// length is how many bytes of the older record are stored; bytes past it are dropped even when
// words set them.
struct OlderCase {
    const char* label;
    std::size_t length;
    std::vector<std::pair<std::size_t, twobyte>> words;  // changes to an older default record
    std::function<void(Record&)> expect;                 // changes to the default record
};

// What the older version stored when nothing had been changed.
const std::vector<std::pair<std::size_t, twobyte>> kOlderDefaults = {
    {0, 102}, {2, 1},  {4, 1},  {6, 1},   {8, 1},    {10, 2},  {12, 1}, {16, 1}, {18, 1}, {20, 3},
    {22, 1},  {24, 1}, {32, 1}, {52, 1},  {54, 1},   {58, 1},  {60, 1}, {62, 1}, {66, 1}, {68, 1},
    {70, 1},  {72, 1}, {74, 1}, {76, 12}, {78, -12}, {80, 24}, {84, 2}, {94, 2}};

class ParduneOlderRecordTest : public ParduneTest, public ::testing::WithParamInterface<OlderCase> {};

TEST_P(ParduneOlderRecordTest, FillsWhatTheOlderRecordLacksWithDefaults) {
    const OlderCase& c = GetParam();
    // The case's words go after the defaults so that they override them; the resize then drops
    // every word at or past length.
    std::vector<std::pair<std::size_t, twobyte>> words = kOlderDefaults;
    words.insert(words.end(), c.words.begin(), c.words.end());
    std::vector<unsigned char> bytes = OlderRecord(words);
    bytes.resize(c.length);
    StoreBytes(bytes);
    NewDocument();
    OpenWindow();
    CloseWindow();
    Record expected = DefaultRecord();
    // The expected record is DefaultRecord with the case's changes, so the older defaults
    // themselves must convert to the current defaults.
    c.expect(expected);
    EXPECT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ParduneOlderRecordTest,
    ::testing::Values(
        // Only a size byte: the header reads as zeros (a pop-up has no entry 0 and shows its first).
        OlderCase{"OneByte",
                  1,
                  {},
                  [](Record& r) {
                      // The header words read as zero; words 10 and 20 become 1 instead, because
                      // their pop-ups have no entry 0.
                      for (std::size_t offset : {2, 4, 6, 8, 12, 18}) {
                          r.Word(offset) = 0;
                      }
                      r.Word(10) = 1;
                      r.Word(20) = 1;
                  }},
        OlderCase{"HeaderOnly",
                  22,
                  {{10, 3}, {14, 1}, {16, 3}, {20, 2}, {22, 3}, {60, 4}},
                  [](Record& r) {
                      // Only the four overrides inside the 22 bytes survive; those at 22 and 60
                      // are cut off, so the defaults stand there.
                      r.Word(10) = 3;
                      r.Word(14) = 1;
                      r.Word(16) = 3;
                      r.Word(20) = 2;
                  }},
        OlderCase{"WithoutAvoid",
                  84,
                  {{22, 2}, {24, 3}, {76, 6}, {78, 7}, {80, 8}, {82, 9}, {84, 1}},
                  [](Record& r) {
                      // 84 bytes keep the header and older words 76 to 82, which move up 32 to 108
                      // to 114; the older word at 84 is cut off, so word 116 keeps its default.
                      r.Word(22) = 2;
                      r.Word(24) = 3;
                      r.Word(108) = 6;
                      r.Word(110) = 7;
                      r.Word(112) = 8;
                      r.Word(114) = 9;
                  }},
        OlderCase{"BothSlurFlags",
                  98,
                  {{84, 1}, {92, 1}, {94, 7}},
                  [](Record& r) {
                      // At 98 bytes the older word 84 reaches 116, while the expected slur words
                      // 124 and 126 are not simply the older 92 and 94 copied.
                      r.Word(116) = 1;
                      r.Word(124) = 0x3;
                      r.Word(126) = 2;
                  }},
        OlderCase{"EndSlurFlagOnly",
                  98,
                  {{94, 1}, {98, 1}},
                  [](Record& r) {
                      // With only the older word at 94 set, word 124 becomes 0x2.
                      r.Word(124) = 0x2;
                      r.Word(126) = 2;
                  }},
        // The last older layout already held the slur tests and the note rule as they are now.
        OlderCase{"WholeOlderRecord",
                  102,
                  {{92, 5}, {94, 1}, {98, 1}, {100, 1}},
                  [](Record& r) {
                      // All 102 bytes are present, so the older words at 92, 94, 98 and 100 move
                      // straight to 124, 126, 130 and 132.
                      r.Word(124) = 5;
                      r.Word(126) = 1;
                      r.Word(130) = 1;
                      r.Word(132) = 1;
                  }}),
    CaseLabel);

// The values stored at words 32 and 92, and what both must become after the read.
struct ClampCase {
    const char* label;
    twobyte offsetShown;
    twobyte startOffsetShown;
    twobyte expectedOffsetShown;
    twobyte expectedStartOffsetShown;
};

class ParduneClampTest : public ParduneTest, public ::testing::WithParamInterface<ClampCase> {};

// Only the system-break dialog is accepted, so the stored record is read again and stored back: the
// offset set shown comes from the read alone.
TEST_P(ParduneClampTest, TheShownOffsetSetAndStartOffsetAreKeptInTheirRanges) {
    // The read keeps word 32 within 1 to 6 and word 92 within 1 to 4: 9 becomes 6, 5 becomes 4,
    // and 0, -3 and -32768 all become 1.
    const ClampCase& c = GetParam();
    Record record = DefaultRecord();
    record.Word(32) = c.offsetShown;
    record.Word(92) = c.startOffsetShown;
    Store(record);
    NewDocument();
    OpenWindow();
    // Item 40 opens the system-break dialog and its button 1 accepts it; the box then closes the
    // window without accepting it, and Play runs the queued clicks.
    Click(kWindow, 40);
    Click(kBreaks, 1);
    CloseBox(kWindow);
    Play();
    EXPECT_EQ(ValueAtOpen(kBreaks, 8), c.expectedStartOffsetShown);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(32), c.expectedOffsetShown);
    EXPECT_EQ(Stored()->Word(92), c.expectedStartOffsetShown);
}

INSTANTIATE_TEST_SUITE_P(Values, ParduneClampTest,
                         ::testing::Values(ClampCase{"AboveTheRanges", 9, 5, 6, 4},
                                           ClampCase{"Zero", 0, 0, 1, 1},
                                           ClampCase{"Negative", -3, -32768, 1, 1},
                                           ClampCase{"InRange", 5, 3, 5, 3}),
                         CaseLabel);

// before clears words 12 and 84 so that any change to them shows in the stored record.
TEST_F(ParduneSettingsTest, AcceptingOnlyTheSystemBreakDialogStoresItsSixteenWordsIntoTheStoredRecord) {
    Record before = DefaultRecord();
    before.Word(12) = 0;
    before.Word(84) = 0;
    Store(before);
    NewDocument();
    OpenWindow();
    Click(kWindow, 11);  // a change in the window that no Go or Close accepts
    Click(kWindow, 15);  // the slur dialog writes into the record, but only the window accepts it
    Click(kSlurs, 6);
    Click(kSlurs, 1);
    // Of all the clicks, only the break dialog's reach the stored record: the words that differ
    // are 84, 92, 104 and 110, while word 12 stays 0 despite item 11.
    Click(kWindow, 40);
    Click(kBreaks, 4);
    Click(kBreaks, 16);
    Choose(kBreaks, 8, 2);
    Type(kBreaks, 9, "-20");
    Click(kBreaks, 1);
    CloseBox(kWindow);
    Play();
    Record expected = before;
    expected.Word(84) = 1;
    expected.Word(92) = 2;
    expected.Word(104) = 0;
    expected.Word(110) = -20;
    EXPECT_EQ(Stored(), expected);
}

// The break dialog is cancelled with button 2, and the slur dialog's OK is never accepted by the
// window, so closing by the box stores nothing.
TEST_F(ParduneSettingsTest, ClosingWithoutAnyAcceptedDialogStoresNothing) {
    NewDocument();
    OpenWindow();
    Click(kWindow, 11);
    Click(kWindow, 40);
    Click(kBreaks, 4);
    Click(kBreaks, 2);
    Click(kWindow, 15);
    Click(kSlurs, 4);
    Click(kSlurs, 1);
    CloseBox(kWindow);
    Play();
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(ParduneSettingsTest, TheSettingsSurviveARestartOfTheBundle) {
    NewDocument();
    OpenWindow();
    Click(kWindow, 43);
    Choose(kWindow, 14, 3);
    Type(kWindow, 36, "30");
    CloseWindow();

    // The bundle is destroyed before a new one starts, so the values must come back from the
    // stored preferences.
    m_bundle.reset();
    m_bundle = Start("Pardune");
    ASSERT_NE(m_bundle, nullptr);
    OpenWindow();
    EXPECT_EQ(Value(43), 1);
    EXPECT_EQ(Value(14), 3);
    EXPECT_EQ(Text(36), u"30");
}

// Choice 3 of pop-up 9 and the 16 typed into field 25 end up in words 10 and 34 of the saved
// setting; item 11 of the save dialog makes choosing it open the window.
TEST_F(ParduneSettingsTest, ASavedSettingKeepsWhatTheWindowShowedAndOpensItsOwnWindowAfterARestart) {
    NewDocument();
    OpenWindow();
    Choose(kWindow, 9, 3);
    Type(kWindow, 25, "16");
    Click(kWindow, 44);
    Type(kSaveSettings, 7, "Odd Positions");
    Click(kSaveSettings, 11);  // show the window when chosen
    Click(kSaveSettings, 1);
    Click(kQuestion, 1);
    CloseBox(kWindow);
    Play();

    // Stored under number 20301, one past Pardune's settings number, with 160 bytes ahead of the
    // record.
    const auto saved = platform::prefs::copyValue(FinPIUtil::PrefsDomain(), "QLSC20301 Save Settings");
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->data.size(), 160u + ParduneBundle::kRecordBytes);
    Record record;
    std::memcpy(record.words.data(), saved->data.data() + 160, ParduneBundle::kRecordBytes);
    EXPECT_EQ(record.Word(10), 3);
    EXPECT_EQ(record.Word(34), 16);

    m_bundle.reset();
    m_bundle = Start("Pardune");
    ASSERT_NE(m_bundle, nullptr);
    const auto items = m_bundle->Enumerate();
    ASSERT_EQ(items.size(), 2u);
    // Item 1 is the saved setting, its name followed by "..." because it opens the window;
    // invoking it puts that name in the window's title.
    EXPECT_EQ(Utf8(items[1].menuText), "Odd Positions...");
    ASSERT_EQ(m_bundle->Invoke(1, 0), 0);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(platform::windows::title(Window()), u"Odd Positions 4.04");
    EXPECT_EQ(Value(9), 3);
    EXPECT_EQ(Text(25), u"16");
}

}  // namespace
}  // namespace pardune_test
