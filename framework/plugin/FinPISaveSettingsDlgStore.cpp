// Saved settings in the settings store: reading them for menu items and plug-in runs, and writing the
// dialog's list back in its order.
#include <algorithm>
#include <cstring>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIModeless.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"

// Reads and writes a plug-in's saved settings, each stored under the key settings id plus its
// position in the list. GetSavedSettingsMenuItem serves the menu listing and GetSavedSettings and
// PutSavedSettings serve plug-in runs. PutSettingsList rewrites the whole list from the dialog,
// writing every entry through PutEntry, deleting the keys the list no longer reaches and then
// moving open windows to their settings' new positions through FollowRenumbering. Windows find
// their setting by window id, so a setting keeps its window id as its position changes.
// RestartNeededStorage starts at 0 and is set once a save succeeds; while it is set, the save
// question is skipped.
utwobyte FinPISaveSettingsDlg::RestartNeededStorage = 0;

namespace {

// Setting n lives at key settingsId + n; for example, settings id 300 and n 2 give key 302.
SavedSettingPtr LoadSaved(short settingsId, short n) {
    return SavedSettingPtr::Load(static_cast<short>(settingsId + n));
}

// Calls fn for the owner and for every open window of the same plug-in; true as soon as fn is.
template <class Fn>
bool AnyWindowOf(const FinPI& owner, Fn fn) {
    if (fn(owner)) {
        return true;
    }
    for (const FinPIModeless* window = FinPIModeless::currentWindow; window; window = window->Next()) {
        if (window->SettingsID() == owner.SettingsID() && fn(*window)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Returns 0 when nothing is stored at that key, which is how the menu listing finds the end of the
// list. Any output pointer may be null, and that field is then skipped.
tbool FinPISaveSettingsDlg::GetSavedSettingsMenuItem(short settingsId, short n, eUniChar16* name,
                                                     short* menuIndex, short* runWithoutDialog,
                                                     short* windowId) {
    const SavedSettingPtr setting = LoadSaved(settingsId, n);
    if (setting.Empty()) {
        return 0;
    }
    const SavedSettingData& header = *setting.Header();
    if (name) {
        FinPIUniStringUtil::UniChar_SafeStrcpy(name, setting.Name().c_str(), kNameUnits + 1);
    }
    if (menuIndex) {
        *menuIndex = static_cast<short>(header.menuIndex);
    }
    if (runWithoutDialog) {
        *runWithoutDialog = static_cast<short>(header.runWithoutDialog);
    }
    if (windowId) {
        *windowId = static_cast<short>(header.windowID);
    }
    return 1;
}

// Always returns the stored length, even when buf is null or too small, so a caller can ask for
// the size first. For example, length 10 into size 16 copies 10 bytes and zeroes 6, while length
// 20 into size 16 copies 16 and returns 20.
long FinPISaveSettingsDlg::GetSavedSettings(short settingsId, short n, void* buf, short size) {
    const SavedSettingPtr setting = LoadSaved(settingsId, n);
    const long length = setting.RecordLength();
    if (buf && size > 0) {
        const long copied = std::min<long>(length, size);
        if (copied > 0) {
            std::memcpy(buf, setting.Record(), static_cast<std::size_t>(copied));
        }
        std::memset(static_cast<unsigned char*>(buf) + copied, 0, static_cast<std::size_t>(size - copied));
    }
    return length;
}

// Only the record is replaced: the header, including menu index, run-without-dialog flag and
// window id, is copied from the stored setting.
void FinPISaveSettingsDlg::PutSavedSettings(short settingsId, short n, const void* data, short size) {
    const SavedSettingPtr stored = LoadSaved(settingsId, n);
    if (stored.Empty()) {
        FinPI::RaiseHandleException(
            FinPIAppError("FinPISaveSettingsDlg::PutSavedSettings", "Can't find specified saved setting."));
        return;
    }
    SavedSettingPtr updated(size);
    std::memcpy(updated.Header(), stored.Header(), sizeof(SavedSettingData));
    if (size > 0 && data) {
        std::memcpy(updated.Record(), data, static_cast<std::size_t>(size));
    }
    updated.PutToFile(static_cast<short>(settingsId + n), 1);
}

// Returns 0 when the save is refused or an entry failed. In the failure case, nothing past the
// written entries is deleted and no window is renumbered.
tbool FinPISaveSettingsDlg::PutSettingsList(OpaqueWindowPtr* dlg) {
    if (!RestartNeededStorage &&
        FinPIAlert::AlertStrIDCheckAgain(m_owner, FinPIAlert::kYesNo, kSaveQuestionStrID) !=
            FinPIAlert::kAnswerYes) {
        // Whatever the user ticked, a refused save asks again next time.
        FinPIUtil::QLFX_DeleteSettings(FinPIAlert::kStoreCode, kSaveQuestionStrID, FinPIAlert::kStoreName);
        return 0;
    }
    // Only what this attempt writes counts as written: a setting written by an earlier attempt that
    // failed part-way may have been deleted since.
    for (SavedSettingPtr& setting : m_storedSettings) {
        setting.ClearWritten();
    }
    // Entries are numbered from 1 in dialog order, and each entry's number becomes its new
    // position and key.
    const short count = EntryCount(dlg);
    const short chosen = CurrentEntry(dlg);
    m_listed.assign(static_cast<std::size_t>(count), {});
    // If no entry is chosen, these stay 0 and empty.
    m_chosenIndex = 0;
    m_chosenWindowId = 0;
    m_chosenName.clear();
    for (short n = 1; n <= count; ++n) {
        PutEntry(dlg, n, n == chosen);
    }
    // PutEntry leaves its errors pending, so they are checked once all entries have been tried.
    if (FinPIPendingError::Peek()) {
        FinPI::HandleException();
        return 0;
    }
    const short settingsId = m_owner->SettingsID();
    // The list may have shrunk: with 5 loaded and 3 listed, keys settingsId + 4 and + 5 are
    // deleted. This needs m_storedSettings to hold at least m_loadedCount settings.
    for (short n = static_cast<short>(count + 1); n <= m_loadedCount; ++n) {
        m_storedSettings[static_cast<std::size_t>(n - 1)].DeleteFromFile(static_cast<short>(settingsId + n));
    }
    // A stored setting that no entry wrote was removed from the list, and the owner is told its
    // window id.
    for (const SavedSettingPtr& setting : m_storedSettings) {
        if (!setting.Written()) {
            m_owner->OnSavedSettingDelete(setting.Header()->windowID);
        }
    }
    RestartNeededStorage = 1;
    // This must run after m_listed is filled, because windows are matched against it.
    FollowRenumbering();
    return 1;
}

// Writes list entry n at key settings id + n and records its window id and name in m_listed[n -
// 1].
void FinPISaveSettingsDlg::PutEntry(OpaqueWindowPtr* dlg, short n, bool chosen) {
    const ufourbyte info = GetSettingInfo(dlg, n);
    short number = 0;
    short flag = 0;
    UnpackSettingInfo(info, &number, &flag);
    std::u16string name = EntryName(dlg, n);
    // The chosen entry takes the name box's text, unless that text is empty, and the dialog's
    // run-without-dialog check box.
    if (chosen) {
        if (const std::u16string boxed = NameBoxText(); !boxed.empty()) {
            name = boxed;
        }
        flag = static_cast<short>(FXBinding::GetDlgCntlVal(dlg, kRunWithoutDialog));
    }
    // Declared outside the branch so that setting can point at it until the end of the method.
    SavedSettingPtr fresh(-1);
    SavedSettingPtr* setting = StoredSetting(info);
    if (!setting) {
        // A new entry takes what the owner's window shows now.
        fresh = SavedSettingPtr(m_owner->ConfigDataSize());
        if (m_owner->ConfigData() && m_owner->ConfigDataSize() > 0) {
            std::memcpy(fresh.Record(), m_owner->ConfigData(),
                        static_cast<std::size_t>(m_owner->ConfigDataSize()));
        }
        fresh.Header()->menuIndex = static_cast<utwobyte>(m_owner->EffectiveMenuIndex());
        // A new setting takes the window id one past the highest so far.
        fresh.Header()->windowID = ++m_highestWindowId;
        m_owner->OnCopyToSavedSetting(fresh.Header()->windowID);
        setting = &fresh;
    }
    setting->SetName(name);
    setting->Header()->runWithoutDialog = static_cast<utwobyte>(flag);
    setting->PutToFile(static_cast<short>(m_owner->SettingsID() + n), 1);
    ListedSetting& listed = m_listed[static_cast<std::size_t>(n - 1)];
    listed.windowId = setting->Header()->windowID;
    listed.name = setting->Name();
    if (chosen) {
        m_chosenIndex = n;
        m_chosenWindowId = listed.windowId;
        m_chosenName = listed.name;
    }
}

// Returns 0 when the window uses no saved setting, or when its index lies past the stored list;
// for example, index 3 with 2 stored gives 0.
utwobyte FinPISaveSettingsDlg::WindowIdInUse(const FinPI& window) const {
    const short index = window.SavedSettingIndex();
    if (index == 0) {
        return 0;
    }
    if (window.SavedSettingWindowID() != 0) {
        return static_cast<utwobyte>(window.SavedSettingWindowID());
    }
    // A setting stored without a window id got one when the list was loaded.
    return index <= static_cast<short>(m_storedSettings.size())
               ? m_storedSettings[static_cast<std::size_t>(index - 1)].Header()->windowID
               : 0;
}

// Counts as in use when the owner or any open window with the same settings id shows this
// setting's window id.
bool FinPISaveSettingsDlg::IsInUse(ufourbyte info) const {
    const SavedSettingPtr* setting = StoredSetting(info);
    if (!setting) {
        return false;
    }
    const utwobyte id = setting->Header()->windowID;
    return AnyWindowOf(*m_owner, [&](const FinPI& window) { return WindowIdInUse(window) == id; });
}

// Entries not yet stored give false.
bool FinPISaveSettingsDlg::CanDelete(ufourbyte info) const {
    return StoredSetting(info) && !IsInUse(info);
}

bool FinPISaveSettingsDlg::AnySavedSettingInUse() const {
    return AnyWindowOf(*m_owner, [](const FinPI& window) { return window.SavedSettingIndex() != 0; });
}

// For example, a window showing window id 7, whose setting moved from position 3 to 1, gets index
// 1 and the setting's current name.
void FinPISaveSettingsDlg::FollowRenumbering() const {
    for (FinPIModeless* window = FinPIModeless::currentWindow; window; window = window->Next()) {
        // Windows of other plug-ins get id 0, and the predicate rejects id 0, so they are never
        // matched.
        const utwobyte id = window->SettingsID() == m_owner->SettingsID() ? WindowIdInUse(*window) : 0;
        const auto listed = std::find_if(m_listed.begin(), m_listed.end(), [&](const ListedSetting& setting) {
            return id != 0 && setting.windowId == id;
        });
        if (listed != m_listed.end()) {
            window->SetSavedSetting(static_cast<twobyte>(listed - m_listed.begin() + 1),
                                    static_cast<twobyte>(id), listed->name.c_str());
        }
    }
}
