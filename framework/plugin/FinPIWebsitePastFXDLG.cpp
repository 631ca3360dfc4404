/*
 * Puts the web address into item 3 and selects all of it when the window opens. On OK it marks the
 * dialog accepted and dismisses it; every other command returns 0.
 */
#include "FinPIWebsitePastFXDLG.h"

#include "FXBinding.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

FinPIWebsitePastFXDLG::FinPIWebsitePastFXDLG(FinPI& owner, short dialogId, const char* url)
    : FinPIDialog(owner, dialogId, u"Error Launching Browser", nullptr, nullptr), m_url{} {
    if (url) {
        // A null url leaves m_url empty from its zero initialisation; the encoding is bounded by
        // kTitleUnits.
        FinPIUniStringUtil::UniChar_Utf16encode(m_url, url, kTitleUnits, 0);
    }
}

tbool FinPIWebsitePastFXDLG::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    FXBinding::SetDlgString_UTF16(dlg, kAddress, m_url);
    const int length = static_cast<int>(FinPIUniStringUtil::UniChar_strlen(m_url));
    platform::windows::selectText(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg), kAddress, 0, length);
    return 1;
}

tbool FinPIWebsitePastFXDLG::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    if (item != kOK) {
        return 0;
    }
    m_accepted = 1;
    Dismiss(dlg);
    return 1;
}
