// The host's plain message box: a formatted text, or a string resource, with the host's buttons. It
// remembers nothing; questions the user may hide are the alert dialog's (FinPIAlert).
#pragma once

#include "FXTypes.h"

class FinPIHostAlert {
public:
    enum Type : utwobyte { kOK = 0, kOKCancel = 1, kYesNo = 4 };
    enum Answer : twobyte {
        kAnswerNone = 0,
        kAnswerOK = 1,
        kAnswerCancel = 2,
        kAnswerYes = 6,
        kAnswerNo = 7
    };

    // Formats the text (cut at 1023 characters) and shows it in the host's message box.
    static twobyte MsgBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Shows string strID in the host's message box.
    static twobyte AlertStrID(OpaqueWindowPtr* window, utwobyte type, long strID);

protected:
    FinPIHostAlert() = default;
};
