// An edit box for any Unicode text: the dialog's plain (8-bit) edit item is replaced by a Unicode edit
// control in the same place when the text is first shown.
#pragma once

#include "FinPIGenericControl.h"

class FinPIEditUnicodeText : public FinPIGenericControl {
public:
    using FinPIGenericControl::FinPIGenericControl;

    // Replaces the plain edit item (once), then shows the text and sets the enabled state.
    void InitializeDisplay_UTF16(OpaqueWindowPtr* dlg, const eUniChar16* text, short enable) override;

    // Replaces item of the dialog by a Unicode edit control when it is a plain edit item; any other item
    // stays as it is.
    static void MakeUnicode(OpaqueWindowPtr* dlg, long item);
};
