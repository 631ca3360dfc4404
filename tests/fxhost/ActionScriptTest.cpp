/*
 * Checks the parser that turns action-script text into steps carrying FXSim actions.
 * ParseActionLine reads one line into an optional vector of steps and writes a message into the
 * error string when it fails. ParseActionScript reads a stream line by line, skips blank lines and
 * lines starting with '#', accepts CRLF endings, and starts each fault message with the number of
 * the faulty line. A step holds either a DialogStep with an FXSimAction and typed text, or a
 * PutFileStep with an optional folder and name reply.
 */
#include "ActionScript.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "CaseNames.h"

namespace {

using case_names::PrintTo;

// A failure is recorded unless exactly one step came back. std::get throws if that step is not a
// DialogStep.
FXSimAction OnlyAction(const std::optional<std::vector<ScriptStep>>& steps) {
    EXPECT_TRUE(steps.has_value());
    EXPECT_EQ(steps->size(), 1u);
    return std::get<DialogStep>(steps->front()).action;
}

struct LineCase {
    const char* label;
    const char* line;
    FXSimActionKind kind;
    twobyte dialog;
    fourbyte item;
    fourbyte value;
};

class ActionLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ActionLineTest, ReadsTheAction) {
    std::string error;
    // Each case checks the kind, dialog, item and value fields of the single action.
    const auto steps = ParseActionLine(GetParam().line, error);
    ASSERT_TRUE(steps) << error;
    const FXSimAction action = OnlyAction(steps);
    EXPECT_EQ(action.kind, GetParam().kind);
    EXPECT_EQ(action.dialog, GetParam().dialog);
    EXPECT_EQ(action.item, GetParam().item);
    EXPECT_EQ(action.value, GetParam().value);
}

// For set, on is stored as 1 and off as 0 in value. Key stores the typed character in value, and
// wait stores its milliseconds there with dialog 0. Actions that take no item leave item 0.
INSTANTIATE_TEST_SUITE_P(Actions, ActionLineTest,
                         testing::Values(LineCase{"Click", "click 20006 7", FXSIM_CLICK, 20006, 7, 0},
                                         LineCase{"Choose", "choose 20003 5 2", FXSIM_CHOOSE, 20003, 5, 2},
                                         LineCase{"SetOn", "set 20900 25 on", FXSIM_SET, 20900, 25, 1},
                                         LineCase{"SetOff", "set 20900 9 off", FXSIM_SET, 20900, 9, 0},
                                         LineCase{"CloseAfterBlanks", "  close 20001", FXSIM_CLOSE_REQUEST,
                                                  20001, 0, 0},
                                         LineCase{"CloseBox", "closebox 20001", FXSIM_CLOSE_BOX, 20001, 0, 0},
                                         LineCase{"Activate", "activate 20300", FXSIM_ACTIVATE, 20300, 0, 0},
                                         LineCase{"Paint", "paint 20300", FXSIM_PAINT, 20300, 0, 0},
                                         LineCase{"Key", "key 20300 a", FXSIM_KEY, 20300, 0, u'a'},
                                         LineCase{"Wait", "wait 250", FXSIM_ADVANCE_TIME, 0, 0, 250},
                                         LineCase{"AlertNo", "alert no", FXSIM_ALERT_ANSWER, 0, 0, 7},
                                         LineCase{"AlertOk", "alert ok", FXSIM_ALERT_ANSWER, 0, 0, 1}),
                         CaseLabel);

TEST(ActionLine, TypeKeepsTheRestOfTheLineAsTyped) {
    std::string error;
    // Everything after the item is kept as typed, double space included. When nothing follows the
    // item, the text is empty.
    const auto steps = ParseActionLine("type 20003 7 My  saved setting", error);
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(std::get<DialogStep>(steps->front()).text, "My  saved setting");
    EXPECT_EQ(OnlyAction(steps).item, 7);

    const auto empty = ParseActionLine("type 20003 7", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_EQ(std::get<DialogStep>(empty->front()).text, "");
}

TEST(ActionLine, ClickAtTakesThePointAndModifiers) {
    std::string error;
    // The point lands in h and v, and both named modifier keys combine into one mask.
    const auto steps = ParseActionLine("clickat 20300 40 25 shift command", error);
    ASSERT_TRUE(steps) << error;
    const FXSimAction action = OnlyAction(steps);
    EXPECT_EQ(action.h, 40);
    EXPECT_EQ(action.v, 25);
    EXPECT_EQ(action.modifiers, 0x0300u);
}

TEST(ActionLine, FontChoiceAndCancel) {
    std::string error;
    // The font action takes number, size and effects in that order. "font cancel" gives a separate
    // action kind.
    const FXSimAction chosen = OnlyAction(ParseActionLine("font 3 12 1", error));
    EXPECT_EQ(chosen.kind, FXSIM_FONT_CHOICE);
    EXPECT_EQ(chosen.font, 3);
    EXPECT_EQ(chosen.size, 12);
    EXPECT_EQ(chosen.effects, 1);
    EXPECT_EQ(OnlyAction(ParseActionLine("font cancel", error)).kind, FXSIM_FONT_CANCEL);
}

TEST(ActionLine, PutFileRepliesAndCancel) {
    std::string error;
    const auto chosen = ParseActionLine("putfile /tmp/out report.txt", error);
    ASSERT_TRUE(chosen) << error;
    // Folder and name fill the reply, while "putfile cancel" leaves the reply empty.
    const auto& reply = std::get<PutFileStep>(chosen->front()).reply;
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->folder, "/tmp/out");
    EXPECT_EQ(reply->name, "report.txt");
    const auto cancelled = ParseActionLine("putfile cancel", error);
    ASSERT_TRUE(cancelled) << error;
    EXPECT_FALSE(std::get<PutFileStep>(cancelled->front()).reply);
}

struct FaultCase {
    const char* label;
    const char* line;
    const char* reason;
};

class ActionFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(ActionFaultTest, ExplainsTheFault) {
    std::string error;
    EXPECT_FALSE(ParseActionLine(GetParam().line, error));
    // find only requires the reason to appear in the message, so surrounding context is allowed.
    // The cases show that an extra word, a zero item, entry or font size, and a numeric state for
    // set are all refused.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ActionFaultTest,
    testing::Values(
        FaultCase{"UnknownAction", "press 20006 1", "\"press\" is not an action"},
        FaultCase{"ClickWithoutItem", "click 20006", "expected click DIALOG ITEM"},
        FaultCase{"ClickWithAWordTooMany", "click 20006 1 2", "expected click DIALOG ITEM"},
        FaultCase{"DialogNotANumber", "click about 1", "\"about\" is not a dialog id"},
        FaultCase{"ItemZero", "click 20006 0", "\"0\" is not an item number"},
        FaultCase{"EntryZero", "choose 20003 5 0", "is not an entry number"},
        FaultCase{"SetWithoutState", "set 20900 25", "expected set DIALOG ITEM on|off"},
        FaultCase{"SetWithAWordTooMany", "set 20900 25 on now", "expected set DIALOG ITEM on|off"},
        FaultCase{"SetToANumber", "set 20900 25 1", "\"1\" is not a state (on, off)"},
        FaultCase{"UnknownModifierKey", "clickat 20300 4 5 control", "\"control\" is not a modifier key"},
        FaultCase{"KeyOfTwoCharacters", "key 20300 ab", "\"ab\" is not one character"},
        FaultCase{"UnknownAlertAnswer", "alert maybe", "expected alert ok|cancel|yes|no"},
        FaultCase{"WaitWithoutTime", "wait soon", "expected wait MILLISECONDS"},
        FaultCase{"FontSizeZero", "font 3 0 1", "expected font NUMBER SIZE EFFECTS"},
        FaultCase{"PutFileWithoutName", "putfile /tmp", "expected putfile FOLDER NAME"}),
    CaseLabel);

TEST(ActionScript, LinesEndedByCrLfGiveTheSameActions) {
    std::istringstream lf("type 20003 7 My setting\nclick 20006 1\n");
    // The CRLF script adds a comment line and an empty line yet must give the same steps. "My
    // setting" shows that the '\r' is not kept in the typed text.
    std::istringstream crlf("type 20003 7 My setting\r\n# a comment\r\n\r\nclick 20006 1\r\n");
    std::string error;
    const auto expected = ParseActionScript(lf, error);
    ASSERT_TRUE(expected) << error;
    const auto steps = ParseActionScript(crlf, error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), expected->size());
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const auto& step = std::get<DialogStep>((*steps)[i]);
        const auto& want = std::get<DialogStep>((*expected)[i]);
        EXPECT_EQ(step.text, want.text);
        EXPECT_EQ(step.action.kind, want.action.kind);
        EXPECT_EQ(step.action.item, want.action.item);
    }
    EXPECT_EQ(std::get<DialogStep>(steps->front()).text, "My setting");
}

TEST(ActionScript, SkipsBlankAndCommentLinesAndNamesTheFaultyLine) {
    std::istringstream good("# the about box\n\nclick 20006 7\nalert ok\nclick 20006 1\n");
    std::string error;
    const auto steps = ParseActionScript(good, error);
    ASSERT_TRUE(steps) << error;
    // Of the five lines, the comment and the blank line give no steps, which leaves three.
    EXPECT_EQ(steps->size(), 3u);

    std::istringstream bad("click 20006 7\nclick 20006 x\n");
    EXPECT_FALSE(ParseActionScript(bad, error));
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}

}  // namespace
