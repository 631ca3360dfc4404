/*
 * Runs one host dialog for a FinPIDialog object. Display hands the host the static CallBack with
 * the object as its data, CallBack passes each message to Dispatch, and Dispatch turns it into the
 * virtual hooks a subclass overrides. Initialisation stores the handle, restores the position,
 * applies the title and suffix, and lets the subclass size and fill the items before the window is
 * shown; commands are ignored until that succeeds. A call-depth counter lets the object be deleted
 * only when the outermost callback returns. On destroy the position is saved, the timer is killed
 * and the handle is cleared.
 */
#include "FinPIDialog.h"

#include "FXBinding.h"
#include "FXDialogFunctions.h"
#include "FinPI.h"
#include "FinPIException.h"
#include "FinPIHostAnswers.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIUtilDocument.h"
#include "platform/Windows.h"

namespace {

using Str = FinPIUniStringUtil;

// A title holds at most kTitleUnits - 1 units plus its terminator.
constexpr UniChar_len_t kMaxTitleUnits = FinPIDialog::kTitleUnits - 1;
// The suffix buffer holds a blank, the suffix text and a terminator.
constexpr UniChar_len_t kMaxSuffixTextUnits = FinPIDialog::kSuffixUnits - 2;
constexpr fourbyte kKeepAliveTimerID = 1;
constexpr ufourbyte kKeepAlivePeriod = 100;

// Appends the suffix to a title while the title is shorter than its room; the result is cut to it.
void AppendSuffix(eUniChar16* title, const eUniChar16* suffix) {
    // If kMaxTitleUnits were 10 and the title 8 units long, at most 2 units of the suffix are
    // appended; a title already at 10 gets none.
    const UniChar_len_t length = Str::UniChar_strlen(title);
    if (length < kMaxTitleUnits) {
        Str::UniChar_strncat(title, suffix, kMaxTitleUnits - length);
    }
}

}  // namespace

FinPIDialog::FinPIDialog(FinPI& owner, short dialogId, const eUniChar16* name, const eUniChar16* title,
                         const eUniChar16* suffix)
    : m_owner(&owner),
      m_dialogId(dialogId),
      m_hasTitle(0),
      m_title{},
      m_commandItem(0),
      m_commandCode(0),
      m_displayMode(0),
      m_result(0),
      m_initialised(0),
      m_shrunk(0),
      m_accepted(0),
      m_hMe(nullptr),
      m_timerId(0),
      m_name{},
      m_units(0),
      m_inCommand(0),
      m_hasSuffix(0),
      m_suffix{},
      m_h(kUnknownPos),
      m_v(kUnknownPos),
      m_callDepth(0),
      m_deleteAfterCallBack(0) {
    // The name is cut to kMaxTitleUnits. m_name was zeroed, so a null name leaves it empty.
    if (name) {
        Str::UniChar_strncpy(m_name, name, kMaxTitleUnits);
    }
    if (suffix) {
        // The suffix is stored with a leading blank, so it can be appended to a title as it
        // stands.
        m_hasSuffix = 1;
        Str::UniChar_strcpy(m_suffix, " ");
        Str::UniChar_strncat(m_suffix, suffix, kMaxSuffixTextUnits);
    }
    // SetTitle is called last because it appends m_suffix, which must already be filled.
    SetTitle(title);
}

FinPIDialog::~FinPIDialog() = default;

void FinPIDialog::Dismiss(OpaqueWindowPtr* dlg) {
    FXBinding::EndDialog(dlg);
}

utwobyte FinPIDialog::FixedIDForWPOS() const {
    return 0;
}

tbool FinPIDialog::OnInitializeWindow(OpaqueWindowPtr*) {
    return 1;
}

void FinPIDialog::OnInitializeWindowSize(OpaqueWindowPtr*) {}

void FinPIDialog::OnInitializeAfterShowWindow(OpaqueWindowPtr*) {}

tbool FinPIDialog::OnActivate(OpaqueWindowPtr*) {
    return 0;
}

tbool FinPIDialog::OnCloseWindow(OpaqueWindowPtr* dlg) {
    // The position is saved only when a window handle is given.
    if (dlg) {
        RememberWPos(dlg);
        PutStoredWPos(FixedIDForWPOS());
    }
    // The id is cleared after the kill, so a later close does not kill the timer again.
    if (m_timerId != 0) {
        FXBinding::KillTimer(dlg, m_timerId);
        m_timerId = 0;
    }
    return 1;
}

void FinPIDialog::OnKeepAlive(OpaqueWindowPtr*) {}

void FinPIDialog::OnUnitsChanged(OpaqueWindowPtr*) {}

tbool FinPIDialog::OnPaint(OpaqueWindowPtr*) {
    return 0;
}

tbool FinPIDialog::OnChar(OpaqueWindowPtr*, utwobyte) {
    return 0;
}

tbool FinPIDialog::OnLButtonDown(OpaqueWindowPtr*, long, long) {
    return 0;
}

tbool FinPIDialog::CopyDialogToConfigData(OpaqueWindowPtr*) {
    // Subclasses that copy settings must override this; the base reports an application error and
    // returns 0.
    FinPI::RaiseHandleException(FinPIAppError("FinPIDialog::CopyDialogToConfigData",
                                              "Base version of function was called, which does nothing."));
    return 0;
}

void FinPIDialog::SetTitle(const eUniChar16* title) {
    // A null title is cleared, so ApplyTitle keeps the window's own title and only adds the
    // suffix.
    if (!title) {
        m_title[0] = 0;
        m_hasTitle = 0;
        return;
    }
    Str::UniChar_strncpy(m_title, title, kMaxTitleUnits);
    if (m_hasSuffix) {
        AppendSuffix(m_title, m_suffix);
    }
    m_hasTitle = 1;
}

void FinPIDialog::Display(OpaqueWindowPtr* parent, short mode) {
    Display(parent, mode, CallBack);
}

OpaqueWindowPtr* FinPIDialog::Display(OpaqueWindowPtr* parent, short mode, FXDialogCallback callback) {
    m_displayMode = static_cast<utwobyte>(mode);
    // The units are sampled here so that DoKeepAlive can detect a later change; this is passed as
    // data so that CallBack can find the object.
    m_units = FinPIUtil::QLFX_GetCurrentMeasUnits();
    return FXBinding::Dialog(m_dialogId, callback, parent, mode, this);
}

tbool FinPIDialog::CallBack(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam,
                            void* data) {
    auto* self = static_cast<FinPIDialog*>(data);
    // Messages for a window other than the one this object initialised are refused. Before
    // INITDIALOG m_hMe is null, so every message is accepted.
    if (!self || (self->m_hMe && dlg != self->m_hMe)) {
        return 0;
    }
    const FinPIHostAnswers::Step step;
    // If deletion was requested, the outermost guard deletes the object after Dispatch returns, so
    // self must not be used after this call.
    const CallGuard call(*self);
    return self->Dispatch(dlg, message, wParam, lParam);
}

FinPIDialog::CallGuard::CallGuard(FinPIDialog& dialog) : m_dialog(dialog) {
    ++m_dialog.m_callDepth;
}

FinPIDialog::CallGuard::~CallGuard() {
    // Only depth 0 deletes. A nested callback, such as a dialog opened from a command, would
    // otherwise free the object while the outer call still uses it.
    if (--m_dialog.m_callDepth == 0 && m_dialog.m_deleteAfterCallBack) {
        delete &m_dialog;
    }
}

tbool FinPIDialog::Dispatch(OpaqueWindowPtr* dlg, ufourbyte message, fourbyte wParam, fourbyte lParam) {
    switch (message) {
        case FX_MSG_INITDIALOG:
            return Initialise(dlg);
        case FX_MSG_COMMAND:
            // The item comes from wParam and the notification code from the high 16 bits of
            // lParam, so lParam 0x00030000 gives code 3.
            return DoCommand(dlg, wParam, static_cast<long>(static_cast<ufourbyte>(lParam) >> 16));
        case FX_MSG_ACTIVATE:
            return OnActivate(dlg);
        case FX_MSG_TIMER:
            // Timer ticks that arrive during a command are dropped, so keep-alive work never runs
            // inside OnCommandExecute.
            if (!m_inCommand) {
                DoKeepAlive(dlg);
            }
            return 1;
        case FX_MSG_LBUTTONDOWN:
            return OnLButtonDown(dlg, wParam, lParam);
        case FX_MSG_CHAR:
            // Only the low 16 bits of wParam hold the character.
            return OnChar(dlg, static_cast<utwobyte>(wParam & 0xFFFF));
        case FX_MSG_PAINT:
            return OnPaint(dlg);
        case FX_MSG_SYSCOMMAND:
            if (wParam == FX_SC_CLOSE) {
                Dismiss(dlg);
            }
            return 0;
        case FX_MSG_CLOSE:
            Dismiss(dlg);
            return 0;
        case FX_MSG_DESTROY: {
            const tbool result = OnCloseWindow(dlg);
            // The window is gone: the object may show a dialog again under a new handle.
            m_hMe = nullptr;
            m_initialised = 0;
            return result;
        }
        default:
            return 0;
    }
}

tbool FinPIDialog::Initialise(OpaqueWindowPtr* dlg) {
    // The order matters. The handle is stored first so that CallBack accepts this window's
    // messages, the title is set before sizing, and sizing happens before the subclass fills the
    // items.
    m_hMe = dlg;
    InitializeWPos(dlg);
    ApplyTitle(dlg);
    OnInitializeWindowSize(dlg);
    const tbool result = OnInitializeWindow(dlg);
    // The window is shown even when initialisation fails, but m_initialised then stays 0, so
    // DoCommand ignores every command.
    platform::windows::show(FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg));
    OnInitializeAfterShowWindow(dlg);
    if (result) {
        m_initialised = 1;
    }
    return result;
}

void FinPIDialog::ApplyTitle(OpaqueWindowPtr* dlg) {
    OpaqueWindowPtr* window = FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg);
    if (m_hasTitle) {
        FinPIUtil::QLFX_SetWindowTitle(window, m_title);
    } else if (m_hasSuffix) {
        // With no title of its own, the title is read from the window and the suffix is appended
        // to it.
        eUniChar16 title[kTitleUnits] = {};
        FinPIUtil::QLFX_GetWindowTitle(window, title, kTitleUnits);
        AppendSuffix(title, m_suffix);
        FinPIUtil::QLFX_SetWindowTitle(window, title);
    }
}

tbool FinPIDialog::DoCommand(OpaqueWindowPtr* dlg, long item, long code) {
    // Commands that arrive before initialisation has succeeded return 0 and are not handled.
    if (!m_initialised) {
        return 0;
    }
    m_commandItem = item;
    m_commandCode = code;
    m_inCommand = 1;
    const tbool result = OnCommandExecute(dlg, item);
    m_inCommand = 0;
    return result;
}

void FinPIDialog::DoKeepAlive(OpaqueWindowPtr* dlg) {
    // Only modeless dialogs follow unit changes.
    if (!IsModal()) {
        const utwobyte units = FinPIUtil::QLFX_GetCurrentMeasUnits();
        if (units != m_units) {
            m_units = units;
            OnUnitsChanged(dlg);
        }
    }
    OnKeepAlive(dlg);
}

void FinPIDialog::StartKeepAliveTimer(OpaqueWindowPtr* dlg) {
    // m_timerId is set only when the host started the timer, so OnCloseWindow kills only a timer
    // that is running.
    if (FXBinding::SetTimer(dlg, kKeepAliveTimerID, kKeepAlivePeriod)) {
        m_timerId = kKeepAliveTimerID;
    }
}
