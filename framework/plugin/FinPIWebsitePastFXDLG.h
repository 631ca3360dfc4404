// Shown when the browser cannot be started: the web address, selected, so that the user can copy it.
#pragma once

#include "FinPIDialog.h"

class FinPIWebsitePastFXDLG : public FinPIDialog {
public:
    static constexpr short kDialogID = 20008;
    // Items of dialog 20008.
    enum Item : long { kOK = 1, kAddress = 3 };

    FinPIWebsitePastFXDLG(FinPI& owner, short dialogId, const char* url);

    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;

private:
    eUniChar16 m_url[kTitleUnits];
};
