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

// The window's check boxes that open the sub-dialogs.
constexpr int kSlursBox = 15;
constexpr int kBreaksBox = 40;

// Shared by the sub-dialog tests; the two aliases below only give the slur and break tests their
// own suite names on this fixture.
class ParduneSubDialogsTest : public ParduneTest {
protected:
    // Opens the window on this record and a sub-dialog from its check box, and cancels it: how it showed
    // the record is in the engine's dialog log.
    void ShowAndCancel(const Record& record, int checkBox, twobyte dialog) {
        OpenWindowOverDocument(record);
        Click(kWindow, checkBox);
        // Item 2 is the dialog's Cancel, so the record is left as given and only what the dialog
        // showed on opening is checked.
        Click(dialog, 2);
        Play();
    }
};

using ParduneSlurDialogTest = ParduneSubDialogsTest;
using ParduneBreaksDialogTest = ParduneSubDialogsTest;

TEST_F(ParduneSlurDialogTest, ShowsTheSlurTestsAndTheNoteRuleOfTheRecord) {
    // Word 124 = 0x5 sets bits 0 and 2, shown at items 4 and 6 of the bit boxes 4 to 7; rule 1 in
    // word 126 ticks item 10 of the radio items 9 to 11; word 130 shows at item 12 and word 128 at
    // item 13.
    ShowAndCancel(DefaultRecord().With({{124, 0x5}, {126, 1}, {128, 1}, {130, 0}}), kSlursBox, kSlurs);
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
    std::function<void()> actions;  // in the dialog, before it is closed
    int closeWith;                  // 1 OK, 2 Cancel
    Words written;                  // words that differ from the defaults
};

class ParduneSubDialogTest : public ParduneTest, public ::testing::WithParamInterface<SubDialogCase> {};

TEST_P(ParduneSubDialogTest, OkWritesWhatWasSetAndTicksTheBoxCancelLeavesBoth) {
    const SubDialogCase& c = GetParam();
    OpenWindowOverDocument();
    Click(kWindow, c.checkBox);
    c.actions();
    Click(c.dialog, c.closeWith);
    Play();
    EXPECT_EQ(Value(c.checkBox), c.closeWith == 1 ? 1 : 0);
    CloseWindow();
    EXPECT_EQ(Stored(), DefaultRecord().With(c.written));
}

INSTANTIATE_TEST_SUITE_P(OkAndCancel, ParduneSubDialogTest,
                         ::testing::Values(SubDialogCase{"SlursOk",
                                                         kSlursBox,
                                                         kSlurs,
                                                         [] {
                                                             // Items 5 and 7 set bits 0x2 and 0x8 of word 124,
                                                             // item 10 picks rule 1 in word 126 and item 13 sets
                                                             // word 128; accepting also turns the filter, word
                                                             // 132, on.
                                                             Click(kSlurs, 5);
                                                             Click(kSlurs, 7);
                                                             Click(kSlurs, 10);
                                                             Click(kSlurs, 13);
                                                         },
                                                         1,
                                                         {{124, 0x2 | 0x8}, {126, 1}, {128, 1}, {132, 1}}},
                                           SubDialogCase{"SlursCancel",
                                                         kSlursBox,
                                                         kSlurs,
                                                         [] {
                                                             // These clicks would change a test bit and the rule,
                                                             // but Cancel drops them, so no word differs from the
                                                             // defaults.
                                                             Click(kSlurs, 4);
                                                             Click(kSlurs, 9);
                                                         },
                                                         2,
                                                         {}},
                                           SubDialogCase{
                                               "BreaksOk",
                                               kBreaksBox,
                                               kBreaks,
                                               [] {
                                                   // Items 6, 10 and 15 flip three switches: word 88
                                                   // from its default 0, and words 94 and 102 from 1;
                                                   // accepting also sets word 82.
                                                   Click(kBreaks, 6);
                                                   Click(kBreaks, 10);
                                                   Click(kBreaks, 15);
                                                   // Pop-up item 8 picks which offset field 9 edits,
                                                   // word 108 plus two bytes per choice after the
                                                   // first: choice 4 is word 114, choice 1 word 108.
                                                   // Ending on choice 1 keeps word 92 at its default.
                                                   Choose(kBreaks, 8, 4);
                                                   Type(kBreaks, 9, "30");
                                                   Choose(kBreaks, 8, 1);
                                                   Type(kBreaks, 9, "-6");
                                               },
                                               1,
                                               {{82, 1}, {88, 1}, {94, 0}, {102, 0}, {108, -6}, {114, 30}}},
                                           SubDialogCase{"BreaksCancel",
                                                         kBreaksBox,
                                                         kBreaks,
                                                         [] {
                                                             // Both this switch and the typed offset are dropped
                                                             // with Cancel.
                                                             Click(kBreaks, 4);
                                                             Type(kBreaks, 9, "99");
                                                         },
                                                         2,
                                                         {}}),
                         CaseLabel);

TEST_F(ParduneSlurDialogTest, WithNoTestChosenOkLeavesTheFilterOff) {
    OpenWindowOverDocument();
    Click(kWindow, kSlursBox);
    // Item 12, the long-entry box, sets no test bit of word 124, so with no test chosen OK leaves
    // the window's box unticked.
    Click(kSlurs, 12);
    Click(kSlurs, 1);
    Play();
    EXPECT_EQ(Value(kSlursBox), 0);
}

TEST_F(ParduneSlurDialogTest, StemSideNotesOfLongEntriesGoWithTheNoteheadSideRuleOnly) {
    OpenWindowOverDocument(DefaultRecord().With({{124, 0x1}, {126, 0}}));
    // Ticking the long-entry box chooses the notehead-side rule.
    Click(kWindow, kSlursBox);
    Click(kSlurs, 12);
    Click(kSlurs, 1);
    // Another rule clears the long-entry box again.
    Click(kWindow, kSlursBox);
    // The click above unticked the filter box without a dialog, as the next test checks; this one
    // opens the dialog again on what the first OK stored.
    Click(kWindow, kSlursBox);
    Click(kSlurs, 10);
    Click(kSlurs, 1);
    Play();
    // The second opening showed rule 2 at item 11, chosen by ticking item 12, with item 12 still
    // ticked.
    EXPECT_EQ(ValueAtOpen(kSlurs, 11), 1);
    EXPECT_EQ(ValueAtOpen(kSlurs, 12), 1);
    CloseWindow();
    // Choosing rule 1 at item 10 cleared the long-entry box, so word 130 is back to 0.
    ExpectStoredWords({{126, 1}, {130, 0}});
}

TEST_F(ParduneSlurDialogTest, ClickingTheTickedFilterUnticksItWithoutTheDialog) {
    OpenWindowOverDocument(DefaultRecord().With({{124, 0x1}, {132, 1}}));
    Click(kWindow, kSlursBox);
    Play();
    EXPECT_EQ(Value(kSlursBox), 0);
    // The one dialog opened is the window: clicking the ticked box did not open the slur dialog.
    EXPECT_EQ(FXSim_OpenDialogCount(), 1u);
}

struct BreaksOpenCase {
    const char* label;
    twobyte handle;       // word 84
    twobyte applyOffset;  // word 90
    twobyte clearForced;  // word 100
    std::vector<std::pair<int, bool>> enabled;
};

class ParduneBreaksOpenTest : public ParduneSubDialogsTest,
                              public ::testing::WithParamInterface<BreaksOpenCase> {};

TEST_P(ParduneBreaksOpenTest, EnablesTheSwitchesThatTheirParentSwitchesAllow) {
    const BreaksOpenCase& c = GetParam();
    ShowAndCancel(DefaultRecord().With({{84, c.handle}, {90, c.applyOffset}, {100, c.clearForced}}),
                  kBreaksBox, kBreaks);
    for (const auto& [item, enabled] : c.enabled) {
        EXPECT_EQ(EnabledAtOpen(kBreaks, item), enabled) << "item " << item;
    }
    EXPECT_EQ(Value(kBreaksBox), 0);
}

// With word 90 off only item 10 is disabled; with word 84 off every listed switch is disabled and
// only item 16 stays enabled.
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
    // Word 92 = 3 chooses the third offset, so field 9 shows word 112's default 24, and word 98 =
    // 2 shows at pop-up 12.
    ShowAndCancel(DefaultRecord().With({{92, 3}, {98, 2}}), kBreaksBox, kBreaks);
    EXPECT_EQ(ValueAtOpen(kBreaks, 8), 3);
    EXPECT_EQ(TextAtOpen(kBreaks, 9), "24");
    EXPECT_EQ(ValueAtOpen(kBreaks, 12), 2);
    EXPECT_EQ(ValueAtOpen(kBreaks, 4), 1);
    EXPECT_EQ(ValueAtOpen(kBreaks, 6), 0);
}

TEST_F(ParduneBreaksDialogTest, AnOffsetBeyondAWordStopsAtItsLimit) {
    OpenWindowOverDocument();
    Click(kWindow, kBreaksBox);
    // 70000 does not fit a signed 16-bit word, so it stops at 32767 and goes to word 108, the
    // offset of choice 1, word 92's default.
    Type(kBreaks, 9, "70000");
    Click(kBreaks, 1);
    CloseWindow();
    ExpectStoredWords({{108, 32767}});
}

TEST_F(ParduneBreaksDialogTest, OffsetsAllZeroUntickTheMoveAndANewOneTicksItWithTheSystemStart) {
    OpenWindowOverDocument(DefaultRecord().With({{84, 0}}));
    Click(kWindow, kBreaksBox);
    // Zeroing choices 1 to 3, words 108 to 112, leaves nothing to move, so accepting clears the
    // move box, item 7.
    for (const fourbyte choice : {1, 2, 3}) {
        Choose(kBreaks, 8, choice);
        Type(kBreaks, 9, "0");
    }
    Click(kBreaks, 1);
    Click(kWindow, kBreaksBox);  // untick
    Click(kWindow, kBreaksBox);
    // The pop-up reopens on choice 3, as stored at the first OK, so 4 goes to word 112; a non-zero
    // offset ticks the move, word 90, and the system start, word 84.
    Type(kBreaks, 9, "4");
    Click(kBreaks, 1);
    Play();
    ASSERT_EQ(ValueAtOpen(kBreaks, 7), 0);  // as the second opening showed it
    CloseWindow();
    ExpectStoredWords({{84, 1}, {90, 1}, {108, 0}, {110, 0}, {112, 4}});
}

TEST_F(ParduneBreaksDialogTest, AnotherPlacementTicksItsSwitchAndTheSystemStart) {
    OpenWindowOverDocument(DefaultRecord().With({{84, 0}, {90, 0}}));
    Click(kWindow, kBreaksBox);
    Choose(kBreaks, 12, 1);  // the placement shown: no change
    Click(kBreaks, 1);
    Click(kWindow, kBreaksBox);
    Click(kWindow, kBreaksBox);
    // A placement other than the shown one sets its changed switch, word 96, stores 3 in word 98
    // and turns words 84 and 90 on.
    Choose(kBreaks, 12, 3);
    Click(kBreaks, 1);
    Play();
    CloseWindow();
    ExpectStoredWords({{84, 1}, {90, 1}, {96, 1}, {98, 3}});
}

TEST_F(ParduneBreaksDialogTest, AcceptingItSetsWhichTiesBackToEveryTieWhenOnlyStartsWereChosen) {
    OpenWindowOverDocument();
    // Choice 7 of pop-up 14 takes tie starts only; accepting the breaks dialog sets it back to
    // choice 1, every tie, and ticks the breaks box.
    Choose(kWindow, 14, 7);
    Click(kWindow, kBreaksBox);
    Click(kBreaks, 1);
    Play();
    EXPECT_EQ(Value(14), 1);
    EXPECT_EQ(Value(kBreaksBox), 1);
}

}  // namespace
}  // namespace pardune_test
