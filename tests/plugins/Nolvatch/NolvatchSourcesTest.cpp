// The staves of the set from each source, written into the set's list with cumulative distances, and the
// scroll view switched to the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseNames.h"
#include "FXSim.h"
#include "NolvatchTest.h"
#include "ScriptedDialogs.h"

namespace nolvatch_test {
namespace {

using case_names::PrintTo;
using dialogscript::Click;
using dialogscript::Type;

constexpr fourbyte kGap = kStaffSpacing;

struct SourceCase {
    const char* label;
    fourbyte sourceButton;
    twobyte firstSlot, firstMeasure, lastSlot, lastMeasure;
    StaffRows written;
};

class NolvatchSourceTest : public NolvatchTest, public ::testing::WithParamInterface<SourceCase> {};

// Four staves of eight measures: staff 1 has notes in measure 1, staff 3 in measure 6, staff 4 in
// measure 2; staff 2 has none.
TEST_P(NolvatchSourceTest, WritesTheStavesOfTheSourceAndShowsTheSet) {
    const SourceCase& c = GetParam();
    const utwobyte document = NewDocument(4, 8, {{1, 1}, {3, 6}, {4, 2}});
    Select(document, c.firstSlot, c.firstMeasure, c.lastSlot, c.lastMeasure);
    Click(kDialog, c.sourceButton);
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(SetRows(8), c.written);
    EXPECT_EQ(MenuCommands(), std::vector<std::string>{"StS8"});
    EXPECT_EQ(ShownSet(), 8);
    ASSERT_EQ(FXSim_UndoStepCount(document), 1u);
    EXPECT_STREQ(FXSim_UndoStepName(document, 0), "Nolvatch");
    ASSERT_TRUE(FXSim_Undo(document));
    EXPECT_TRUE(SetRows(8).empty());
    ASSERT_TRUE(FXSim_Redo(document));
    EXPECT_EQ(SetRows(8), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, NolvatchSourceTest,
    ::testing::Values(
        // Every staff with notes in the selected measures, whichever staves are selected: the first at the
        // list's top, each next one at the one before plus its own offset in the score's list.
        SourceCase{"WithNotesAllMeasures",
                   kWithNotesSource,
                   2,
                   1,
                   2,
                   8,
                   {{1, kTop}, {3, kTop + kGap}, {4, kTop + 2 * kGap}}},
        SourceCase{"WithNotesMeasures5To8OnStaff2", kWithNotesSource, 2, 5, 2, 8, {{3, kTop}}},
        SourceCase{"WithNotesMeasures1To2", kWithNotesSource, 3, 1, 4, 2, {{1, kTop}, {4, kTop + kGap}}},
        // Every staff of the selection, notes or not.
        SourceCase{"SelectedStaves2To3", kSelectionSource, 2, 5, 3, 8, {{2, kTop}, {3, kTop + kGap}}},
        SourceCase{"SelectedStavesUpward",
                   kSelectionSource,
                   4,
                   1,
                   1,
                   1,
                   {{1, kTop}, {2, kTop + kGap}, {3, kTop + 2 * kGap}, {4, kTop + 3 * kGap}}},
        // The selection's staves, taken into the stored list when the item was chosen.
        SourceCase{"StoredListFromTheSelection", kListSource, 3, 1, 4, 1, {{3, kTop}, {4, kTop + kGap}}}),
    CaseLabel);

TEST_F(NolvatchTest, ASetThatEndsUpEmptyShowsAllStaves) {
    const utwobyte document = NewDocument(3, 8, {{1, 1}});
    Select(document, 1, 5, 3, 8);
    Click(kDialog, kWithNotesSource);
    Type(kDialog, kSetNumber, "3");
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(SetRows(3).empty());
    EXPECT_EQ(MenuCommands(), std::vector<std::string>{"StS0"});
}

TEST_F(NolvatchTest, TheSetReplacesWhatTheListHeldBefore) {
    const utwobyte document = NewDocument(4, 2, {});
    Select(document, 1, 1, 4, 1);
    Click(kDialog, kSelectionSource);
    Click(kDialog, kOK);
    Run();
    ASSERT_EQ(SetRows(8).size(), 4u);
    Select(document, 2, 1, 2, 1);
    Click(kDialog, kSelectionSource);
    Click(kDialog, kOK);
    Run();
    EXPECT_EQ(SetRows(8), (StaffRows{{2, kTop}}));
    EXPECT_EQ(FXSim_UndoStepCount(document), 2u);
}

}  // namespace
}  // namespace nolvatch_test
