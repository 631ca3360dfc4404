// The saved-settings dialog opened from a plug-in's window.
#include <algorithm>
#include <vector>

#include "FinPI.h"
#include "FinPIDialog.h"
#include "FinPISaveSettingsDlg.h"

// The owner's record holds what the window shows while the dialog runs, so that a new saved setting
// takes it; afterwards the record is what it was before.
void FinPIDialog::DoSaveSettingsDialog(OpaqueWindowPtr* dlg, short hideRunWithoutDialog) {
    FinPI& owner = *m_owner;
    auto* record = static_cast<unsigned char*>(owner.ConfigData());
    std::vector<unsigned char> kept;
    if (record && owner.ConfigDataSize() > 0) {
        kept.assign(record, record + owner.ConfigDataSize());
        CopyDialogToConfigData(dlg);
    }
    FinPISaveSettingsDlg dialog(owner, FinPISaveSettingsDlg::kDialogID, m_name, owner.SavedSettingIndex(),
                                hideRunWithoutDialog);
    ShowChildDialog(dlg, dialog);
    if (dialog.Accepted()) {
        owner.SetSavedSetting(dialog.ChosenSavedSetting(), static_cast<twobyte>(dialog.ChosenWindowID()),
                              dialog.ChosenName().c_str());
    }
    if (!kept.empty()) {
        std::copy(kept.begin(), kept.end(), record);
    }
}
