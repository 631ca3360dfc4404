// What a run does besides choosing its staves: the set number chosen, page view, the zoom, and a failure
// to write the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "NolvatchTest.h"
#include "ScriptedDialogs.h"

namespace nolvatch_test {
namespace {

using case_names::PrintTo;
using dialogscript::Choose;
using dialogscript::Click;
using dialogscript::Type;

struct SetNumberCase {
    const char* label;
    const char* typed;
    twobyte set;  // 0: refused
};

class NolvatchSetNumberTest : public NolvatchTest, public ::testing::WithParamInterface<SetNumberCase> {};

// A refused number must leave no trace: the document dump and undo count stay as before, no menu
// command runs, and exactly one new alert appears whose text mentions the 1 to 8 range. An
// accepted number writes only that set and switches the view to it with no alert.
TEST_P(NolvatchSetNumberTest, WritesTheSetsListOrRefusesANumberOutsideOneToEight) {
    const SetNumberCase& c = GetParam();
    const utwobyte document = NewDocument(3, 2, {});
    Select(document, 2, 1, 3, 1);
    Click(kDialog, kSelectionSource);
    Type(kDialog, kSetNumber, c.typed);
    Click(kDialog, kOK);
    // The dump and alert count are taken after the dialog's clicks are scripted but before the
    // run, so the checks below measure only what Run itself did.
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t alerts = FXSim_LogCount("alert");
    if (c.set == 0) {
        // The refusal alert is answered ahead of time with button 1, because the scripted dialogs
        // take their answers before the run shows the alert.
        dialogscript::AnswerAlert(1);
    }
    EXPECT_EQ(Run(), 0);
    if (c.set == 0) {
        EXPECT_EQ(FXSim_DumpDocument(document), before);
        EXPECT_EQ(FXSim_UndoStepCount(document), 0u);
        EXPECT_TRUE(MenuCommands().empty());
        ASSERT_EQ(FXSim_LogCount("alert"), alerts + 1);
        EXPECT_NE(std::string(FXSim_LogLine("alert", alerts)).find("1 to 8"), std::string::npos);
        return;
    }
    // With "5" typed, only set 5 holds two rows (staves 2 and 3) and sets 1 to 4 and 6 to 8 hold
    // none.
    for (twobyte set = 1; set <= 8; ++set) {
        EXPECT_EQ(SetRows(set).size(), set == c.set ? 2u : 0u) << "set " << set;
    }
    // The first staff sits at kTop and each later one a staff spacing below it, so staff 3 is at
    // kTop + kStaffSpacing.
    EXPECT_EQ(SetRows(c.set), (StaffRows{{2, kTop}, {3, kTop + kStaffSpacing}}));
    EXPECT_EQ(MenuCommands(), std::vector<std::string>{"StS" + std::to_string(c.set)});
    EXPECT_EQ(FXSim_LogCount("alert"), alerts);
}

// The cases take both ends of the range, a middle number, the numbers just outside it, and two
// numbers that would reach lists the dialog must not write.
INSTANTIATE_TEST_SUITE_P(Numbers, NolvatchSetNumberTest,
                         ::testing::Values(SetNumberCase{"First", "1", 1}, SetNumberCase{"Fifth", "5", 5},
                                           SetNumberCase{"Last", "8", 8}, SetNumberCase{"Zero", "0", 0},
                                           SetNumberCase{"Nine", "9", 0},
                                           // 37 would name the score's own list, -28 list 0xFFFF.
                                           SetNumberCase{"ScoresList", "37", 0},
                                           SetNumberCase{"Negative", "-28", 0}),
                         CaseLabel);

// Page view still writes the set as one undo step, but runs neither the set's menu command nor the
// zoom chosen as entry 3.
TEST_F(NolvatchTest, InPageViewTheSetIsWrittenAndNoMenuCommandRuns) {
    const utwobyte document = NewDocument(2, 2, {});
    ASSERT_TRUE(FXSim_SetPageView(document, 1));
    Select(document, 1, 1, 2, 1);
    Click(kDialog, kSelectionSource);
    Choose(kDialog, kZoom, 3);
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(SetRows(8), (StaffRows{{1, kTop}, {2, kTop + kStaffSpacing}}));
    EXPECT_TRUE(MenuCommands().empty());
    EXPECT_EQ(FXSim_UndoStepCount(document), 1u);
}

struct ZoomCase {
    const char* label;
    std::vector<fourbyte> entries;  // chosen in the zoom pop-up in turn; a change ticks the zoom box
    bool untick;                    // the zoom box clicked afterwards
    const char* zoom;               // the zoom command run after the set's, nullptr for none
};

class NolvatchZoomTest : public NolvatchTest, public ::testing::WithParamInterface<ZoomCase> {};

// No source is clicked here, so the dialog's own default source gives the staves; set 4 is typed,
// so the set's command StS4 always comes first.
TEST_P(NolvatchZoomTest, SwitchesToTheChosenZoomAfterTheSet) {
    const ZoomCase& c = GetParam();
    const utwobyte document = NewDocument(2, 2, {});
    Select(document, 1, 1, 1, 1);
    Type(kDialog, kSetNumber, "4");
    for (const fourbyte entry : c.entries) {
        Choose(kDialog, kZoom, entry);
    }
    if (c.untick) {
        Click(kDialog, kZoomOn);
    }
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> expected{"StS4"};
    if (c.zoom) {
        expected.emplace_back(c.zoom);
    }
    EXPECT_EQ(MenuCommands(), expected);
    const auto stored = ReadRecord(StoredBytes());
    ASSERT_TRUE(stored.has_value());
    // The stored zoom flag is 1 exactly when a zoom command is expected, so unticking the box
    // after a choice stores 0.
    EXPECT_EQ(stored->zoomOn, c.zoom ? 1 : 0);
}

// In "First", choosing entry 2 changes the pop-up and ticks the box, and the later choice of entry
// 1 keeps it ticked, so VZm1 runs.
INSTANTIATE_TEST_SUITE_P(Zooms, NolvatchZoomTest,
                         ::testing::Values(ZoomCase{"None", {}, false, nullptr},
                                           ZoomCase{"First", {2, 1}, false, "VZm1"},
                                           ZoomCase{"Second", {2}, false, "VZm2"},
                                           ZoomCase{"Third", {3}, false, "VZm3"},
                                           ZoomCase{"ChosenThenUnticked", {3}, true, nullptr},
                                           // The pop-up shows the first entry at first: choosing it again
                                           // changes nothing, so the box stays off.
                                           ZoomCase{"SameEntryAgain", {1}, false, nullptr}),
                         CaseLabel);

// result is Run's return value, and commands the menu commands the second run issues, in order.
struct ShownCase {
    const char* label;
    twobyte shownBefore;  // the set the scroll view shows before the run (0: all staves)
    const char* zoom;     // the zoom chosen, nullptr for none
    fourbyte result;
    std::vector<std::string> commands;
};

class NolvatchShownSetTest : public NolvatchTest, public ::testing::WithParamInterface<ShownCase> {};

// Set 3 written from staves 1 and 2.
TEST_P(NolvatchShownSetTest, SwitchesToTheSetUnlessItIsShown) {
    const ShownCase& c = GetParam();
    const utwobyte document = NewDocument(3, 2, {});
    // A first run writes a one-staff set from staff 3 under the number shownBefore and shows it.
    // The logs are then cleared so that only the second run's commands are compared.
    if (c.shownBefore != 0) {
        // A set of one staff, shown.
        Select(document, 3, 1, 3, 1);
        Click(kDialog, kSelectionSource);
        Type(kDialog, kSetNumber, std::to_string(c.shownBefore).c_str());
        Click(kDialog, kOK);
        Run();
        ASSERT_EQ(ShownSet(), c.shownBefore);
        FXSim_ClearLogs();
    }
    Select(document, 1, 1, 2, 1);
    Click(kDialog, kSelectionSource);
    Type(kDialog, kSetNumber, "3");
    if (c.zoom) {
        // The zoom entry is read from the command's fourth character, so "VZm2" chooses entry 2.
        Choose(kDialog, kZoom, c.zoom[3] - '0');
    }
    Click(kDialog, kOK);
    // Run returns 1 only when set 3 is already shown and no zoom is chosen, which is the case in
    // which it issues no command.
    EXPECT_EQ(Run(), c.result);
    EXPECT_EQ(MenuCommands(), c.commands);
    EXPECT_EQ(ShownSet(), 3);
    EXPECT_EQ(SetRows(3), (StaffRows{{1, kTop}, {2, kTop + kStaffSpacing}}));
}

INSTANTIATE_TEST_SUITE_P(Views, NolvatchShownSetTest,
                         ::testing::Values(ShownCase{"AllStavesShown", 0, nullptr, 0, {"StS3"}},
                                           ShownCase{"AnotherSetShown", 5, nullptr, 0, {"StS3"}},
                                           ShownCase{"TheSetShown", 3, nullptr, 1, {}},
                                           // No fixed zoom is a zoom choice: the chosen one always runs.
                                           ShownCase{"TheSetShownWithAZoom", 3, "VZm2", 0, {"VZm2"}},
                                           ShownCase{
                                               "AnotherSetShownWithAZoom", 5, "VZm3", 0, {"StS3", "VZm3"}}),
                         CaseLabel);

// call names the framework function made to fail, and nth which of its calls fails.
struct FailureCase {
    const char* label;
    const char* call;
    int nth;
};

class NolvatchFailureTest : public NolvatchTest, public ::testing::WithParamInterface<FailureCase> {};

// A first run writes set 8 with three staves. The second run, for staff 2 alone, fails part way,
// and the document, its undo count and the shown view must all match their state after the first
// run, with no edit left open.
TEST_P(NolvatchFailureTest, AFailedWriteCancelsTheEditShowsTheErrorAndKeepsTheView) {
    const utwobyte document = NewDocument(3, 2, {});
    Select(document, 1, 1, 3, 1);
    // A set written before, which the run replaces.
    Click(kDialog, kSelectionSource);
    Click(kDialog, kOK);
    Run();
    ASSERT_EQ(SetRows(8).size(), 3u);
    // Clearing the logs makes the alert count and the menu commands cover only the failing run.
    FXSim_ClearLogs();
    const std::string before = FXSim_DumpDocument(document);
    const std::size_t steps = FXSim_UndoStepCount(document);
    Select(document, 2, 1, 2, 1);
    Click(kDialog, kSelectionSource);
    Click(kDialog, kOK);
    FXSim_FailCall(GetParam().call, document, 0, GetParam().nth);
    dialogscript::AnswerAlert(1);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_EQ(FXSim_UndoStepCount(document), steps);
    EXPECT_EQ(FXSim_OpenEditCount(document), 0u);
    EXPECT_EQ(FXSim_LogCount("alert"), 1u);
    EXPECT_TRUE(MenuCommands().empty());
}

// With three old rows, the third FX_DeleteEData call removes the last of them, so the cases fail
// the edit at its start, at its first and last deletes, at its first write, and at its end.
INSTANTIATE_TEST_SUITE_P(Calls, NolvatchFailureTest,
                         ::testing::Values(FailureCase{"OpenTheEdit", "FX_StartFinaleEdit_UTF16", 1},
                                           FailureCase{"DeleteTheFirstOldRow", "FX_DeleteEData", 1},
                                           FailureCase{"DeleteALaterOldRow", "FX_DeleteEData", 3},
                                           FailureCase{"WriteTheFirstRow", "FX_CreateEData", 1},
                                           FailureCase{"EndTheEdit", "FX_EndFinaleEdit", 1}),
                         CaseLabel);

}  // namespace
}  // namespace nolvatch_test
