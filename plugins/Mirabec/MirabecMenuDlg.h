// The items-in-menu dialog (20201): a list of every group the running host supports, the groups shown in
// Mirabec's pop-up selected. OK writes the selection into the owner's groups-shown mask.
#pragma once

#include "FinPIDialog.h"
#include "FinPIUtilDialogs.h"

class Mirabec;

class MirabecMenuDlg : public FinPIDialog {
public:
    MirabecMenuDlg(Mirabec* owner, short dialogId, const eUniChar16* name);
    ~MirabecMenuDlg() override;

    void Dismiss(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    void OnInitializeAfterShowWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long command) override;
    tbool OnPaint(OpaqueWindowPtr* dlg) override;
    // x carries the click's modifier word, y its packed point.
    tbool OnLButtonDown(OpaqueWindowPtr* dlg, long x, long y) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;

    // A row for every version-valid group, in menu-item order, selected when the group is shown.
    void PopulateListBox(OpaqueWindowPtr* dlg);
    // Selects every row, or none.
    void OnSetAll(OpaqueWindowPtr* dlg, short select) const;
    // Selects the rows of the groups the mask shows, and only those.
    void OnRevertSelection(OpaqueWindowPtr* dlg) const;
    // The mask bits of the listed groups from their rows; other bits stay.
    void GetMenuItemsFromListBox(OpaqueWindowPtr* dlg) const;

private:
    static constexpr int kMenuItems = 48;

    Mirabec* m_mirabec;
    // The list row of each menu item 1..48, counted from 1; 0 = not listed.
    twobyte m_row[kMenuItems + 1];
    ListHandle m_list;
};
