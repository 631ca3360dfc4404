// Grelvin's options dialog (20501): closing after Go, what the menu item does again, change-existing-only,
// the tolerance and the copy's finer choices. OK writes straight into the owner's settings record; Save
// Settings acts as OK and asks the owner's window to open the saved-settings dialog.
#pragma once

#include "FinPIDialog.h"

class Grelvin;

class GrelvinOptionsDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20501;

    GrelvinOptionsDlg(const eUniChar16* name, Grelvin& owner);

    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;
    tbool CopyDialogToConfigData(OpaqueWindowPtr* dlg) override;
    long* EditBoxValueHolder(OpaqueWindowPtr* dlg, long editItem) override;
    long GetEditBoxValue(OpaqueWindowPtr* dlg, long editItem) const override;
    void CheckBoxTrigger(OpaqueWindowPtr* dlg, long checkItem, short value) const override;

    tbool SaveRequested() const { return m_saveRequested; }

private:
    Grelvin* m_grelvin;
    long m_toleranceValue;
    tbool m_saveRequested;
};
