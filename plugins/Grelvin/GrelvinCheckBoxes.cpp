/*
 * Moves check-box states between dialog items and settings words through member pointers, and
 * handles a sub-dialog's all-on, all-off and toggle commands.
 */
#include "GrelvinCheckBoxes.h"

#include "FinPIDialog.h"

void ShowCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes,
                    const GrelvinConfig& config) {
    for (const GrelvinCheckBox& box : boxes) {
        // Any nonzero word shows as checked.
        FinPIDialog::SetControlValue(dlg, box.item, config.*box.word ? 1 : 0);
    }
}

void StoreCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes, GrelvinConfig& config) {
    for (const GrelvinCheckBox& box : boxes) {
        // Stores exactly 0 or 1, whatever nonzero value the control reports.
        config.*box.word = FinPIDialog::ControlValue(dlg, box.item) != 0 ? 1 : 0;
    }
}

bool CheckBoxCommand(const FinPIDialog& dialog, OpaqueWindowPtr* dlg, long item,
                     std::span<const GrelvinCheckBox> boxes, long allOn, long allOff) {
    // Every box is set through SetNewCheckBoxVal one by one, so the dialog hears each change.
    if (item == allOn || item == allOff) {
        for (const GrelvinCheckBox& box : boxes) {
            dialog.SetNewCheckBoxVal(dlg, box.item, item == allOn ? 1 : 0, 1);
        }
        return true;
    }
    for (const GrelvinCheckBox& box : boxes) {
        if (box.item == item) {
            // Toggles from the control's current state; the settings word is unchanged until
            // StoreCheckBoxes.
            dialog.SetNewCheckBoxVal(dlg, item, FinPIDialog::ControlValue(dlg, item) != 0 ? 0 : 1, 1);
            return true;
        }
    }
    return false;
}
