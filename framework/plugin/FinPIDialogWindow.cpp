// The dialog's window: its stored position, its size, and its edit items made Unicode.
#include "FinPIDialog.h"
#include "FinPIEditUnicodeText.h"
#include "FinPIUtilDialogs.h"
#include "FinPIWindowPos.h"
#include "platform/Windows.h"

namespace {

namespace windows = platform::windows;

constexpr short kSavedSettingWindowBase = 10000;

windows::Window WindowOf(OpaqueWindowPtr* dlg) {
    return FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg);
}

}  // namespace

// Window id 0 stores under the dialog id itself, and any other id is offset from it. For example,
// dialog 300 with window id 10002 gives 300 - 10000 + 10002 = 302, cast back to short.
short FinPIDialog::WPosNumber(utwobyte windowId) const {
    if (windowId == 0) {
        return m_dialogId;
    }
    return static_cast<short>(m_dialogId - kSavedSettingWindowBase + windowId);
}

// The position object starts from the current m_h and m_v. These are overwritten only when storage
// held a position, and the result says whether it did.
tbool FinPIDialog::GetStoredWPos(utwobyte windowId) {
    FinPIWindowPos position(m_h, m_v);
    if (!FinPIWindowPos::HoldsPosition(position.GetFromStorage(WPosNumber(windowId), m_name))) {
        return 0;
    }
    m_h = position.H();
    m_v = position.V();
    return 1;
}

void FinPIDialog::PutStoredWPos(utwobyte windowId) const {
    FinPIWindowPos(m_h, m_v).PutToStorage(WPosNumber(windowId), m_name);
}

void FinPIDialog::DelStoredWPos(utwobyte windowId) const {
    FinPIWindowPos::DeleteFromStorage(WPosNumber(windowId), m_name);
}

// A stored position for the fixed window id wins; the given corner is used only when none is
// stored.
void FinPIDialog::SetDefaultWPos(short h, short v) {
    if (!GetStoredWPos(FixedIDForWPOS())) {
        m_h = h;
        m_v = v;
    }
}

// Keeps the window's current top-left corner, narrowed to twobyte, for a later PutStoredWPos.
void FinPIDialog::RememberWPos(OpaqueWindowPtr* dlg) {
    const platform::Point corner = windows::topLeft(WindowOf(dlg));
    m_h = static_cast<twobyte>(corner.h);
    m_v = static_cast<twobyte>(corner.v);
}

// The result is ignored: a stored position replaces m_h and m_v, otherwise the values already held
// stay, and HasWPos alone decides whether the window moves.
void FinPIDialog::InitializeWPos(OpaqueWindowPtr* dlg) {
    GetStoredWPos(FixedIDForWPOS());
    const platform::Point corner{m_h, m_v};
    // A position on a screen that is no longer attached would hide the window: keep the host's then.
    if (HasWPos() && windows::isOnDesktop(corner)) {
        windows::moveTo(WindowOf(dlg), corner);
    }
}

short FinPIDialog::Height(OpaqueWindowPtr* dlg) const {
    return static_cast<short>(windows::contentHeight(WindowOf(dlg)));
}

short FinPIDialog::Width(OpaqueWindowPtr* dlg) const {
    return static_cast<short>(windows::contentWidth(WindowOf(dlg)));
}

// A shrink asked for before m_initialised is set marks m_shrunk. The next grow then sizes the
// content to two below the current height before the target, e.g. 300 to 298 to 400, and clears
// the mark.
void FinPIDialog::SetSize(OpaqueWindowPtr* dlg, short width, short height) {
    const windows::Window window = WindowOf(dlg);
    const short current = Height(dlg);
    if (current > height) {
        if (!m_initialised) {
            m_shrunk = 1;
        }
    } else if (m_shrunk) {
        windows::sizeContent(window, width, current - 2);
        m_shrunk = 0;
    }
    windows::sizeContent(window, width, height);
    windows::redraw(window);
}

void FinPIDialog::MakeEditBoxesUnicodeCompliant(OpaqueWindowPtr* dlg) {
    // Items are numbered from 1, and the scan stops at the first number the window lacks.
    for (int item = 1; windows::hasItem(WindowOf(dlg), item); ++item) {
        FinPIEditUnicodeText::MakeUnicode(dlg, item);
    }
}
