/*
 * Builds the suite's alert dialog around one stored don't-show-again record. The constructor loads
 * the string text and the record, and the buttons set the answer; for an answered question they
 * also copy the check box into the record, which the destructor writes back. AlertStrIDCheckAgain
 * ties these together: a hidden question returns its stored answer without showing anything, and
 * any other question is formatted and shown modally. The static get and set helpers read and write
 * the same record without a dialog.
 */
#include "FinPIAlert.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"

namespace {

constexpr long kYesCaptionStrID = 20001;
constexpr long kNoCaptionStrID = 20002;

// A remembered answer as it is stored.
struct CheckAgainRecord {
    twobyte hidden;  // the don't-show-again box was ticked
    twobyte answer;  // the answer to give while hidden
};
// The record is stored as raw bytes, so its layout of two 16-bit fields at offsets 0 and 2 must
// not change.
static_assert(sizeof(CheckAgainRecord) == 4, "stored in the user's preferences");
static_assert(offsetof(CheckAgainRecord, answer) == 2);

// Bytes a stored record needs to hold its answer.
constexpr long kRecordWithAnswer = 3;

}  // namespace

FinPIAlert::FinPIAlert(FinPI& owner, long strID, utwobyte type, short dialogId, const eUniChar16* name)
    : FinPIDialog(owner, dialogId, name, nullptr, nullptr),
      m_dontShowAgain(0),
      m_storedAnswer(0),
      m_strID(strID),
      m_type(static_cast<twobyte>(type)),
      m_answer(kAnswerNone),
      m_text{} {
    FinPIUtil::QLFX_GetStringFromID(m_text, sizeof m_text, strID);
    ReadStored(type, strID, m_dontShowAgain, m_storedAnswer);
}

FinPIAlert::~FinPIAlert() {
    // An answer the user asked to be remembered but that the store could not keep is an error the user
    // hears of: otherwise the question would come back unexplained.
    if (!WriteStored(m_strID, m_dontShowAgain, m_storedAnswer) && m_dontShowAgain) {
        Raise(FinPIConfigWriteError("FinPIAlert::WriteStored"));
    }
}

void FinPIAlert::ReadStored(utwobyte type, long strID, twobyte& flag, twobyte& answer) {
    // The record starts zeroed, so any bytes the store does not fill read as 0, and an absent
    // record gives flag 0.
    CheckAgainRecord record{};
    const long stored = FinPIUtil::QLFX_GetSettings(kStoreCode, static_cast<short>(strID), &record,
                                                    sizeof record, kStoreName, nullptr);
    flag = record.hidden;
    // A record holding only the flag is of an older kind: it answers the type's affirmative button.
    const twobyte affirmative = type == kYesNo ? kAnswerYes : kAnswerOK;
    // A stored length of 2 holds only the flag, so a kYesNo question answers kAnswerYes and any
    // other type kAnswerOK; a length of 4 gives record.answer.
    answer = stored < kRecordWithAnswer ? affirmative : record.answer;
}

tbool FinPIAlert::WriteStored(long strID, twobyte flag, twobyte answer) {
    // The full 4-byte record is written, so a later read sees its answer as well as the flag.
    const CheckAgainRecord record{flag, answer};
    return FinPIUtil::QLFX_PutSettings(kStoreCode, static_cast<short>(strID), &record, sizeof record,
                                       kStoreName, 0);
}

void FinPIAlert::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    FinPIUtil::QLFX_SetChkRadioBtnWidth(dlg, kDontShowAgain);
    switch (m_type) {
        case kOKCancel:
            break;
        case kYesNo:
            FinPIUtil::QLFX_SetDlgItemAttributes(dlg, kButton1, kYesCaptionStrID, 0);
            FinPIUtil::QLFX_SetDlgItemAttributes(dlg, kButton2, kNoCaptionStrID, 0);
            break;
        case kOK:
            FinPIUtil::QLFX_SetDlgItemAttributes(dlg, kButton2, -1, 1);
            break;
        default:
            // Any other type raises an application error, and the button shift below still runs.
            Raise(FinPIAppError("FinPIAlert::OnInitializeWindow", "Invalid Alert Type."));
            break;
    }
    FinPIUtil::QLFX_SetCmdBtnWidthShiftLeft(dlg, kButton2);
}

tbool FinPIAlert::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    // Shows the stored flag; when reached through AlertStrIDCheckAgain it is 0, since a hidden
    // alert is not displayed.
    FXBinding::SetDlgCntlVal(dlg, kDontShowAgain, m_dontShowAgain);
    // An empty text leaves the dialog's own caption in place.
    if (m_text[0] != '\0') {
        FinPIUtil::QLFX_SetCtrlCaption_UTF8(dlg, kText, m_text);
    }
    return 1;
}

tbool FinPIAlert::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kButton1:
            // Button 1 is Yes for kYesNo and OK for both other types. Its answer and the check box
            // go into the record that the destructor writes.
            m_answer = m_type == kYesNo ? kAnswerYes : kAnswerOK;
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kButton2:
            // A cancelled alert does not remember its check box; No is an answer like Yes.
            if (m_type == kYesNo) {
                m_answer = kAnswerNo;
                CopyDialogToConfigData(dlg);
            } else {
                m_answer = kAnswerCancel;
            }
            Dismiss(dlg);
            return 1;
        case kDontShowAgain:
            // The check box is toggled by hand; its value is read only when a button answers.
            ToggleCheckBox(dlg, kDontShowAgain);
            return 1;
        default:
            return 0;
    }
}

tbool FinPIAlert::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    // Any nonzero control value is stored as 1.
    m_dontShowAgain = FXBinding::GetDlgCntlVal(dlg, kDontShowAgain) ? 1 : 0;
    m_storedAnswer = m_answer;
    return 1;
}

twobyte FinPIAlert::ClosedAnswer() const {
    switch (m_type) {
        case kYesNo:
            return kAnswerNo;
        case kOKCancel:
            return kAnswerCancel;
        default:
            return kAnswerOK;
    }
}

twobyte FinPIAlert::AlertStrIDCheckAgain(FinPI* owner, utwobyte type, long strID, ...) {
    if (!owner) {
        // Without an owner nothing is shown, read or written, and kAnswerNone is returned.
        return kAnswerNone;
    }
    FinPIAlert alert(*owner, strID, type, kDialogID, kDialogName);
    // For a hidden question the constructor has already read the stored answer, and the destructor
    // writes the same record back unchanged.
    if (alert.Hidden()) {
        return alert.m_storedAnswer;
    }
    // The loaded text is copied out because vsnprintf must not read from the buffer it writes. The
    // formatted result is cut to 1023 characters.
    char format[sizeof alert.m_text];
    std::memcpy(format, alert.m_text, sizeof format);
    va_list args;
    va_start(args, strID);
    std::vsnprintf(alert.m_text, sizeof alert.m_text, format, args);
    va_end(args);
    alert.Display(owner->Window(), kModal);
    // kAnswerNone after display means no button was pressed, for example when the window was
    // closed. ClosedAnswer then gives No, Cancel or OK by type.
    return alert.m_answer != kAnswerNone ? alert.m_answer : alert.ClosedAnswer();
}

tbool FinPIAlert::GetAlertCheckAgainResult(const FinPI*, utwobyte type, long strID, short* answer) {
    twobyte flag = 0;
    twobyte stored = 0;
    ReadStored(type, strID, flag, stored);
    // For a question that is not hidden this returns 0 and leaves *answer untouched.
    if (!flag) {
        return 0;
    }
    if (answer) {
        *answer = stored;
    }
    return 1;
}

void FinPIAlert::SetAlertCheckAgainResult(FinPI*, utwobyte type, long strID, short answer) {
    twobyte flag = 0;
    twobyte stored = 0;
    ReadStored(type, strID, flag, stored);
    // The flag read back is written with the new answer. A hidden question stays hidden and from
    // now on answers this answer; an absent record is written with flag 0.
    WriteStored(strID, flag, answer);
}
