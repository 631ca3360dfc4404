#include "GrelvinCheckBoxes.h"

#include "FinPIDialog.h"

void ShowCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes,
                    const GrelvinConfig& config) {
    for (const GrelvinCheckBox& box : boxes) {
        FinPIDialog::SetControlValue(dlg, box.item, config.*box.word ? 1 : 0);
    }
}

void StoreCheckBoxes(OpaqueWindowPtr* dlg, std::span<const GrelvinCheckBox> boxes, GrelvinConfig& config) {
    for (const GrelvinCheckBox& box : boxes) {
        config.*box.word = FinPIDialog::ControlValue(dlg, box.item) != 0 ? 1 : 0;
    }
}
