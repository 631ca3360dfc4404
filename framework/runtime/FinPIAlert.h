// Telling the user something: the host's plain message box with a string resource or a formatted text,
// and questions whose answer the user can ask to be remembered ("don't show again"). A remembered answer
// is kept in the settings store under code 'CKAT', the string id and the name "Dont Show Again Alert",
// as {i16 don't-show-again flag, i16 answer}.
#pragma once

#include "FXTypes.h"

class FinPI;

class FinPIAlert {
public:
    enum Type : utwobyte { kOK = 0, kOKCancel = 1, kYesNo = 4 };
    enum Answer : twobyte { kAnswerOK = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };
    static constexpr const char* kStoreName = "Dont Show Again Alert";

    // Formats the text (cut at 1023 characters) and shows it in the host's message box.
    static twobyte MsgBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Shows string strID in the host's message box; remembers nothing.
    static twobyte AlertStrID(OpaqueWindowPtr* window, utwobyte type, long strID);
    // Asks question strID (its text a printf format for the extra arguments) unless the user chose not
    // to be asked again; then the remembered answer is returned without showing anything.
    static twobyte AlertStrIDCheckAgain(FinPI* owner, utwobyte type, long strID, ...);
    // True, with the remembered answer, when question strID is hidden.
    static tbool GetAlertCheckAgainResult(FinPI* owner, utwobyte type, long strID, short* answer);
    // Remembers answer for question strID, keeping its don't-show-again flag.
    static void SetAlertCheckAgainResult(FinPI* owner, utwobyte type, long strID, short answer);
};
