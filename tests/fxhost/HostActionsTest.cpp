// The user's changes in the host while a window stays open, through `fxhost run`: a selection made in a
// score, another score made current and the menu item chosen again, played between the dialog actions;
// and how their lines are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActionScript.h"
#include "CaseNames.h"
#include "RunCommand.h"
#include "RunCommandFixture.h"

namespace {

using case_names::PrintTo;

// Parses one action line and returns its single host step. A parse error, more than one step or a
// step of another kind adds a test failure and yields a default HostStep, so the caller's own
// checks then fail as well.
HostStep OnlyHostStep(const std::string& line) {
    std::string error;
    const auto steps = ParseActionLine(line, error);
    EXPECT_TRUE(steps.has_value()) << error;
    if (!steps || steps->size() != 1 || !std::holds_alternative<HostStep>(steps->front())) {
        ADD_FAILURE() << line << " is not one host step";
        return {};
    }
    return std::get<HostStep>(steps->front());
}

TEST(HostActionLine, SelectTakesTheScoreTheMeasuresAndTheStaves) {
    // The measures and staves are kept as the text given ("3:2-5:3" and "1-2"), while the score
    // becomes the number 2.
    const HostStep step = OnlyHostStep("select 2 3:2-5:3 1-2");
    EXPECT_EQ(step.kind, HostStep::Kind::kSelect);
    EXPECT_EQ(step.score, 2);
    EXPECT_EQ(step.measures, "3:2-5:3");
    EXPECT_EQ(step.staves, "1-2");
    // "none" in place of measures still gives a select step, but with an empty measure text.
    const HostStep none = OnlyHostStep("select 1 none");
    EXPECT_EQ(none.kind, HostStep::Kind::kSelect);
    EXPECT_TRUE(none.measures.empty());
}

TEST(HostActionLine, ScoreAndMenu) {
    const HostStep score = OnlyHostStep("score 3");
    EXPECT_EQ(score.kind, HostStep::Kind::kCurrent);
    EXPECT_EQ(score.score, 3);
    // Modifier names combine into one mask: shift and option together give 0x0A00, and a bare menu
    // gives 0.
    const HostStep menu = OnlyHostStep("menu shift option");
    EXPECT_EQ(menu.kind, HostStep::Kind::kMenu);
    EXPECT_EQ(menu.modifiers, 0x0A00u);
    EXPECT_EQ(OnlyHostStep("menu").modifiers, 0u);
}

// A line that must be refused, with a piece of text the error has to contain. The piece is matched
// as a substring, so the rest of the message may vary.
struct HostFaultCase {
    const char* label;
    const char* line;
    const char* reason;
};

class HostActionFaultTest : public testing::TestWithParam<HostFaultCase> {};

TEST_P(HostActionFaultTest, IsRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(ParseActionLine(GetParam().line, error).has_value());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// A score of 0, measures that are not numbers, staves after none, a score command without a number
// and an unknown modifier are each refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, HostActionFaultTest,
    testing::Values(HostFaultCase{"SelectWithoutMeasures", "select 1", "expected select SCORE MEASURES"},
                    HostFaultCase{"ScoreZero", "select 0 1-2", "expected select SCORE MEASURES"},
                    HostFaultCase{"BadMeasures", "select 1 x-2", "x"},
                    HostFaultCase{"NoneWithStaves", "select 1 none 1-2", "expected select SCORE MEASURES"},
                    HostFaultCase{"ScoreWithoutNumber", "score", "expected score SCORE"},
                    HostFaultCase{"MenuKey", "menu control", "\"control\" is not a modifier key"}),
    CaseLabel);

class RunWithHostActionsTest : public RunCommandTest {};

// Grelvin takes the bassoon's tenor clef of measure 3 as its source when its window opens; the user then
// selects the oboe's measures 5 to 8, and Go copies the clef there.
TEST_F(RunWithHostActionsTest, ASelectionMadeWhileTheWindowIsOpenIsWhereGoCopies) {
    // The run opens on measure 3 of staff 2. The steps of each action line are appended in order,
    // so the selection step lands between the dialog's clicks.
    RunOptions options = Options("Grelvin", "barline-beams.json");
    options.measures = "3";
    options.staves = "2";
    for (const char* line :
         {"click 20500 25", "set 20500 7 on", "select 1 5-8 1", "click 20500 1", "click 20500 2"}) {
        std::string error;
        const auto steps = ParseActionLine(line, error);
        ASSERT_TRUE(steps) << error;
        options.steps.insert(options.steps.end(), steps->begin(), steps->end());
    }
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string out = m_out.str();
    // Each of measures 5 to 8 of cmper1 1 must show the same six-byte change, from all zeros to a
    // value starting with 03.
    for (const char* measure : {"5", "6", "7", "8"}) {
        EXPECT_NE(out.find(std::string("SDGF {\"cmper1\":1,\"cmper2\":") + measure +
                           ",\"inci\":0}: hex "
                           "\"000000000000\" -> \"030000000000\""),
                  std::string::npos)
            << out;
    }
    // Measure 4, just outside the selection, must not appear changed anywhere.
    EXPECT_EQ(out.find("\"cmper2\":4,"), std::string::npos) << out;
    // The undo step is named after the selected measures.
    EXPECT_NE(out.find("Undo step: \"Grelvin 5-8\""), std::string::npos) << out;
}

TEST_F(RunWithHostActionsTest, TheSecondScoreMadeCurrentTakesTheCopy) {
    // A copy of the example is given as a second score with its own output path, so the run has
    // two scores to switch between.
    const fs::path copy = m_folder / "copy.json";
    fs::copy_file(Example("barline-beams.json"), copy);
    RunOptions options = Options("Grelvin", "barline-beams.json");
    options.scorePaths.push_back(copy.string());
    options.outputPaths.push_back((m_folder / "copy.out.json").string());
    options.measures = "3";
    options.staves = "2";
    for (const char* line : {"click 20500 25", "set 20500 7 on", "score 2", "select 2 1-2 1", "click 20500 1",
                             "click 20500 2"}) {
        std::string error;
        const auto steps = ParseActionLine(line, error);
        ASSERT_TRUE(steps) << error;
        options.steps.insert(options.steps.end(), steps->begin(), steps->end());
    }
    ASSERT_EQ(RunPlugIn(options, m_out, m_err), 0) << m_err.str();
    const std::string out = m_out.str();
    // The SDGF change of measure 2 is searched for only after the copy's heading, so it must
    // belong to the second score.
    const std::size_t second = out.find("Score " + copy.string() + ":");
    ASSERT_NE(second, std::string::npos) << out;
    EXPECT_NE(out.find("(current):\nNothing changed."), std::string::npos) << out;
    EXPECT_NE(out.find("SDGF {\"cmper1\":1,\"cmper2\":2,\"inci\":0}", second), std::string::npos) << out;
}

TEST_F(RunWithHostActionsTest, AScoreThatWasNotGivenFailsTheRun) {
    RunOptions options = Options("Grelvin", "barline-beams.json");
    std::string error;
    // Only one score is given, so making score 2 current must end the run with status 1 and an
    // error that counts the scores given.
    const auto steps = ParseActionLine("score 2", error);
    ASSERT_TRUE(steps) << error;
    options.steps = *steps;
    const auto close = ParseActionLine("click 20500 2", error);
    options.steps.insert(options.steps.end(), close->begin(), close->end());
    EXPECT_EQ(RunPlugIn(options, m_out, m_err), 1);
    EXPECT_NE(m_err.str().find("there is no score 2 (1 given)"), std::string::npos) << m_err.str();
}

}  // namespace
