// The suite's alert dialog with its don't-show-again box, answered through scripted clicks; the stored
// answers it leaves; and the host's plain alerts.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNames.h"
#include "DialogScript.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FrameworkDialogs.h"
#include "platform/TestControls.h"
#include "platform/Windows.h"

namespace {

using case_names::PrintTo;

using namespace dialogscript;

constexpr long kQuestion = 30001;   // "Work on the whole document?"
constexpr long kFormatted = 30004;  // "Shown with %d and %s."
constexpr long kYes = FinPIAlert::kAnswerYes;
constexpr long kNo = FinPIAlert::kAnswerNo;

// Laid out like the stored four-byte record, the hidden flag first, then the answer; the defaulted
// == lets EXPECT_EQ compare optionals of it.
struct Record {
    twobyte hidden;
    twobyte answer;
    bool operator==(const Record&) const = default;
};

// The stored answer of question id as {flag, answer}; nothing when no 4-byte record is stored.
std::optional<Record> Stored(long id) {
    Record record{};
    if (FinPIUtil::QLFX_GetSettings('CKAT', static_cast<short>(id), &record, sizeof record,
                                    "Dont Show Again Alert", nullptr) != sizeof record) {
        // A missing record and a record of any other size, such as the two-byte one the
        // short-record cases plant, both give nothing.
        return std::nullopt;
    }
    return record;
}

// Writes raw bytes of any size, so a test can plant records the alert itself never writes.
void StoreBytes(long id, const void* data, long size) {
    ASSERT_TRUE(
        FinPIUtil::QLFX_PutSettings('CKAT', static_cast<short>(id), data, size, "Dont Show Again Alert", 0));
}

// The user ticks the box (or not) and presses a button of the next alert.
void Answer(fourbyte button, bool tick) {
    // The tick is scripted before the button, since clicks are used in the order queued.
    if (tick) {
        Click(kAlertDialog, FinPIAlert::kDontShowAgain);
    }
    Click(kAlertDialog, button);
}

using FinPIAlertTest = DialogTest;

TEST_F(FinPIAlertTest, AYesNoQuestionAnsweredNoWithTheBoxTickedIsNotAskedAgain) {
    // Button 2 of a yes/no alert is No.
    Answer(FinPIAlert::kButton2, true);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, kQuestion), kNo);
    EXPECT_EQ(Stored(kQuestion), (Record{1, kNo}));
    // Asserted so that the count of one after the second call proves it showed nothing.
    ASSERT_EQ(Shown().size(), 1u);

    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, kQuestion), kNo);
    EXPECT_EQ(Shown().size(), 1u) << "answered silently";
    short answer = 0;
    EXPECT_TRUE(FinPIAlert::GetAlertCheckAgainResult(&m_owner, FinPIAlert::kYesNo, kQuestion, &answer));
    EXPECT_EQ(answer, kNo);
}

TEST_F(FinPIAlertTest, AnAnswerToRememberThatTheStoreCannotKeepIsAnError) {
    // With writes failing, a ticked answer that must be kept still returns No but leaves a pending
    // FinPIConfigWriteError.
    platform::testing::failPreferenceWrites(true);
    Answer(FinPIAlert::kButton2, true);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, kQuestion), kNo);
    ASSERT_NE(FinPIPendingError::Peek(), nullptr);
    EXPECT_NE(dynamic_cast<const FinPIConfigWriteError*>(FinPIPendingError::Peek()), nullptr);
}

TEST_F(FinPIAlertTest, AnAnswerNotToRememberNeedsNoWrite) {
    platform::testing::failPreferenceWrites(true);
    // Button 1, unticked, answers Yes, and no error is pending even though writes fail.
    Answer(FinPIAlert::kButton1, false);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, kQuestion), kYes);
    EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
}

TEST_F(FinPIAlertTest, AnOKCancelAlertCancelledWithTheBoxTickedIsShownAgain) {
    Answer(FinPIAlert::kButton2, true);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kOKCancel, kQuestion),
              FinPIAlert::kAnswerCancel);
    // Cancel with the box ticked stores {0, OK}: not hidden, so the next ask shows the alert
    // again.
    EXPECT_EQ(Stored(kQuestion), (Record{0, FinPIAlert::kAnswerOK}));

    Answer(FinPIAlert::kButton1, false);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kOKCancel, kQuestion),
              FinPIAlert::kAnswerOK);
    EXPECT_EQ(Shown().size(), 2u);
}

struct AnswerCase {
    const char* label;
    utwobyte type;
    // Zero makes the test press the close box instead of a button.
    fourbyte button;  // 0: the close box
    bool tick;
    twobyte answer;
    Record stored;
};

class FinPIAlertAnswerTest : public DialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(FinPIAlertAnswerTest, GivesTheButtonsAnswerAndStoresWhatItShould) {
    const AnswerCase& c = GetParam();
    // Answer always presses a button, so the close box takes its own branch, ticking first when
    // asked.
    if (c.button == 0) {
        if (c.tick) {
            Click(kAlertDialog, FinPIAlert::kDontShowAgain);
        }
        CloseBox(kAlertDialog);
    } else {
        Answer(c.button, c.tick);
    }
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, c.type, kQuestion), c.answer);
    EXPECT_EQ(Stored(kQuestion), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FinPIAlertAnswerTest,
    ::testing::Values(AnswerCase{"YesTicked", FinPIAlert::kYesNo, 1, true, kYes, {1, kYes}},
                      AnswerCase{"YesUnticked", FinPIAlert::kYesNo, 1, false, kYes, {0, kYes}},
                      AnswerCase{"NoUnticked", FinPIAlert::kYesNo, 2, false, kNo, {0, kNo}},
                      AnswerCase{"OKTicked", FinPIAlert::kOKCancel, 1, true, 1, {1, 1}},
                      AnswerCase{"OKAloneTicked", FinPIAlert::kOK, 1, true, 1, {1, 1}},
                      AnswerCase{"YesNoClosedCountsAsNo", FinPIAlert::kYesNo, 0, true, kNo, {0, kYes}},
                      AnswerCase{"OKCancelClosedCountsAsCancel", FinPIAlert::kOKCancel, 0, true, 2, {0, 1}},
                      AnswerCase{"OKClosedCountsAsOK", FinPIAlert::kOK, 0, false, 1, {0, 1}}),
    CaseLabel);

TEST_F(FinPIAlertTest, TheBoxTickedTwiceIsClearAgain) {
    // A second tick here toggles the box back off, so the stored flag is 0.
    Click(kAlertDialog, FinPIAlert::kDontShowAgain);
    Answer(FinPIAlert::kButton1, true);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kYesNo, kQuestion), kYes);
    EXPECT_EQ(Stored(kQuestion), (Record{0, kYes}));
}

TEST_F(FinPIAlertTest, TheTextIsAFormatForTheExtraArguments) {
    Answer(FinPIAlert::kButton1, false);
    // The extra arguments 3 and "four" fill the %d and %s of question 30004's text.
    FinPIAlert::AlertStrIDCheckAgain(&m_owner, FinPIAlert::kOK, kFormatted, 3, "four");
    EXPECT_EQ(QuestionsAsked(), std::vector<std::string>{"Shown with 3 and four."});
}

struct ShortRecordCase {
    const char* label;
    utwobyte type;
    twobyte answer;
};

class FinPIAlertShortRecordTest : public DialogTest, public ::testing::WithParamInterface<ShortRecordCase> {};

TEST_P(FinPIAlertShortRecordTest, AFlagWithoutAnswerGivesTheTypesFirstButton) {
    // A two-byte record holding only the hidden flag: the type's first button is answered without
    // showing anything, and the record is written back as four bytes.
    const twobyte flag = 1;
    StoreBytes(kQuestion, &flag, sizeof flag);
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(&m_owner, GetParam().type, kQuestion), GetParam().answer);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Stored(kQuestion), (Record{1, GetParam().answer})) << "written back whole";
}

INSTANTIATE_TEST_SUITE_P(Types, FinPIAlertShortRecordTest,
                         ::testing::Values(ShortRecordCase{"YesNo", FinPIAlert::kYesNo, kYes},
                                           ShortRecordCase{"OKCancel", FinPIAlert::kOKCancel, 1},
                                           ShortRecordCase{"OK", FinPIAlert::kOK, 1}),
                         CaseLabel);

TEST_F(FinPIAlertTest, EveryAlertWritesItsRecordWhenDestroyed) {
    {
        // Built and destroyed without being shown; the destructor alone writes {0, Yes}.
        FinPIAlert alert(m_owner, kQuestion, FinPIAlert::kYesNo, kAlertDialog, FinPIAlert::kDialogName);
        EXPECT_FALSE(alert.Hidden());
        EXPECT_STREQ(alert.Text(), "Work on the whole document?");
    }
    EXPECT_EQ(Stored(kQuestion), (Record{0, kYes}));
}

TEST_F(FinPIAlertTest, SettingAnAnswerKeepsTheFlag) {
    const Record hidden{1, kYes};
    StoreBytes(kQuestion, &hidden, sizeof hidden);
    // Setting an answer replaces only the answer field, so the stored hidden flag of 1 survives.
    FinPIAlert::SetAlertCheckAgainResult(&m_owner, FinPIAlert::kYesNo, kQuestion, kNo);
    EXPECT_EQ(Stored(kQuestion), (Record{1, kNo}));

    const Record shown{0, kYes};
    StoreBytes(kQuestion, &shown, sizeof shown);
    short answer = 0;
    // With the flag 0 the call returns false and leaves answer at its value of 0.
    EXPECT_FALSE(FinPIAlert::GetAlertCheckAgainResult(&m_owner, FinPIAlert::kYesNo, kQuestion, &answer));
    EXPECT_EQ(answer, 0);
}

// An alert that reports how its buttons look once it is initialised.
class AlertProbe : public FinPIAlert {
public:
    AlertProbe(FinPI& owner, utwobyte type) : FinPIAlert(owner, kQuestion, type, kAlertDialog, kDialogName) {}
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override {
        // The captures are taken before the base's OnInitializeWindow runs; its result is returned
        // unchanged.
        for (int item : {kButton1, kButton2}) {
            const std::u16string caption = platform::windows::itemText(dlg, item);
            buttons.push_back(platform::windows::isItemVisible(dlg, item)
                                  ? std::string(caption.begin(), caption.end())
                                  : "hidden");
        }
        checkBox = platform::windows::itemRect(dlg, kDontShowAgain);
        return FinPIAlert::OnInitializeWindow(dlg);
    }
    std::vector<std::string> buttons;
    platform::Rect checkBox;
};

struct ButtonsCase {
    const char* label;
    utwobyte type;
    std::vector<std::string> buttons;
    bool invalid;
};

class FinPIAlertButtonsTest : public DialogTest, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(FinPIAlertButtonsTest, FollowTheType) {
    const ButtonsCase& c = GetParam();
    AlertProbe alert(m_owner, c.type);
    // Item 1 closes the modal alert so Display returns.
    Click(kAlertDialog, 1);
    alert.Display(nullptr, FinPIDialog::kModal);
    EXPECT_EQ(alert.buttons, c.buttons);
    // "Don't ask again" is 15 units: 90 pixels of caption and the box's margin.
    EXPECT_EQ(alert.checkBox.right - alert.checkBox.left, 115);
    // Type 3 still shows OK and Cancel, but leaves a pending FinPIAppError naming
    // OnInitializeWindow and the text "Invalid Alert Type."
    if (c.invalid) {
        ASSERT_NE(FinPIPendingError::Peek(), nullptr);
        const auto* error = dynamic_cast<const FinPIAppError*>(FinPIPendingError::Peek());
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error->FunctionName(), "FinPIAlert::OnInitializeWindow");
        EXPECT_STREQ(error->Text(), "Invalid Alert Type.");
    } else {
        EXPECT_EQ(FinPIPendingError::Peek(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, FinPIAlertButtonsTest,
                         ::testing::Values(ButtonsCase{"OK", FinPIAlert::kOK, {"OK", "hidden"}, false},
                                           ButtonsCase{
                                               "OKCancel", FinPIAlert::kOKCancel, {"OK", "Cancel"}, false},
                                           ButtonsCase{"YesNo", FinPIAlert::kYesNo, {"Yes", "No"}, false},
                                           ButtonsCase{"Unknown", 3, {"OK", "Cancel"}, true}),
                         CaseLabel);

TEST_F(FinPIAlertTest, WithoutAnOwnerNothingIsAsked) {
    // With no owner, kAnswerNone is returned and no dialog is shown.
    EXPECT_EQ(FinPIAlert::AlertStrIDCheckAgain(nullptr, FinPIAlert::kYesNo, kQuestion),
              FinPIAlert::kAnswerNone);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FinPIAlertTest, AlertStrIDShowsTheStringInTheHostsAlert) {
    AnswerAlert(FinPIAlert::kAnswerCancel);
    EXPECT_EQ(FinPIAlert::AlertStrID(nullptr, FinPIAlert::kOKCancel, kQuestion), FinPIAlert::kAnswerCancel);
    EXPECT_EQ(Alerts(), (std::vector<std::string>{"1 Work on the whole document?"}));
    // AlertStrID uses the host's alert, so no don't-show-again record is stored.
    EXPECT_FALSE(Stored(kQuestion).has_value());
}

}  // namespace
