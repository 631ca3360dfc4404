/*
 * Fills and answers the about dialog. At sizing it joins the plug-in name and version into one
 * label and sizes both labels to their text. At start it puts the focus on OK. Its command handler
 * dismisses the dialog on OK, opens the web page, or resets the hidden questions through the
 * owner.
 */
#include "FinPIAboutDlg.h"

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtilDialogs.h"

FinPIAboutDlg::FinPIAboutDlg(FinPI& owner, short dialogId, const eUniChar16* name, const eUniChar16* version,
                             const eUniChar16* title)
    : FinPIDialog(owner, dialogId, u"About", title, nullptr), m_plugInName(name), m_version(version) {}

void FinPIAboutDlg::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    // Name and version are joined with one blank, so name "X" and version "1.2" show as "X 1.2".
    // The labels are sized only after the caption is set, so the width fits the new text.
    FinPIVarStringUtf16 text(m_plugInName.Text());
    text.Cat(u" ");
    text.Cat(m_version.Text());
    FinPIUtil::QLFX_SetCtrlCaption(dlg, kNameAndVersion, text.Text());
    FinPIUtil::QLFX_SetLabelWidth(dlg, kNameAndVersion);
    FinPIUtil::QLFX_SetLabelWidth(dlg, kLabel);
}

tbool FinPIAboutDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    FXBinding::SetDlgFocus(dlg, kOK);
    return 1;
}

tbool FinPIAboutDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kOK:
            // m_accepted is set before dismissing, which marks the dialog as closed through OK
            // rather than by the window.
            m_accepted = 1;
            Dismiss(dlg);
            return 1;
        case kWebSite:
            LaunchURL(dlg, kWebSiteURL, m_owner);
            return 1;
        case kResetAlerts:
            // The questions come back only when the store kept the change; otherwise the user is told.
            if (m_owner->ResetAlerts()) {
                FinPIAlert::AlertStrID(dlg, FinPIAlert::kOK, kResetDoneStrID);
            } else {
                FinPI::RaiseHandleException(FinPIConfigWriteError("FinPIAboutDlg::ResetAlerts"));
            }
            return 1;
        // Items the dialog does not know return 0, leaving them to the default handling.
        default:
            return 0;
    }
}
