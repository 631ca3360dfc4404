#include "FinPIModeless.h"

#include "FXBinding.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

FinPIModeless* FinPIModeless::currentWindow = nullptr;

namespace {
// A window without a stored position opens this far right of and below the one opened before it.
constexpr twobyte kCascade = 10;
}  // namespace

FinPIModeless::FinPIModeless(OpaqueWindowPtr* window, twobyte dialogId, twobyte menuIndex,
                             const eUniChar16* name, const eUniChar16* titleSuffix)
    : FinPI(window, dialogId, menuIndex),
      FinPIDialog(*this, dialogId, name, nullptr, titleSuffix),
      m_next(currentWindow) {
    currentWindow = this;
}

// An object deleted while its window is still open ends the window; its callback then finds no object.
FinPIModeless::~FinPIModeless() {
    for (FinPIModeless** link = &currentWindow; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
    if (m_hMe) {
        FXBinding::EndDialog(m_hMe);
    }
}

// The object stays alive until Invoke returns; without an open window it is deleted then.
twobyte FinPIModeless::Invoke(EREGION* selection, EREGION* document) {
    const CallGuard call(*this);
    m_cancelled = 0;
    if (CheckInitialConditions(selection, document)) {
        ReadConfig();
        if (!SupportsSkipOptions() || !m_skipOptions) {
            SetTitle(m_savedSettingIndex != 0 ? m_savedSettingName : nullptr);
            if (DoDialog(selection, document)) {
                return 0;
            }
        } else {
            OnDoPlugIn(nullptr, 0, DoAllDocuments());
        }
    }
    DeleteAfterCallBack();
    return 0;
}

void FinPIModeless::OnSavedSettingDelete(utwobyte windowId) {
    DelStoredWPos(windowId);
}

// Shows the window modelessly, with a callback that checks that the object still exists.
tbool FinPIModeless::DoDialog(EREGION*, EREGION*) {
    return Display(m_window, 0, WindowCallBack) != nullptr;
}

tbool FinPIModeless::WindowCallBack(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam,
                                    void* data) {
    return IsOpen(data) ? CallBack(dlg, message, wParam, lParam, data) : 0;
}

bool FinPIModeless::IsOpen(const void* dialog) {
    for (const FinPIModeless* open = currentWindow; open; open = open->m_next) {
        if (static_cast<const FinPIDialog*>(open) == dialog) {
            return true;
        }
    }
    return false;
}

twobyte FinPIModeless::ReInvoke() {
    return ShowFinPIDialog();
}

tbool FinPIModeless::OnCloseWindow(OpaqueWindowPtr* dlg) {
    FinPIDialog::OnCloseWindow(dlg);
    WriteConfig();
    // An error the settings write parked is shown now; it must not stop the next run.
    HandleException();
    DeleteAfterCallBack();
    return 1;
}

tbool FinPIModeless::SupportsSkipOptions() const {
    return 0;
}

tbool FinPIModeless::DoAllParts() const {
    return 0;
}

tbool FinPIModeless::RequiresScoreView() const {
    return 0;
}

tbool FinPIModeless::ThisDocRequiresUpdateLayout(short) const {
    return 0;
}

tbool FinPIModeless::GetStoredWPos(utwobyte windowId) {
    if (FinPIDialog::GetStoredWPos(windowId)) {
        return 1;
    }
    for (const FinPIModeless* before = m_next; before; before = before->m_next) {
        if (before->DialogID() == DialogID() && before->DialogHandle()) {
            const platform::Point at =
                platform::windows::topLeft(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(before->DialogHandle()));
            SetWPos(static_cast<twobyte>(at.h + kCascade), static_cast<twobyte>(at.v + kCascade));
            return 1;
        }
    }
    return 0;
}

utwobyte FinPIModeless::FixedIDForWPOS() const {
    return static_cast<utwobyte>(m_savedSettingWindowId);
}

tbool FinPIModeless::ShowFinPIDialog() const {
    if (!m_hMe) {
        return 0;
    }
    platform::windows::select(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(m_hMe));
    return 1;
}

FinPIModeless* FinPIModeless::FindOpen(twobyte menuIndex) {
    for (FinPIModeless* open = currentWindow; open; open = open->m_next) {
        if (open->MenuIndex() == menuIndex) {
            return open;
        }
    }
    return nullptr;
}

tbool FinPIModeless::ReInvokeOpen(twobyte menuIndex) {
    FinPIModeless* open = FindOpen(menuIndex);
    if (!open) {
        return 0;
    }
    const CallGuard call(*open);
    open->ReInvoke();
    return 1;
}
