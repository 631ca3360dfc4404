// Saved settings: named copies of a plug-in's settings record, stored under code 'QLSC' and numbered
// settings number + 1, + 2 ... without gaps. Each becomes one more item of the plug-in's menu. The
// dialog (resource 20003, "Save Settings") adds, renames, flags and deletes them.
//
// The dialog keeps its list in two pop-ups: item 5 shows the names, sorted, and the hidden item 6 holds
// for each entry its setting info as decimal text: the entry's store number in the low 16 bits (0 for an
// entry not stored yet) and its run-without-dialog flag in the high 16 bits.
#pragma once

#include <string>
#include <vector>

#include "FinPIDialog.h"
#include "FinPIEditUnicodeText.h"
#include "SavedSettingPtr.h"

class FinPISaveSettingsDlg : public FinPIDialog {
public:
    static constexpr short kDialogID = 20003;
    static constexpr const eUniChar16* kDialogName = u"Save Settings";
    // The question asked before the list is first saved: menu items change only after a restart.
    static constexpr long kSaveQuestionStrID = 20003;
    // Items of dialog 20003; 3 and 4 are labels.
    enum Item : long {
        kOK = 1,
        kCancel = 2,
        kListLabel = 3,
        kNameLabel = 4,
        kNamesPopup = 5,
        kInfoPopup = 6,
        kNameBox = 7,
        kAdd = 8,
        kDelete = 9,
        kDeleteAll = 10,
        kRunWithoutDialog = 11,
    };
    // A list never grows beyond this many entries.
    static constexpr short kMaxEntries = 99;
    // Names compare and are kept within this many units.
    static constexpr std::size_t kNameUnits = 128;

    // windowName names new entries ("<window name>/Saved Settings 1"); savedSettingIndex is the owner's
    // current saved setting (0: none).
    FinPISaveSettingsDlg(FinPI& owner, short dialogId, const eUniChar16* windowName, short savedSettingIndex,
                         short hideRunWithoutDialog);
    ~FinPISaveSettingsDlg() override;

    void OnInitializeWindowSize(OpaqueWindowPtr* dlg) override;
    tbool OnInitializeWindow(OpaqueWindowPtr* dlg) override;
    tbool OnCommandExecute(OpaqueWindowPtr* dlg, long item) override;

    // After OK: the saved setting chosen (n, 0 when none is left) and its window id.
    short ChosenSavedSetting() const { return m_chosenIndex; }
    utwobyte ChosenWindowID() const { return m_chosenWindowId; }
    const std::u16string& ChosenName() const { return m_chosenName; }

    // ---- The entries of the list ----
    ufourbyte PackSettingInfo(short number, short flag) const;
    void UnpackSettingInfo(ufourbyte info, short* number, short* flag) const;
    void PutSettingInfo(OpaqueWindowPtr* dlg, short entry, ufourbyte info);
    ufourbyte GetSettingInfo(OpaqueWindowPtr* dlg, short entry) const;
    // The 0-based insertion point for name in the sorted list. With makeUnique a taken name becomes
    // "<name> 1", "<name> 2" ...; without it a taken name gives -1.
    short GetUniqueName(OpaqueWindowPtr* dlg, std::u16string& name, short makeUnique) const;
    // Inserts the entry at its sorted place in both pop-ups; its 1-based position, 0 when refused.
    short InsertMenuItem(OpaqueWindowPtr* dlg, std::u16string name, ufourbyte info, short makeUnique);
    void DeleteMenuItem(OpaqueWindowPtr* dlg, short entry);
    // The entry stored as saved setting n; 0 when n is 0 or no entry is.
    short FindMenuItem(OpaqueWindowPtr* dlg, short n) const;
    void SetMenuItem(OpaqueWindowPtr* dlg, short entry);
    void ShowSavedSetting(OpaqueWindowPtr* dlg);
    // Takes the name box and check box into the entry shown, then shows newEntry.
    void ScarfSavedSetting(OpaqueWindowPtr* dlg, short newEntry);
    void FixUpNameEditBox(OpaqueWindowPtr* dlg) const;

    // ---- Commands ----
    void OnAdd(OpaqueWindowPtr* dlg, short takeEdits);
    void OnDelete(OpaqueWindowPtr* dlg);
    void OnDeleteAll(OpaqueWindowPtr* dlg);
    // Writes the list in its order, deletes what is left over; false keeps the dialog open.
    tbool PutSettingsList(OpaqueWindowPtr* dlg);

    // ---- Stored saved settings ----
    // Set once the list of saved settings was written since the host started; saved-setting menu items
    // are refused from then on, because the host builds its menu only at start-up.
    static utwobyte RestartNeededStorage;

    // Reads the header of saved setting n; false when it is missing or unusable. Fills each non-null
    // output (the name at most 128 units and a terminator).
    static tbool GetSavedSettingsMenuItem(short settingsId, short n, eUniChar16* name, short* menuIndex,
                                          short* runWithoutDialog, short* windowId);
    // Copies size bytes of saved setting n's record into buf (missing bytes zero); returns the stored
    // record length, 0 when nothing is stored.
    static long GetSavedSettings(short settingsId, short n, void* buf, short size);
    // Replaces the record of saved setting n, keeping its header.
    static void PutSavedSettings(short settingsId, short n, const void* data, short size);

private:
    // What was written for one entry of the list: its window id and name.
    struct ListedSetting {
        utwobyte windowId = 0;
        std::u16string name;
    };

    // Loads every stored saved setting into the array and the pop-ups.
    void LoadList(OpaqueWindowPtr* dlg);
    // OK: saves the list and closes the dialog, or keeps it open when the list was not saved.
    void OnOK(OpaqueWindowPtr* dlg);
    // The entry's name as the pop-up shows it.
    std::u16string EntryName(OpaqueWindowPtr* dlg, short entry) const;
    short EntryCount(OpaqueWindowPtr* dlg) const;
    short CurrentEntry(OpaqueWindowPtr* dlg) const;
    // "<window name>/Saved Settings <number>", the window name cut so that the whole name fits.
    std::u16string NewEntryName(short number) const;
    // The name box's text, at most kNameUnits units.
    std::u16string NameBoxText() const;
    // The loaded saved setting an entry stands for, or null for an entry not stored yet.
    SavedSettingPtr* StoredSetting(ufourbyte info);
    const SavedSettingPtr* StoredSetting(ufourbyte info) const;
    // The position of that saved setting in the loaded list, -1 for an entry not stored yet.
    long StoredSettingIndex(ufourbyte info) const;
    // Whether an open window of this plug-in (the owner included) works with the entry's saved setting.
    bool IsInUse(ufourbyte info) const;
    // A stored entry that no window works with.
    bool CanDelete(ufourbyte info) const;
    // Whether any window of this plug-in works with a saved setting.
    bool AnySavedSettingInUse() const;
    // The window id a window of this plug-in works with, 0 for none.
    utwobyte WindowIdInUse(const FinPI& window) const;
    // Every open window of this plug-in follows its saved setting to its new number and name.
    void FollowRenumbering() const;
    // Writes one entry under settings number + n; the chosen entry takes the name box and check box.
    void PutEntry(OpaqueWindowPtr* dlg, short n, bool chosen);

    std::u16string m_windowName;
    short m_nextNumber;
    short m_loadedCount;
    short m_chosenIndex;
    short m_currentEntry;
    utwobyte m_highestWindowId;
    utwobyte m_chosenWindowId;
    std::u16string m_chosenName;
    std::vector<SavedSettingPtr> m_storedSettings;
    std::vector<ListedSetting> m_listed;
    short m_hideRunWithoutDialog;
    FinPIEditUnicodeText m_nameBox;
};
