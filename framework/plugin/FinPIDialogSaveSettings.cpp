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
    const auto* record = static_cast<const unsigned char*>(owner.ConfigData());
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
    // The copy into the record may have moved it, or changed its length: the kept bytes go back into the
    // record where it is now, and only into a record of their length.
    auto* now = static_cast<unsigned char*>(owner.ConfigData());
    if (!kept.empty() && now && static_cast<std::size_t>(owner.ConfigDataSize()) == kept.size()) {
        std::copy(kept.begin(), kept.end(), now);
    }
}
