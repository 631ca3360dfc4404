/*
 * Tests how the simulator answers FX_AlertMessage from a queue of scripted answers. Answers are
 * consumed one per alert, in the order they were queued, and each alert is logged under "alert" as
 * its type followed by its text. A queued answer may require a type and a text; -1 and null accept
 * any, as the ordered test shows. When nothing is queued, or the queued answer does not fit the
 * alert, one failure is reported, the answer is still consumed and the alert returns its cautious
 * button. FXSim_Reset empties the queue.
 */
#include <ostream>
#include <string>

#include "CaseNames.h"
#include "EngineTest.h"
#include "FXFunctions.h"
#include "RecordTestHelpers.h"

namespace {

using case_names::PrintTo;

using AlertMessageTest = EngineTest;

// Passes null and 0 for the first and third arguments, so only the type and the text vary between
// tests.
twobyte Alert(twobyte type, const char* text) {
    return FX_AlertMessage(nullptr, type, 0, text, kVersion);
}

// A queued answer that the alert's type offers. As the case labels name them, type 0 takes 1, type
// 1 takes 1 or 2, and type 4 takes 6 or 7.
struct AnswerCase {
    const char* label;
    twobyte type;
    twobyte answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << "type " << c.type << " answer " << c.answer;
}

class AlertAnswerTest : public EngineTestWithParam<AnswerCase> {};

TEST_P(AlertAnswerTest, ScriptedAnswerIsReturnedAndTheAlertLogged) {
    const AnswerCase& c = GetParam();
    // The answer names the alert's exact type and text, so it matches and is returned unchanged.
    FXSim_QueueAlertAnswer(c.answer, c.type, "Proceed?");
    EXPECT_EQ(Alert(c.type, "Proceed?"), c.answer);
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
    ASSERT_EQ(FXSim_LogCount("alert"), 1u);
    // The log line is the type in decimal, one space, then the text, for example "4 Proceed?".
    EXPECT_EQ(std::string(FXSim_LogLine("alert", 0)), std::to_string(c.type) + " Proceed?");
}

INSTANTIATE_TEST_SUITE_P(Offered, AlertAnswerTest,
                         ::testing::Values(AnswerCase{"OkToOk", 0, 1}, AnswerCase{"OkToOkCancel", 1, 1},
                                           AnswerCase{"CancelToOkCancel", 1, 2},
                                           AnswerCase{"YesToYesNo", 4, 6}, AnswerCase{"NoToYesNo", 4, 7}),
                         CaseLabel);

// Without a usable answer the alert is reported and answered with its cautious button.
struct FallbackCase {
    const char* name;
    twobyte type;
    bool queued;
    twobyte answer;
    twobyte expectedType;
    const char* expectedText;
    twobyte fallback;
    const char* reportMentions;
};

class AlertFallbackTest : public EngineTestWithParam<FallbackCase> {};

TEST_P(AlertFallbackTest, IsReportedAndAnsweredCautiously) {
    const FallbackCase& c = GetParam();
    failures.expect();
    if (c.queued) {
        FXSim_QueueAlertAnswer(c.answer, c.expectedType, c.expectedText);
    }
    EXPECT_EQ(Alert(c.type, "Replace all?"), c.fallback);
    ASSERT_EQ(failures.reports().size(), 1u);
    EXPECT_NE(failures.reports()[0].find(c.reportMentions), std::string::npos) << failures.reports()[0];
    // A rejected answer is consumed as well, so the queue is empty afterwards in the queued cases
    // too.
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
}

// Example: YesToOkCancel queues 6 for a type 1 alert. Type 1 does not offer 6, so the report
// mentions "not offered" and 2 is returned. OtherText queues for "Delete all?", the alert asks
// "Replace all?", so the report mentions "expected".
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertFallbackTest,
    ::testing::Values(FallbackCase{"MissingOk", 0, false, 0, -1, nullptr, 1, "no scripted answer"},
                      FallbackCase{"MissingOkCancel", 1, false, 0, -1, nullptr, 2, "no scripted answer"},
                      FallbackCase{"MissingYesNo", 4, false, 0, -1, nullptr, 7, "no scripted answer"},
                      FallbackCase{"YesToOkCancel", 1, true, 6, -1, nullptr, 2, "not offered"},
                      FallbackCase{"CancelToOk", 0, true, 2, -1, nullptr, 1, "not offered"},
                      FallbackCase{"OkToYesNo", 4, true, 1, -1, nullptr, 7, "not offered"},
                      FallbackCase{"OtherType", 4, true, 6, 1, nullptr, 7, "expected"},
                      FallbackCase{"OtherText", 1, true, 1, 1, "Delete all?", 2, "expected"},
                      FallbackCase{"UnknownType", 3, true, 1, -1, nullptr, 1, "unknown"}),
    CaseLabel);

TEST_F(AlertMessageTest, AnswersAreUsedInOrder) {
    // The first answer accepts any type and any text, the second accepts any type 4 alert, and the
    // third accepts any type as long as the text is "Second".
    FXSim_QueueAlertAnswer(6, -1, nullptr);
    FXSim_QueueAlertAnswer(7, 4, nullptr);
    FXSim_QueueAlertAnswer(2, -1, "Second");
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 3u);
    // The alert's own text "First" does not matter, because the answer at the head of the queue
    // has no text condition.
    EXPECT_EQ(Alert(4, "First"), 6);
    EXPECT_EQ(Alert(4, "Again"), 7);
    EXPECT_EQ(Alert(1, "Second"), 2);
    EXPECT_EQ(FXSim_LogCount("alert"), 3u);
}

TEST_F(AlertMessageTest, LongTextIsCutAtTheHostsLimit) {
    FXSim_QueueAlertAnswer(1, 0, nullptr);
    const std::string text(1500, 'x');
    EXPECT_EQ(Alert(0, text.c_str()), 1);
    // The log keeps 1023 of the 1500 characters, so longer alert text is cut before it is shown
    // and logged.
    EXPECT_EQ(std::string(FXSim_LogLine("alert", 0)), "0 " + std::string(1023, 'x'));
}

TEST_F(AlertMessageTest, ResetForgetsQueuedAnswers) {
    FXSim_QueueAlertAnswer(1, 0, nullptr);
    // The answer is queued but never used, so only the reset can have emptied the queue.
    FXSim_Reset();
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 0u);
}

}  // namespace
