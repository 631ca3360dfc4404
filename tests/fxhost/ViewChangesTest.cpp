/*
 * Checks the View section of the change listing: the window's page or scroll view, its zoom, which
 * set of staves scroll view shows, and each set's staff rows, each given as it is now and as it
 * was at the mark. Commands run through FX_ExecuteMenuItem, rows are written with PutStaffSetRow,
 * and ListedSinceMark renders what differs from the mark. A second suite runs the plug-in with
 * --view-mode and checks the view kept in the written score, which the run must not list as a
 * change.
 */
#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "CaseNames.h"
#include "ChangesSinceMark.h"
#include "FXFunctions.h"
#include "FXRecords.h"
#include "FXSim.h"
#include "FXSimChanges.h"
#include "RunCommandFixture.h"
#include "ScoreChanges.h"
#include "StaffSetRecords.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ViewChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        FXSim_Reset();
        m_doc = FXSim_NewDocument("View", 4, 2);
        // Set 5 exists before the mark as staff 3 at distance 0, which is why later listings give
        // it as "was staff 3 at 0".
        PutStaffSetRow(5, 1, StaffSetRow(3, 0));
        ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    }

    std::string Listed() const { return ListedSinceMark(m_doc); }
    static void Run(EXTAG command) {
        ASSERT_NE(FX_ExecuteMenuItem(static_cast<fourbyte>(command), FX_INTERFACE_VERSION), 0);
    }

    utwobyte m_doc = 0;
};

TEST_F(ViewChangesTest, TheViewAndTheSetsOfStavesAreListedByName) {
    // Set 3 gets two rows, listed on one line as its staves and then their distances, in row
    // order.
    PutStaffSetRow(3, 1, StaffSetRow(2, -100));
    PutStaffSetRow(3, 2, StaffSetRow(4, -350));
    PutStaffSetRow(5, 1, StaffSetRow(1, -20));
    Run('VwPg');
    Run('StS3');
    Run('V200');
    const std::string listed = Listed();
    EXPECT_THAT(listed, HasSubstr("View\n"
                                  "  page view -> scroll view\n"
                                  "  zoom 100% -> 200%\n"
                                  "  scroll view shows set 3 (was all staves)\n"
                                  "  set 3: staves 2, 4 at -100, -350 (was empty)\n"
                                  "  set 5: staff 1 at -20 (was staff 3 at 0)\n"));
    // The rows are the sets' lines, not the records'; the window's view is not repeated.
    EXPECT_THAT(listed, Not(HasSubstr("SOIu")));
    EXPECT_THAT(listed, Not(HasSubstr("pageView")));
}

TEST_F(ViewChangesTest, ASetEmptiedAndAllStavesShownAgainAreListed) {
    // Scroll view and set 5 are chosen before the mark, so the marked state is scroll view showing
    // set 5.
    FXSim_SetPageView(m_doc, 0);
    Run('StS5');
    ASSERT_NE(FXSim_MarkDocument(m_doc), 0);
    Run('StS0');
    EDataID id{};
    id.other.cmper1 = 65504;
    // The deletion must report success; the listing then gives set 5 as empty.
    ASSERT_NE(FX_DeleteEData('SOIu', &id, 0x09000000), 0);
    EXPECT_THAT(Listed(), HasSubstr("View\n"
                                    "  scroll view shows all staves (was set 5)\n"
                                    "  set 5: empty (was staff 3 at 0)\n"));
}

TEST_F(ViewChangesTest, ARowThatSaysMoreThanStaffAndDistanceIsAlsoAmongTheRecords) {
    EDTInstrumentUsed odd = StaffSetRow(2, -40);
    // A field beyond the staff and distance makes the row say more than the set's line can show,
    // so the row is also listed as a record under its id.
    odd.word14 = 7;
    PutStaffSetRow(6, 1, odd);
    const std::string listed = Listed();
    EXPECT_THAT(listed, HasSubstr("  set 6: staff 2 at -40 (was empty)\n"));
    EXPECT_THAT(listed, HasSubstr("SOIu {\"cmper1\":65505,\"inci\":0}"));
}

TEST_F(ViewChangesTest, NothingIsListedForTheViewWhenItStaysAsItWas) {
    Run('VwPg');
    // Running the command twice leaves the view as it was at the mark, so no View section is
    // written.
    Run('VwPg');
    EXPECT_THAT(Listed(), Not(HasSubstr("View\n")));
}

// --view-mode: what the first score's window shows while the plug-in runs, kept in the score written.
struct ViewModeCase {
    const char* label;
    const char* viewMode;
    bool scoreInScrollView;
    bool writtenInScrollView;
};

class ViewModeRunTest : public RunCommandTest, public ::testing::WithParamInterface<ViewModeCase> {};

TEST_P(ViewModeRunTest, TheWindowShowsTheViewAskedFor) {
    const ViewModeCase& c = GetParam();
    RunOptions options = Options("Yarvex", "string-quartet.json");
    // For a scroll-view input, a window object with pageView 0 is inserted after the score's name
    // line, and the run reads that copy instead of the example.
    if (c.scoreInScrollView) {
        std::string text = FileText(Example("string-quartet.json"));
        const std::string name = "\"name\": \"String Quartet\",\n";
        text.insert(
            text.find(name) + name.size(),
            "  \"window\": {\"pageView\": 0, \"zoomPercent\": 100, \"pageShown\": 1, \"partShown\": 0},\n");
        const fs::path input = m_folder / "scroll.json";
        std::ofstream(input) << text;
        options.scorePaths = {input.string()};
    }
    options.measures = "1:3-3";
    options.viewMode = c.viewMode;
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string written = FileText(m_folder / "out.json");
    // The written score counts as being in scroll view exactly when it contains "pageView": 0.
    EXPECT_EQ(written.find("\"pageView\": 0") != std::string::npos, c.writtenInScrollView) << written;
    // The view the option sets is not reported as a change the plug-in made.
    EXPECT_THAT(m_out.str(), Not(HasSubstr("View\n")));
}

// An empty view mode keeps the score's own view; "page" or "scroll" overrides it in the written
// score.
INSTANTIATE_TEST_SUITE_P(ViewModes, ViewModeRunTest,
                         ::testing::Values(ViewModeCase{"AsTheScoreHasIt", "", false, false},
                                           ViewModeCase{"ScrollAsked", "scroll", false, true},
                                           ViewModeCase{"PageAskedOfAScrollScore", "page", true, false},
                                           ViewModeCase{"ScrollScoreAsItHasIt", "", true, true}),
                         CaseLabel);

}  // namespace
