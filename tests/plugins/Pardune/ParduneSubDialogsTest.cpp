// Pardune's two sub-dialogs, opened from check boxes of its window: the slur-endpoint filter (20302) and
// the tie ends at system breaks (20301). OK writes into the record, Cancel leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "CaseNames.h"
#include "ParduneTest.h"

namespace pardune_test {
namespace {

using case_names::PrintTo;

using ParduneSlurDialogTest = ParduneTest;
using ParduneBreaksDialogTest = ParduneTest;

TEST_F(ParduneSlurDialogTest, ShowsTheSlurTestsAndTheNoteRuleOfTheRecord) {
    Record record = DefaultRecord();
    record.Word(124) = 0x5;
    record.Word(126) = 1;
    record.Word(128) = 1;
    record.Word(130) = 0;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 15);
    Click(kSlurs, 2);
    Play();
    for (const auto& [item, value] : std::vector<std::pair<int, fourbyte>>{
             {4, 1}, {5, 0}, {6, 1}, {7, 0}, {9, 0}, {10, 1}, {11, 0}, {12, 0}, {13, 1}}) {
        EXPECT_EQ(ValueAtOpen(kSlurs, item), value) << "item " << item;
    }
}

// A sub-dialog opened from its check box of the window, set and closed with OK or Cancel: the check box
// shows whether it was accepted, and the record is written on close.
struct SubDialogCase {
    const char* label;
    int checkBox;  // of the window, which opens the dialog
    twobyte dialog;
    std::function<void()> actions;                         // in the dialog, before it is closed
    int closeWith;                                         // 1 OK, 2 Cancel
    std::vector<std::pair<std::size_t, twobyte>> written;  // words that differ from the defaults
};

class ParduneSubDialogTest : public ParduneTest, public ::testing::WithParamInterface<SubDialogCase> {};

TEST_P(ParduneSubDialogTest, OkWritesWhatWasSetAndTicksTheBoxCancelLeavesBoth) {
    const SubDialogCase& c = GetParam();
    NewDocument();
    OpenWindow();
    Click(kWindow, c.checkBox);
    c.actions();
    Click(c.dialog, c.closeWith);
    Play();
    EXPECT_EQ(Value(c.checkBox), c.closeWith == 1 ? 1 : 0);
    CloseWindow();
    Record expected = DefaultRecord();
    for (const auto& [offset, value] : c.written) {
        expected.Word(offset) = value;
    }
    EXPECT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, ParduneSubDialogTest,
                         ::testing::Values(SubDialogCase{"SlursOk",
                                                         15,
                                                         kSlurs,
                                                         [] {
                                                             Click(kSlurs, 5);
                                                             Click(kSlurs, 7);
                                                             Click(kSlurs, 10);
                                                             Click(kSlurs, 13);
                                                         },
                                                         1,
                                                         {{124, 0x2 | 0x8}, {126, 1}, {128, 1}, {132, 1}}},
                                           SubDialogCase{"SlursCancel",
                                                         15,
                                                         kSlurs,
                                                         [] {
                                                             Click(kSlurs, 4);
                                                             Click(kSlurs, 9);
                                                         },
                                                         2,
                                                         {}},
                                           SubDialogCase{
                                               "BreaksOk",
                                               40,
                                               kBreaks,
                                               [] {
                                                   Click(kBreaks, 6);
                                                   Click(kBreaks, 10);
                                                   Click(kBreaks, 15);
                                                   Choose(kBreaks, 8, 4);
                                                   Type(kBreaks, 9, "30");
                                                   Choose(kBreaks, 8, 1);
                                                   Type(kBreaks, 9, "-6");
                                               },
                                               1,
                                               {{82, 1}, {88, 1}, {94, 0}, {102, 0}, {108, -6}, {114, 30}}},
                                           SubDialogCase{"BreaksCancel",
                                                         40,
                                                         kBreaks,
                                                         [] {
                                                             Click(kBreaks, 4);
                                                             Type(kBreaks, 9, "99");
                                                         },
                                                         2,
                                                         {}}),
                         CaseLabel);

TEST_F(ParduneSlurDialogTest, WithNoTestChosenOkLeavesTheFilterOff) {
    NewDocument();
    OpenWindow();
    Click(kWindow, 15);
    Click(kSlurs, 12);
    Click(kSlurs, 1);
    Play();
    EXPECT_EQ(Value(15), 0);
}

TEST_F(ParduneSlurDialogTest, StemSideNotesOfLongEntriesGoWithTheNoteheadSideRuleOnly) {
    Record record = DefaultRecord();
    record.Word(124) = 0x1;
    record.Word(126) = 0;
    Store(record);
    NewDocument();
    OpenWindow();
    // Ticking the long-entry box chooses the notehead-side rule.
    Click(kWindow, 15);
    Click(kSlurs, 12);
    Click(kSlurs, 1);
    // Another rule clears the long-entry box again.
    Click(kWindow, 15);
    Click(kWindow, 15);
    Click(kSlurs, 10);
    Click(kSlurs, 1);
    Play();
    EXPECT_EQ(ValueAtOpen(kSlurs, 11), 1);
    EXPECT_EQ(ValueAtOpen(kSlurs, 12), 1);
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(126), 1);
    EXPECT_EQ(Stored()->Word(130), 0);
}

TEST_F(ParduneSlurDialogTest, ClickingTheTickedFilterUnticksItWithoutTheDialog) {
    Record record = DefaultRecord();
    record.Word(124) = 0x1;
    record.Word(132) = 1;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 15);
    Play();
    EXPECT_EQ(Value(15), 0);
    EXPECT_EQ(FXSim_OpenDialogCount(), 1u);
}

struct BreaksOpenCase {
    const char* label;
    twobyte handle;       // word 84
    twobyte applyOffset;  // word 90
    twobyte clearForced;  // word 100
    std::vector<std::pair<int, bool>> enabled;
};

class ParduneBreaksOpenTest : public ParduneTest, public ::testing::WithParamInterface<BreaksOpenCase> {};

TEST_P(ParduneBreaksOpenTest, EnablesTheSwitchesThatTheirParentSwitchesAllow) {
    const BreaksOpenCase& c = GetParam();
    Record record = DefaultRecord();
    record.Word(84) = c.handle;
    record.Word(90) = c.applyOffset;
    record.Word(100) = c.clearForced;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 40);
    Click(kBreaks, 2);
    Play();
    for (const auto& [item, enabled] : c.enabled) {
        EXPECT_EQ(EnabledAtOpen(kBreaks, item), enabled) << "item " << item;
    }
    EXPECT_EQ(Value(40), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ParduneBreaksOpenTest,
    ::testing::Values(
        BreaksOpenCase{
            "AllOn", 1, 1, 1, {{5, true}, {6, true}, {7, true}, {10, true}, {11, true}, {15, true}}},
        BreaksOpenCase{"NoOffset", 1, 0, 1, {{5, true}, {7, true}, {10, false}, {11, true}, {15, true}}},
        BreaksOpenCase{
            "SystemStartOff",
            0,
            1,
            0,
            {{5, false}, {6, false}, {7, false}, {10, false}, {11, false}, {15, false}, {16, true}}}),
    CaseLabel);

TEST_F(ParduneBreaksDialogTest, ShowsTheChosenOffsetOfTheRecord) {
    Record record = DefaultRecord();
    record.Word(92) = 3;
    record.Word(98) = 2;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 40);
    Click(kBreaks, 2);
    Play();
    EXPECT_EQ(ValueAtOpen(kBreaks, 8), 3);
    EXPECT_EQ(TextAtOpen(kBreaks, 9), "24");
    EXPECT_EQ(ValueAtOpen(kBreaks, 12), 2);
    EXPECT_EQ(ValueAtOpen(kBreaks, 4), 1);
    EXPECT_EQ(ValueAtOpen(kBreaks, 6), 0);
}

TEST_F(ParduneBreaksDialogTest, AnOffsetBeyondAWordStopsAtItsLimit) {
    NewDocument();
    OpenWindow();
    Click(kWindow, 40);
    Type(kBreaks, 9, "70000");
    Click(kBreaks, 1);
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(108), 32767);
}

TEST_F(ParduneBreaksDialogTest, OffsetsAllZeroUntickTheMoveAndANewOneTicksItWithTheSystemStart) {
    Record record = DefaultRecord();
    record.Word(84) = 0;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 40);
    for (const fourbyte choice : {1, 2, 3}) {
        Choose(kBreaks, 8, choice);
        Type(kBreaks, 9, "0");
    }
    Click(kBreaks, 1);
    Click(kWindow, 40);  // untick
    Click(kWindow, 40);
    Type(kBreaks, 9, "4");
    Click(kBreaks, 1);
    Play();
    ASSERT_EQ(ValueAtOpen(kBreaks, 7), 0);  // as the second opening showed it
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(84), 1);
    EXPECT_EQ(Stored()->Word(90), 1);
    EXPECT_EQ(Stored()->Word(108), 0);
    EXPECT_EQ(Stored()->Word(110), 0);
    EXPECT_EQ(Stored()->Word(112), 4);
}

TEST_F(ParduneBreaksDialogTest, AnotherPlacementTicksItsSwitchAndTheSystemStart) {
    Record record = DefaultRecord();
    record.Word(84) = 0;
    record.Word(90) = 0;
    Store(record);
    NewDocument();
    OpenWindow();
    Click(kWindow, 40);
    Choose(kBreaks, 12, 1);  // the placement shown: no change
    Click(kBreaks, 1);
    Click(kWindow, 40);
    Click(kWindow, 40);
    Choose(kBreaks, 12, 3);
    Click(kBreaks, 1);
    Play();
    CloseWindow();
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->Word(84), 1);
    EXPECT_EQ(Stored()->Word(90), 1);
    EXPECT_EQ(Stored()->Word(96), 1);
    EXPECT_EQ(Stored()->Word(98), 3);
}

TEST_F(ParduneBreaksDialogTest, AcceptingItSetsWhichTiesBackToEveryTieWhenOnlyStartsWereChosen) {
    NewDocument();
    OpenWindow();
    Choose(kWindow, 14, 7);
    Click(kWindow, 40);
    Click(kBreaks, 1);
    Play();
    EXPECT_EQ(Value(14), 1);
    EXPECT_EQ(Value(40), 1);
}

}  // namespace
}  // namespace pardune_test
