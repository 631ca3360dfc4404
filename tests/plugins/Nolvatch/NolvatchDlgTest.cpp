// The dialog's list of staves: its buttons, clicks on its rows, and the list left alone while another
// source is chosen.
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

constexpr ufourbyte kToggle = 0x0100;  // Command
constexpr ufourbyte kExtend = 0x0200;  // Shift

struct ListCase {
    const char* label;
    std::vector<fourbyte> buttons;                // clicked after the stored list is chosen
    std::vector<std::pair<int, ufourbyte>> rows;  // then clicked, with their modifiers
    std::vector<twobyte> staves;                  // of the set written
};

class NolvatchListTest : public NolvatchTest, public ::testing::WithParamInterface<ListCase> {};

// Four staves: staff 1 has notes in measure 1, staff 3 in measure 2, staff 4 in measure 1. The selection
// is staves 2 and 3 in measure 1, in the score's list, so every staff is in view.
TEST_P(NolvatchListTest, TheStavesChosenInTheListAreTheSet) {
    const ListCase& c = GetParam();
    const utwobyte document = NewDocument(4, 2, {{1, 1}, {3, 2}, {4, 1}});
    Select(document, 2, 1, 3, 1);
    Click(kDialog, kListSource);
    for (const fourbyte button : c.buttons) {
        Click(kDialog, button);
    }
    for (const auto& [row, modifiers] : c.rows) {
        ClickRow(row, modifiers);
    }
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    std::vector<twobyte> written;
    for (const auto& [staff, distance] : SetRows(8)) {
        written.push_back(staff);
    }
    EXPECT_EQ(written, c.staves);
    const auto stored = ReadRecord(StoredBytes());
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->staves.size(), c.staves.size());
    for (std::size_t i = 0; i < c.staves.size(); ++i) {
        EXPECT_EQ(stored->staves[i].first, c.staves[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, NolvatchListTest,
    ::testing::Values(ListCase{"TheSelectionsStavesAtFirst", {}, {}, {2, 3}},
                      // With notes in the selection's measure, on any staff.
                      ListCase{"WithNotes", {kSelectWithNotes}, {}, {1, 4}},
                      ListCase{"InView", {kSelectNone, kSelectInView}, {}, {1, 2, 3, 4}},
                      ListCase{"All", {kSelectAll}, {}, {1, 2, 3, 4}},
                      ListCase{"None", {kSelectNone}, {}, {}}, ListCase{"OneRowClicked", {}, {{3, 0}}, {4}},
                      ListCase{"RowsToggled", {kSelectNone}, {{3, 0}, {0, kToggle}}, {1, 4}},
                      ListCase{"ARowToggledOff", {kSelectAll}, {{1, kToggle}}, {1, 3, 4}},
                      ListCase{"RowsExtended", {}, {{0, 0}, {2, kExtend}}, {1, 2, 3}},
                      ListCase{"BelowTheRows", {}, {{6, 0}}, {}}),
    CaseLabel);

TEST_F(NolvatchTest, TheListTakesNoClickWhileAnotherSourceIsChosen) {
    const utwobyte document = NewDocument(3, 2, {});
    Select(document, 1, 1, 2, 1);
    Click(kDialog, kSelectionSource);
    ClickRow(2);
    Click(kDialog, kOK);
    EXPECT_EQ(Run(), 0);
    const auto stored = ReadRecord(StoredBytes());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->staves, (StaffRows{{1, kTop}, {2, kStaffSpacing}}));
}

TEST_F(NolvatchTest, TheListsStavesKeepTheirStoredOffsetsAndNewOnesTakeTheirOffsetInTheScore) {
    const utwobyte document = NewDocument(4, 2, {});
    Select(document, 1, 1, 4, 1);
    Click(kDialog, kListSource);
    Click(kDialog, kOK);
    Run();
    Select(document, 2, 1, 2, 1);
    Click(kDialog, kListSource);
    Click(kDialog, kSelectNone);
    ClickRow(3);
    ClickRow(1, kToggle);
    Click(kDialog, kOK);
    // The scroll view shows set 8 already, and no zoom is asked: the run says the view is as it wants.
    EXPECT_EQ(Run(), 1);
    // Staff 2 came from the selection, the first: it keeps the record's first offset, the list's top;
    // staff 4, new, takes its offset from the staff above it in the score.
    EXPECT_EQ(SetRows(8), (StaffRows{{2, kTop}, {4, kTop + kStaffSpacing}}));
}

TEST_F(NolvatchTest, CancelWritesNothingAndStoresNothing) {
    const utwobyte document = NewDocument(2, 2, {});
    Select(document, 1, 1, 2, 1);
    const std::string before = FXSim_DumpDocument(document);
    Click(kDialog, kSelectAll);
    Click(kDialog, kCancel);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(FXSim_DumpDocument(document), before);
    EXPECT_TRUE(StoredBytes().empty());
    EXPECT_TRUE(MenuCommands().empty());
}

}  // namespace
}  // namespace nolvatch_test
