// The saved-settings dialog: opening it, showing the chosen entry and its commands.
#include <algorithm>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

// Store numbers are 16-bit: saved settings end where the numbers do.
constexpr short kHighestNumber = 0x7FFF;

// Hides an item (strID -1 keeps its caption).
void HideItem(OpaqueWindowPtr* dlg, long item) {
    FinPIUtil::QLFX_SetDlgItemAttributes(dlg, item, -1, 1);
}

}  // namespace

// A null window name becomes empty, so NewEntryName still works. m_nextNumber starts at 1, so the
// first new entry is "<window name>/Saved Settings 1". m_chosenIndex starts as the owner's current
// saved setting.
FinPISaveSettingsDlg::FinPISaveSettingsDlg(FinPI& owner, short dialogId, const eUniChar16* windowName,
                                           short savedSettingIndex, short hideRunWithoutDialog)
    : FinPIDialog(owner, dialogId, kDialogName, nullptr, nullptr),
      m_windowName(windowName ? windowName : u""),
      m_nextNumber(1),
      m_loadedCount(0),
      m_chosenIndex(savedSettingIndex),
      m_currentEntry(0),
      m_highestWindowId(0),
      m_chosenWindowId(0),
      m_hideRunWithoutDialog(hideRunWithoutDialog),
      m_nameBox(static_cast<twobyte>(kNameBox)) {}

FinPISaveSettingsDlg::~FinPISaveSettingsDlg() = default;

void FinPISaveSettingsDlg::OnInitializeWindowSize(OpaqueWindowPtr* dlg) {
    FinPIUtil::QLFX_SetChkRadioBtnWidth(dlg, kRunWithoutDialog);
    FinPIUtil::QLFX_SetLabelWidth(dlg, kListLabel);
    FinPIUtil::QLFX_SetLabelWidth(dlg, kNameLabel);
}

// The name box is set up before anything is shown, because SetMenuItem writes the shown entry's
// name into it.
tbool FinPISaveSettingsDlg::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    HideItem(dlg, kInfoPopup);
    m_nameBox.InitializeDisplay_UTF16(dlg, u"", 1);
    LoadList(dlg);
    if (m_hideRunWithoutDialog) {
        HideItem(dlg, kRunWithoutDialog);
    }
    // The check box starts ticked unless it is hidden. This value matters only for an entry that
    // OnAdd creates below, since OnAdd takes the new entry's flag from the check box; showing an
    // existing entry overwrites it with that entry's flag.
    FXBinding::SetDlgCntlVal(dlg, kRunWithoutDialog, m_hideRunWithoutDialog ? 0 : 1);
    // Deleting every entry would take a saved setting from under a window that works with it.
    if (AnySavedSettingInUse()) {
        HideItem(dlg, kDeleteAll);
    }
    // The owner's current saved setting is shown when it is listed. Otherwise a full list shows
    // its first entry, and any other list gets a fresh entry; takeEdits is 0 there because no
    // entry has been shown yet.
    if (const short entry = FindMenuItem(dlg, m_chosenIndex)) {
        SetMenuItem(dlg, entry);
    } else if (EntryCount(dlg) >= kMaxEntries) {
        SetMenuItem(dlg, 1);
    } else {
        OnAdd(dlg, 0);
    }
    m_nameBox.OnSetFocus();
    return 1;
}

// Saved settings are read from SettingsID()+1 upward, stopping at the first missing number,
// because the numbers have no gaps. Each one is listed with its store number and
// run-without-dialog flag. Entries without a window id then get fresh ids above every loaded id;
// for example, ids 3, 0 and 5 become 3, 6 and 5.
void FinPISaveSettingsDlg::LoadList(OpaqueWindowPtr* dlg) {
    const short settingsId = m_owner->SettingsID();
    // The sum is taken in int, so it cannot wrap a short before it is compared with the highest
    // store number.
    for (int n = 1; settingsId + n <= kHighestNumber; ++n) {
        SavedSettingPtr setting = SavedSettingPtr::Load(static_cast<short>(settingsId + n));
        if (setting.Empty()) {
            break;
        }
        const SavedSettingData& header = *setting.Header();
        m_highestWindowId = std::max(m_highestWindowId, static_cast<utwobyte>(header.windowID));
        InsertMenuItem(
            dlg, setting.Name(),
            PackSettingInfo(static_cast<short>(settingsId + n), static_cast<short>(header.runWithoutDialog)),
            1);
        // Position n-1 of m_storedSettings holds store number SettingsID()+n; StoredSettingIndex
        // relies on this.
        m_storedSettings.push_back(std::move(setting));
    }
    m_loadedCount = static_cast<short>(m_storedSettings.size());
    for (SavedSettingPtr& setting : m_storedSettings) {
        if (setting.Header()->windowID == 0) {
            setting.Header()->windowID = ++m_highestWindowId;
        }
    }
}

tbool FinPISaveSettingsDlg::OnCommandExecute(OpaqueWindowPtr* dlg, long item) {
    switch (item) {
        case kNamesPopup:
            // The edits are taken into the entry that was shown only when the selection really
            // moved.
            if (CurrentEntry(dlg) != m_currentEntry) {
                ScarfSavedSetting(dlg, CurrentEntry(dlg));
            }
            return 1;
        case kAdd:
            // A full list ignores Add; ShowSavedSetting also disables the button at kMaxEntries.
            if (EntryCount(dlg) < kMaxEntries) {
                OnAdd(dlg, 1);
            }
            return 1;
        case kDelete:
            OnDelete(dlg);
            return 1;
        case kDeleteAll:
            OnDeleteAll(dlg);
            return 1;
        case kRunWithoutDialog:
            ToggleCheckBox(dlg, kRunWithoutDialog);
            return 1;
        case kOK:
            OnOK(dlg);
            return 1;
        case kCancel:
            Dismiss(dlg);
            return 1;
        default:
            // Returning 0 leaves other items to the default handling.
            return 0;
    }
}

void FinPISaveSettingsDlg::OnOK(OpaqueWindowPtr* dlg) {
    // A typed name that collides with another entry is made unique first, so the name box holds
    // the name that will be written. When PutSettingsList fails, the dialog stays open.
    FixUpNameEditBox(dlg);
    if (PutSettingsList(dlg)) {
        SetAccepted(1);
        Dismiss(dlg);
    }
}

void FinPISaveSettingsDlg::ShowSavedSetting(OpaqueWindowPtr* dlg) {
    m_currentEntry = CurrentEntry(dlg);
    // When the list is empty, m_currentEntry is 0, so info is 0: the name shows empty and the flag
    // shows unticked.
    const ufourbyte info = m_currentEntry ? GetSettingInfo(dlg, m_currentEntry) : 0;
    short number = 0;
    short flag = 0;
    UnpackSettingInfo(info, &number, &flag);
    const std::u16string name = EntryName(dlg, m_currentEntry);
    m_nameBox.SetValue_UTF16(name.c_str());
    // The whole name is selected, so typing replaces it.
    platform::windows::selectText(FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg), kNameBox, 0,
                                  static_cast<int>(name.size()));
    FXBinding::SetDlgCntlVal(dlg, kRunWithoutDialog, flag);
    FXBinding::EnableDlgItem(dlg, kAdd, EntryCount(dlg) < kMaxEntries);
    // Delete is enabled only for a stored entry that no open window works with.
    FXBinding::EnableDlgItem(dlg, kDelete, m_currentEntry != 0 && CanDelete(info));
}

// The name box and check box are written into the entry that was shown, then newEntry is shown. An
// empty name keeps the old name but still takes the flag.
void FinPISaveSettingsDlg::ScarfSavedSetting(OpaqueWindowPtr* dlg, short newEntry) {
    short target = newEntry;
    const short left = m_currentEntry;
    if (left >= 1 && left <= EntryCount(dlg)) {
        short number = 0;
        short flag = 0;
        UnpackSettingInfo(GetSettingInfo(dlg, left), &number, &flag);
        const ufourbyte info =
            PackSettingInfo(number, static_cast<short>(FXBinding::GetDlgCntlVal(dlg, kRunWithoutDialog)));
        const std::u16string name = NameBoxText();
        if (!name.empty() && name != EntryName(dlg, left)) {
            // A renamed entry moves to its sorted place; the entry to show moves with the list.
            DeleteMenuItem(dlg, left);
            const short at = InsertMenuItem(dlg, name, info, 1);
            if (target == left) {
                target = at;
            } else {
                // Example: with left 2, target 5 and the renamed entry landing at 4, deleting left
                // makes target 4, and the insertion at 4 moves it back to 5.
                target = static_cast<short>(target - (target > left ? 1 : 0));
                target = static_cast<short>(target + (target >= at ? 1 : 0));
            }
        } else {
            PutSettingInfo(dlg, left, info);
        }
    }
    SetMenuItem(dlg, target);
}

void FinPISaveSettingsDlg::FixUpNameEditBox(OpaqueWindowPtr* dlg) const {
    std::u16string name = NameBoxText();
    if (name.empty() || name == EntryName(dlg, CurrentEntry(dlg))) {
        return;
    }
    GetUniqueName(dlg, name, 1);
    m_nameBox.SetValue_UTF16(name.c_str());
}

// New entries carry store number 0, which means not stored yet. With makeUnique 0 a taken name is
// refused with 0, so the loop tries the next number. For example, when "W/Saved Settings 1"
// exists, it tries "W/Saved Settings 2".
void FinPISaveSettingsDlg::OnAdd(OpaqueWindowPtr* dlg, short takeEdits) {
    if (takeEdits) {
        ScarfSavedSetting(dlg, m_currentEntry);
    }
    const ufourbyte info =
        PackSettingInfo(0, static_cast<short>(FXBinding::GetDlgCntlVal(dlg, kRunWithoutDialog)));
    short at = 0;
    while (at == 0) {
        at = InsertMenuItem(dlg, NewEntryName(m_nextNumber++), info, 0);
    }
    SetMenuItem(dlg, at);
}

void FinPISaveSettingsDlg::OnDelete(OpaqueWindowPtr* dlg) {
    const short entry = CurrentEntry(dlg);
    if (entry == 0 || !CanDelete(GetSettingInfo(dlg, entry))) {
        return;
    }
    DeleteMenuItem(dlg, entry);
    // The deleted entry takes no edits.
    m_currentEntry = 0;
    // The entry that moved into the deleted place is shown, or the new last entry; for example,
    // deleting entry 3 of 3 shows entry 2. An emptied list shows entry 0.
    SetMenuItem(dlg, std::min(entry, EntryCount(dlg)));
}

// Refused while any window works with a saved setting. Otherwise both pop-ups are emptied, the
// empty state is shown, and OK runs at once, so the emptied list is written without a further
// click.
void FinPISaveSettingsDlg::OnDeleteAll(OpaqueWindowPtr* dlg) {
    if (AnySavedSettingInUse()) {
        return;
    }
    while (EntryCount(dlg) > 0) {
        DeleteMenuItem(dlg, 1);
    }
    m_currentEntry = 0;
    ShowSavedSetting(dlg);
    OnOK(dlg);
}
