// Telling the user something: the host's plain message box with a string resource or a formatted text,
// and the suite's own alert dialog (20001) with a don't-show-again check box. A question the user chose
// to hide is answered silently from then on with the answer given when it was hidden. Answers are kept
// in the settings store under code 'CKAT', the string id and the name "Dont Show Again Alert", as
// {i16 don't-show-again flag, i16 answer}; an id used by several plug-ins shares one record.
#pragma once

#include "FXTypes.h"
#include "FinPIDialog.h"
#include "FinPIHostAlert.h"

class FinPI;

// The host's plain message box (MsgBox, AlertStrID) and its types and answers come from FinPIHostAlert.
class FinPIAlert : public FinPIDialog, public FinPIHostAlert {
public:
    // Items of dialog 20001.
    enum Item : long { kButton1 = 1, kButton2 = 2, kText = 3, kDontShowAgain = 4 };
    static constexpr short kDialogID = 20001;
    static constexpr const eUniChar16* kDialogName = u"Dont Show Again Alert";
    static constexpr const char* kStoreName = "Dont Show Again Alert";
    static constexpr ufourbyte kStoreCode = 'CKAT';

    // The alert for string strID (its text, at most 1023 characters) with its stored answer.
    FinPIAlert(FinPI& owner, long strID, utwobyte type, short dialogId, const eUniChar16* name);
    // Writes the stored answer back, whether the alert was shown or not.
    ~FinPIAlert() override;

    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    // Takes the check box into the flag and the answer into the stored answer.
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

    tbool Hidden() const { return m_dontShowAgain != 0; }
    const char* Text() const { return m_text; }

    // Asks question strID (its text a printf format for the extra arguments) in the alert dialog over the
    // owner's window, unless the user chose not to be asked again; then the stored answer is returned
    // without showing anything. A question closed without a button answers No (Cancel for OK and
    // Cancel, OK for OK alone) and remembers nothing.
    static twobyte AlertStrIDCheckAgain(FinPI* owner, utwobyte type, long strID, ...);
    // True, with the stored answer, when question strID is hidden.
    static tbool GetAlertCheckAgainResult(const FinPI* owner, utwobyte type, long strID, short* answer);
    // Stores answer for question strID, keeping its don't-show-again flag.
    static void SetAlertCheckAgainResult(FinPI* owner, utwobyte type, long strID, short answer);

private:
    // The stored answer of question strID; a record without the answer gives the type's first button.
    static void ReadStored(utwobyte type, long strID, twobyte& flag, twobyte& answer);
    // 0 when the store could not keep the record.
    static tbool WriteStored(long strID, twobyte flag, twobyte answer);
    // The answer of a question closed without a button.
    twobyte ClosedAnswer() const;

    twobyte m_dontShowAgain;
    twobyte m_storedAnswer;
    long m_strID;
    twobyte m_type;
    twobyte m_answer;
    char m_text[1024];
};
