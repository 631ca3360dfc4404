// The about dialog: the plug-in's name and version, a button that opens the suite's web site and one
// that makes every question the user chose to hide appear again.
#pragma once

#include "FinPIDialog.h"
#include "FinPIVarStringUtf16.h"

class FinPIAboutDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20006;
    static constexpr const char* kWebSiteURL = "https://www.torvane.example/plugins";
    // Items of dialog 20006.
    enum Item : long { kOK = 1, kNameAndVersion = 2, kLabel = 4, kWebSite = 6, kResetAlerts = 7 };
    // String 20007 confirms the reset.
    static constexpr long kResetDoneStrID = 20007;

    // name and version are shown in item 2; title is the window's title.
    FinPIAboutDlg(FinPI& owner, short dialogId, const eUniChar16* name, const eUniChar16* version,
                  const eUniChar16* title);

    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;

private:
    FinPIVarStringUtf16 m_plugInName;
    FinPIVarStringUtf16 m_version;
};
