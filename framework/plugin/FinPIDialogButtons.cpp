// The standard buttons of a dialog that edits settings, and check boxes toggled by their clicks.
#include "FinPIDialog.h"

tbool FinPIDialog::HandleOKCancel(OpaqueWindowPtr* dlg, long item) {
    if (item != kOKItem && item != kCancelItem) {
        return 0;
    }
    if (item == kOKItem) {
        CopyDialogToConfigData(dlg);
        SetAccepted(1);
    }
    Dismiss(dlg);
    return 1;
}

void FinPIDialog::ToggleCheckBox(OpaqueWindowPtr* dlg, long item) const {
    SetNewCheckBoxVal(dlg, item, ControlValue(dlg, item) ? 0 : 1, 0);
}

void FinPIDialog::ToggleCheckBox(OpaqueWindowPtr* dlg, const CoupledItems& coupled) const {
    ToggleCheckBox(dlg, coupled.checkItem);
    EnableItemsByCheckBox(dlg, coupled);
}
