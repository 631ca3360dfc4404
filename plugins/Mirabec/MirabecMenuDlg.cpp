/*
 * Drives the items-in-menu dialog. The list box is created only after the window is shown, and
 * m_row then maps each listed menu item to its row, so that Revert and OK can find that row again.
 * Select All, Select None, Revert, clicks and painting act only on the list. OK refuses an empty
 * selection with an alert and otherwise hands over to the base dialog, while
 * CopyDialogToConfigData writes each listed group's shown flag into the owner's config. Every
 * handler allows for a null list, which is the state before creation, after a failed creation and
 * after Dismiss.
 */
#include "MirabecMenuDlg.h"

#include <algorithm>
#include <iterator>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "Mirabec.h"

namespace {

namespace Util = FinPIUtil;

enum Item : long {
    kOK = FinPIDialog::kOKItem,
    kCancel = FinPIDialog::kCancelItem,
    kSelectAll = 4,
    kSelectNone = 5,
    kRevert = 6,
    kList = 7,
};

}  // namespace

MirabecMenuDlg::MirabecMenuDlg(Mirabec* owner, short dialogId, const eUniChar16* name)
    : FinPIDialog(*owner, dialogId, name, nullptr, nullptr), m_mirabec(owner), m_row{}, m_list(nullptr) {}

MirabecMenuDlg::~MirabecMenuDlg() = default;

tbool MirabecMenuDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    // Focus is set by control id before the list object exists, because the list is created only
    // in OnInitializeAfterShowWindow.
    FXBinding::SetDlgFocus(dlg, kList);
    return 1;
}

void MirabecMenuDlg::OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) {
    m_list = Util::QLFX_CreateDlgItemList(dlg, kList);
    if (!m_list) {
        // A failed creation is reported, but the dialog stays open with a null list, which is why
        // every handler below checks m_list.
        FinPI::RaiseHandleException(
            FinPIAppError("MirabecMenuDlg::OnInitializeAfterShowWindow", "Unable to create List Box"));
        return;
    }
    PopulateListBox(dlg);
}

void MirabecMenuDlg::PopulateListBox(OpaqueWindowPtr*) {
    std::fill(std::begin(m_row), std::end(m_row), twobyte{0});
    const MirabecConfig& config = m_mirabec->Config();
    for (short m = 1; m <= kMenuItems; ++m) {
        const short group = m_mirabec->MenuItemToPrefGroup(m);
        if (!Mirabec::IsGroupVersionValid(group)) {
            continue;
        }
        const short row = Util::QLFX_AddDlgListItemStrID(m_list, kList, Mirabec::kFirstGroupName + m,
                                                         Mirabec::IsGroupShown(config, group) ? 1 : 0);
        // Stored as row + 1 so that 0 can mean not listed: a returned row 2 is stored as 3, and
        // Revert and OK subtract 1 to get row 2 back.
        m_row[m] = static_cast<twobyte>(row + 1);
    }
}

void MirabecMenuDlg::OnSetAll(OpaqueWindowPtr*, short select) const {
    const long rows = Util::QLFX_DlgItemListCount(m_list, kList);
    for (long row = 0; row < rows; ++row) {
        Util::QLFX_SelectDlgListItem(m_list, kList, static_cast<short>(row), select);
    }
}

void MirabecMenuDlg::OnRevertSelection(OpaqueWindowPtr*) const {
    const MirabecConfig& config = m_mirabec->Config();
    for (short m = 1; m <= kMenuItems; ++m) {
        if (m_row[m] > 0) {
            const bool shown = Mirabec::IsGroupShown(config, m_mirabec->MenuItemToPrefGroup(m));
            Util::QLFX_SelectDlgListItem(m_list, kList, static_cast<short>(m_row[m] - 1), shown ? 1 : 0);
        }
    }
}

void MirabecMenuDlg::GetMenuItemsFromListBox(OpaqueWindowPtr*) const {
    MirabecConfig& config = m_mirabec->Config();
    for (short m = 1; m <= kMenuItems; ++m) {
        if (m_row[m] > 0) {
            const bool selected =
                Util::QLFX_DlgListItemSelected(m_list, kList, static_cast<short>(m_row[m] - 1)) != 0;
            Mirabec::ShowGroup(config, m_mirabec->MenuItemToPrefGroup(m), selected);
        }
    }
}

tbool MirabecMenuDlg::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    GetMenuItemsFromListBox(dlg);
    return 1;
}

// Without a list only Cancel does anything: the mask cannot be read from a list that is not there.
tbool MirabecMenuDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long command) {
    switch (command) {
        case kOK:
            if (!m_list) {
                return 1;
            }
            // An empty selection would leave no listed group shown, so the alert is raised and the
            // dialog stays open.
            if (Util::QLFX_DlgItemListCountSelected(m_list, kList) < 1) {
                FinPIAlert::AlertStrID(m_mirabec->Window(), FinPIAlert::kOK, Mirabec::kEmptySelectionAlert);
                return 1;
            }
            return HandleOKCancel(dlg, kOK);
        case kCancel:
            // Cancel dismisses without calling GetMenuItemsFromListBox, so the config keeps its
            // earlier mask.
            Dismiss(dlg);
            return 1;
        case kSelectAll:
        case kSelectNone:
            if (m_list) {
                OnSetAll(dlg, command == kSelectAll ? 1 : 0);
            }
            return 1;
        case kRevert:
            if (m_list) {
                OnRevertSelection(dlg);
            }
            return 1;
        default:
            return 0;
    }
}

tbool MirabecMenuDlg::OnLButtonDown(OpaqueWindowPtr* dlg, long x, long y) {
    if (!m_list) {
        return 0;
    }
    return Util::QLFX_OnListClick(m_list, dlg, kList, x, y);
}

tbool MirabecMenuDlg::OnPaint(OpaqueWindowPtr*) {
    if (m_list) {
        Util::QLFX_OnListPaint(m_list);
    }
    return 0;
}

void MirabecMenuDlg::Dismiss(OpaqueWindowPtr* dlg) {
    // The list goes with the window.
    m_list = nullptr;
    FinPIDialog::Dismiss(dlg);
}
