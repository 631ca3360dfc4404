// Dialogs opened from a dialog: sub-dialogs placed beside it, the about dialog and the web site.
#include "FinPI.h"
#include "FinPIAboutDlg.h"
#include "FinPIDialog.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIVarStringUtf16.h"
#include "FinPIWebsitePastFXDLG.h"
#include "platform/SystemInfo.h"

namespace {

using Str = FinPIUniStringUtil;

// The child opens this far right of and below this window's remembered position: a parent at (100,
// 50) puts the child at (110, 80), unless the child has a stored position.
constexpr short kChildOffsetH = 10;
constexpr short kChildOffsetV = 30;
constexpr long kAboutTitleStrID = 20006;
constexpr short kAboutTitlePrefixUnits = 64;

// Before Mac OS X a modal dialog gave way to the browser it had started.
bool ClosesForBrowser() {
    return platform::system::version() < 0x1000;
}

}  // namespace

void FinPIDialog::ShowChildDialog(OpaqueWindowPtr* dlg, FinPIDialog& sub) {
    // RememberWPos refreshes m_h and m_v first, so the offset starts from where the window is now
    // and not from where it opened.
    RememberWPos(dlg);
    sub.SetDefaultWPos(static_cast<short>(m_h + kChildOffsetH), static_cast<short>(m_v + kChildOffsetV));
    sub.Display(dlg, kModal);
}

void FinPIDialog::DoAboutDialog(OpaqueWindowPtr* dlg, const char* version) {
    eUniChar16 title[kTitleUnits] = {};
    // The zeroed buffer gets the resource string, cut to 64 units, then a blank, then as much of
    // the name as fits in the 255 units that leave room for the terminator.
    FinPIUtil::QLFX_GetUtf16StringFromID(title, kAboutTitlePrefixUnits, kAboutTitleStrID);
    Str::UniChar_strncat(title, " ", 1);
    Str::UniChar_strncat(title, m_name, kTitleUnits - 1 - Str::UniChar_strlen(title));
    const FinPIVarStringUtf16 versionText(version ? version : "", 0);
    FinPIAboutDlg about(*m_owner, FinPIAboutDlg::kDialogID, m_name, versionText.Text(), title);
    ShowChildDialog(dlg, about);
    // The about dialog's result becomes this dialog's result, and a result of 1 may then close
    // this dialog.
    m_result = about.Result();
    if (ClosesForBrowser() && IsModal() && m_result == 1) {
        Dismiss(dlg);
    }
}

void FinPIDialog::LaunchURL(OpaqueWindowPtr* dlg, const char* url, FinPI* owner) {
    if (FinPIUtil::QLFX_LoadURL(dlg, url)) {
        m_result = 1;
        if (ClosesForBrowser() && IsModal()) {
            Dismiss(dlg);
        }
        return;
    }
    // The browser could not be started: the address dialog belongs to the given owner, or to this
    // dialog's own owner when none is given.
    FinPIWebsitePastFXDLG address(owner ? *owner : *m_owner, FinPIWebsitePastFXDLG::kDialogID, url);
    ShowChildDialog(dlg, address);
}
