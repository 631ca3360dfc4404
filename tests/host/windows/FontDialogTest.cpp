/*
 * Tests the simulated font dialog. A queued font choice is written into the EFontChoice and the
 * call answers non-zero, while a queued cancel answers 0 and leaves the entry unchanged. A missing
 * or mismatched front action is reported and the call answers 0.
 */
#include <gmock/gmock.h>

#include "DialogTestFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FontDialogTest : public DialogTest {
protected:
    tbool Show() { return FX_FontDialog_UTF16(nullptr, &entry, u"Text font", 0, 0, kDialogVersion); }

    // Starting values 4, 12 and 0, which the cancel and failure tests check are left alone.
    EFontChoice entry{4, 12, 0};
};

TEST_F(FontDialogTest, ScriptedChoiceIsWrittenIntoTheEntry) {
    Queue(FontChoice(7, 14, 3));
    EXPECT_NE(Show(), 0);
    EXPECT_EQ(entry.font, 7);
    EXPECT_EQ(entry.size, 14);
    EXPECT_EQ(entry.effects, 3);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

TEST_F(FontDialogTest, ScriptedCancelLeavesTheEntry) {
    Queue(Simple(FXSIM_FONT_CANCEL, 0));
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(entry.font, 4);
    EXPECT_EQ(entry.size, 12);
    EXPECT_EQ(FXSim_PendingActions(), 0u);
}

TEST_F(FontDialogTest, WithoutAScriptedChoiceItIsReportedAndCancelled) {
    failures.expect();
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(entry.font, 4);
    EXPECT_THAT(failures.reports(),
                ElementsAre(HasSubstr("no scripted font choice for the font dialog \"Text font\"")));
}

TEST_F(FontDialogTest, AnotherActionInFrontIsReportedAndKept) {
    failures.expect();
    // An alert answer at the front is not a font choice, so it stays queued.
    FXSim_QueueAlertAnswer(1, -1, nullptr);
    EXPECT_EQ(Show(), 0);
    EXPECT_THAT(
        failures.reports(),
        ElementsAre(HasSubstr("the font dialog \"Text font\" waits for a font choice, but the next action "
                              "is alert answer 1")));
    EXPECT_EQ(FXSim_PendingAlertAnswers(), 1u);
}

TEST_F(FontDialogTest, MissingEntryIsRefused) {
    Queue(FontChoice(7, 14, 3));
    EXPECT_EQ(FX_FontDialog_UTF16(nullptr, nullptr, u"Text font", 0, 0, kDialogVersion), 0);
    EXPECT_EQ(FXSim_LogCount("protocol"), 1u);
    // The refused call took nothing from the queue.
    EXPECT_EQ(FXSim_PendingActions(), 1u);
}

}  // namespace
