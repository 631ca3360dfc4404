// Mirabec's window (dialog 20200): the group pop-up, the source and current document names, the
// all-documents box and the buttons of the commands; the settings record and its saved-setting pages.
#include <algorithm>
#include <iterator>
#include <string>

#include "FXBinding.h"
#include "FinPIAlert.h"
#include "FinPIException.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIVarStringUtf16.h"
#include "Mirabec.h"
#include "MirabecMenuDlg.h"
#include "MirabecStoredItem.h"

namespace {

namespace Util = FinPIUtil;

// Dialog item ids of the controls. OnCommandExecute receives them as command values, and the
// pop-up (kGroups) is read through ControlValue.
enum Item : long {
    kClose = 1,
    kHiddenClose = 2,
    kCopy = 3,
    kPaste = 4,
    kClear = 5,
    kGroups = 6,
    kStoredLabel = 7,
    kSourceName = 8,
    kCurrentLabel = 9,
    kCurrentName = 10,
    kAllDocuments = 11,
    kCopyAll = 12,
    kPasteAll = 13,
    kClearAll = 14,
    kSaveSettings = 15,
};

// The all-documents box exists from this host version word on.
constexpr utwobyte kAllDocumentsHost = 0x0800;
// The current document's name is read in at most this many units.
constexpr ufourbyte kDocNameUnits = 48;
// A stored item names its source in at most this many characters.
constexpr std::size_t kSourceNameChars = 47;
// Size in UTF-16 units, terminator included, of every caption, menu text and string buffer in this
// file.
constexpr ufourbyte kEntryUnits = 256;

// The buffer starts zeroed, so the returned string ends at the first zero unit the getter leaves.
std::u16string Caption(OpaqueWindowPtr* dlg, long item) {
    eUniChar16 text[kEntryUnits] = {};
    Util::QLFX_GetCtrlCaption(dlg, item, text, static_cast<short>(kEntryUnits));
    return text;
}

void ShowItem(OpaqueWindowPtr* dlg, long item, bool shown) {
    // Shown maps to 0 and hidden to 1 in the last attribute argument.
    Util::QLFX_SetDlgItemAttributes(dlg, item, -1, shown ? 0 : 1);
}

}  // namespace

// ---- Settings and saved settings ----

void Mirabec::WriteConfig() {
    // Stores the configuration under the plug-in's own name.
    PutSettings(PlugInName());
}

// Starts from the base class result, then deletes the stored answers of this plug-in's two alerts.
// Every deletion is tried even after one fails, and any failure makes the result 0.
tbool Mirabec::ResetAlerts() const {
    tbool kept = FinPIModeless::ResetAlerts();
    for (const long id : {kCheckAgainAlert, kPasteNoteAlert}) {
        if (!Util::QLFX_DeleteSettings(FinPIAlert::kStoreCode, static_cast<short>(id),
                                       FinPIAlert::kStoreName)) {
            kept = 0;
        }
    }
    return kept;
}

void Mirabec::OnSavedSettingDelete(utwobyte page) {
    FinPIModeless::OnSavedSettingDelete(page);
    // After the base class handles the page, each item with a positive stored size on that page is
    // removed; items not stored there are left alone.
    for (short item = 0; item < kItemCount; ++item) {
        if (GetPrefItemSizeFromCfg(item, page) > 0) {
            DelPrefItemFromCfg(item, page);
        }
    }
}

void Mirabec::OnCopyToSavedSetting(utwobyte page) {
    // Copying onto the plug-in's own page would read and write the same page, so the method
    // returns at once.
    if (page == OwnPage()) {
        return;
    }
    for (short item = 0; item < kItemCount; ++item) {
        // An item not stored on the own page comes back null and is skipped, though FreePrefData
        // is still called with the null. A failed write raises a configuration write error.
        PrefData* stored = GetPrefItemFromCfg(item, OwnPage());
        if (stored && !PutPrefItemToCfg(item, stored, page)) {
            Raise(FinPIConfigWriteError("Mirabec::OnCopyToSavedSetting"));
        }
        FreePrefData(stored);
    }
}

// Uses the same bit layout as BitSet, but indexes outside 0..kGroupCount-1 count as hidden.
bool Mirabec::IsGroupShown(const MirabecConfig& config, short group) {
    return group >= 0 && group < kGroupCount && (config.groupMask[group / 16] & (1u << (group % 16))) != 0;
}

// Group 17 sets or clears bit 1 (0x0002) of word 1. The complement is cut to 16 bits, so clearing
// leaves the other bits of that word as they were. Out-of-range groups change nothing.
void Mirabec::ShowGroup(MirabecConfig& config, short group, bool shown) {
    if (group < 0 || group >= kGroupCount) {
        return;
    }
    const auto bit = static_cast<utwobyte>(1u << (group % 16));
    if (shown) {
        config.groupMask[group / 16] |= bit;
    } else {
        config.groupMask[group / 16] &= static_cast<utwobyte>(~bit);
    }
}

short Mirabec::CurrentGroup() const {
    // The stored group is unsigned, so any value at or past kGroupCount comes back as -1; callers
    // test for a negative result before indexing prefGroup.
    return m_config->currentGroup < kGroupCount ? static_cast<short>(m_config->currentGroup) : short{-1};
}

// ---- Opening ----

tbool Mirabec::DoDialog(EREGION* selection, EREGION* document) {
    // Refuses to open when no menu item is visible and the user declines to show all groups.
    if (!IsMenuValidForVersion()) {
        return 0;
    }
    return FinPIModeless::DoDialog(selection, document);
}

// One visible menu item is enough to open. Otherwise a yes answer sets every mask bit, but groups
// whose version range excludes the host still stay hidden, and BuildIDWhich raises if none is
// left.
tbool Mirabec::IsMenuValidForVersion() {
    for (short m = 1; m <= kLastMenuItem; ++m) {
        if (IsMenuItemVisible(m)) {
            return 1;
        }
    }
    if (FinPIAlert::AlertStrID(Window(), FinPIAlert::kYesNo, kNoGroupQuestion) != FinPIAlert::kAnswerYes) {
        return 0;
    }
    std::fill(std::begin(m_config->groupMask), std::end(m_config->groupMask), utwobyte{0xFFFF});
    return 1;
}

// Order matters here. The label is sized before the name is placed after it. BuildIDWhich runs
// before the selection because it fills m_popupEntry and may move the current group to the first
// visible one.
tbool Mirabec::OnInitializeWindow(OpaqueWindowPtr* dlg) {
    SetControlValue(dlg, kAllDocuments, m_config->allDocuments ? 1 : 0);
    Util::QLFX_SetLabelWidth(dlg, kCurrentLabel);
    Util::QLFX_DlgItemPlaceAfter(dlg, kCurrentName, kCurrentLabel, 1);
    ShowItem(dlg, kHiddenClose, false);
    // The all-documents box is hidden on hosts older than kAllDocumentsHost.
    if (HostVersionWord() < kAllDocumentsHost) {
        ShowItem(dlg, kAllDocuments, false);
    }
    BuildIDWhich(dlg);
    const short current = CurrentGroup();
    // The pop-up is set and the texts refreshed only when the current group's menu item got an
    // entry.
    if (current >= 0 && m_popupEntry[prefGroup[current].menuItem] > 0) {
        SetIDWhichValue(dlg, prefGroup[current].menuItem);
        UpdateDialogText(dlg, current);
    }
    StartKeepAliveTimer(dlg);
    return 1;
}

// Runs from the keep-alive timer and before every command, but only while pasting is enabled. It
// rewrites the caption only when the current document's name differs from the one shown.
void Mirabec::OnKeepAlive(OpaqueWindowPtr* dlg) {
    if (!m_pasteEnabled) {
        return;
    }
    eUniChar16 name[kDocNameUnits] = {};
    GetCurDocName(name, kDocNameUnits);
    if (Caption(dlg, kCurrentName) != name) {
        Util::QLFX_SetCtrlCaption(dlg, kCurrentName, name);
    }
}

tbool Mirabec::CopyDialogToConfigData(OpaqueWindowPtr* dlg) {
    const short m = GetIDWhichValue(dlg);
    // Pop-up values outside 1..kLastMenuItem, such as 0 for the separator, leave the current group
    // as it was; the all-documents box is copied in every case.
    if (m >= 1 && m <= kLastMenuItem) {
        const short group = MenuItemToPrefGroup(m);
        if (group >= 0) {
            m_config->currentGroup = static_cast<utwobyte>(group);
        }
    }
    m_config->allDocuments = ControlValue(dlg, kAllDocuments) ? 1 : 0;
    return 1;
}

tbool Mirabec::OnCommandExecute(OpaqueWindowPtr* dlg, long command) {
    // Refreshes the document name first, so the command runs with the current document shown.
    OnKeepAlive(dlg);
    // Read once before the switch; the kGroups case rereads CurrentGroup because it changes it.
    const short current = CurrentGroup();
    switch (command) {
        case kClose:
        // Closing saves the dialog state and returns without the pending-error check below.
        case kHiddenClose:
            CopyDialogToConfigData(dlg);
            Dismiss(dlg);
            return 1;
        case kCopy:
            if (current >= 0) {
                OnCopy(dlg, current, 0);
            }
            break;
        case kPaste:
            if (current >= 0) {
                OnPaste(dlg, current, 0);
            }
            break;
        case kClear:
            if (current >= 0) {
                OnClear(dlg, current);
            }
            break;
        case kGroups: {
            // Rebuilding the pop-up in BuildIDWhich changes its value, and m_building turns those
            // changes into no-ops here.
            if (m_building) {
                return 1;
            }
            const short m = GetIDWhichValue(dlg);
            if (m >= 1 && m <= kLastMenuItem) {
                const short group = MenuItemToPrefGroup(m);
                if (group >= 0) {
                    m_config->currentGroup = static_cast<utwobyte>(group);
                }
            } else {
                // The items-in-menu entry runs its dialog. Afterwards the pop-up is set back to
                // the current group's entry, because the entry the user picked is not a group.
                if (m == kItemsInMenuItem) {
                    OnItemsInMenu(dlg);
                }
                if (CurrentGroup() >= 0) {
                    SetIDWhichValue(dlg, prefGroup[CurrentGroup()].menuItem);
                }
            }
            if (CurrentGroup() >= 0) {
                UpdateDialogText(dlg, CurrentGroup());
            }
            break;
        }
        case kAllDocuments:
            m_config->allDocuments = ControlValue(dlg, kAllDocuments) ? 0 : 1;
            SetControlValue(dlg, kAllDocuments, m_config->allDocuments);
            CopyDialogToConfigData(dlg);
            break;
        case kCopyAll:
            OnCopyAll(dlg);
            break;
        case kPasteAll:
            OnPasteAll(dlg);
            break;
        case kClearAll:
            OnClearAll(dlg);
            break;
        case kSaveSettings:
            DoSaveSettingsDialog(dlg, 1);
            break;
        default:
            // Commands not listed are not handled here and report 0.
            return 0;
    }
    // An error a command parked is shown now, so that it does not wait for the next command.
    if (FinPIPendingError::HasError()) {
        HandleException();
    }
    return 1;
}

// ---- The group pop-up ----

void Mirabec::BuildIDWhich(OpaqueWindowPtr* dlg) {
    // The pop-up holds the items-in-menu entry as value 1, a separator as value 2, and each
    // visible menu item from value 3 on. Insertion positions are zero-based, so value 3 goes in at
    // position 2. m_building stays set for the whole rebuild.
    m_building = 1;
    Util::QLFX_ClearDlgMenu(dlg, kGroups);
    eUniChar16 text[kEntryUnits] = {};
    Util::QLFX_InsertDlgMenuItem(dlg, kGroups, 0, GetIDWhichText(kItemsInMenuItem, text, kEntryUnits, 0));
    Util::QLFX_InsertDlgMenuItem(dlg, kGroups, 1, u"-");
    // Zero marks a menu item with no pop-up entry, and the other pop-up methods test for it.
    std::fill(std::begin(m_popupEntry), std::end(m_popupEntry), twobyte{0});
    twobyte entry = 3;
    short firstVisible = 0;
    for (short m = 1; m <= kLastMenuItem; ++m) {
        if (!IsMenuItemVisible(m)) {
            continue;
        }
        Util::QLFX_InsertDlgMenuItem(dlg, kGroups, static_cast<short>(entry - 1),
                                     GetIDWhichText(m, text, kEntryUnits, IsItemPastable(m)));
        m_popupEntry[m] = entry++;
        if (firstVisible == 0) {
            firstVisible = m;
        }
    }
    const short current = CurrentGroup();
    // When the current group has no entry, the group of the first visible menu item becomes
    // current; with none visible, the method raises.
    if (current < 0 || m_popupEntry[prefGroup[current].menuItem] == 0) {
        if (firstVisible != 0) {
            m_config->currentGroup = static_cast<utwobyte>(MenuItemToPrefGroup(firstVisible));
        } else {
            Raise(FinPIAppError("Mirabec::BuildIDWhich", "No PrefItems are visible in this Finale version."));
        }
    }
    m_building = 0;
}

// Maps the pop-up value back with the numbering BuildIDWhich used: value 1 gives kItemsInMenuItem,
// values below 3 give 0, and others are looked up in m_popupEntry. A value that no visible menu
// item holds raises.
short Mirabec::GetIDWhichValue(OpaqueWindowPtr* dlg) const {
    const fourbyte entry = ControlValue(dlg, kGroups);
    if (entry == 1) {
        return kItemsInMenuItem;
    }
    if (entry < 3) {
        return 0;
    }
    for (short m = 1; m <= kLastMenuItem; ++m) {
        if (m_popupEntry[m] == entry) {
            return m;
        }
    }
    Raise(FinPIAppError("Mirabec::GetIDWhichValue", "Accessed Invisible Menu Item"));
    return 0;
}

void Mirabec::SetIDWhichValue(OpaqueWindowPtr* dlg, short m) {
    // Refuses menu items outside 1..kLastMenuItem or without an entry.
    if (m < 1 || m > kLastMenuItem || m_popupEntry[m] == 0) {
        Raise(FinPIAppError("Mirabec::SetIDWhichValue", "Accessed Invisible Menu Item"));
        return;
    }
    Util::QLFX_SetDlgMenuItem(dlg, kGroups, m_popupEntry[m]);
}

void Mirabec::SetIDWhichText(OpaqueWindowPtr* dlg, short m, short bullet) const {
    // Menu items without an entry are ignored. The entry's text is rewritten only when it differs
    // from the wanted text, and the last argument is 1 for the current group's entry.
    if (m < 1 || m > kLastMenuItem || m_popupEntry[m] == 0) {
        return;
    }
    eUniChar16 wanted[kEntryUnits] = {};
    eUniChar16 shown[kEntryUnits] = {};
    GetIDWhichText(m, wanted, kEntryUnits, bullet);
    Util::QLFX_GetDlgMenuItemText(dlg, kGroups, m_popupEntry[m], shown, kEntryUnits);
    if (std::u16string_view(wanted) != std::u16string_view(shown)) {
        const short current = CurrentGroup();
        const bool isCurrent = current >= 0 && prefGroup[current].menuItem == m;
        Util::QLFX_SetDlgMenuItemText(dlg, kGroups, m_popupEntry[m], wanted, isCurrent ? 1 : 0);
    }
}

// Fills buf with the prefix string, or with the plug-in name when that string is empty, then a
// space and the menu item's text. A max of 0 leaves buf untouched.
eUniChar16* Mirabec::GetUndoTextForMenuItem(short m, eUniChar16* buf, ufourbyte max) const {
    if (max == 0) {
        return buf;
    }
    eUniChar16 prefix[kEntryUnits] = {};
    Util::QLFX_GetUtf16StringFromID(prefix, static_cast<short>(kEntryUnits), kUndoPrefix);
    std::u16string text = prefix[0] != 0 ? std::u16string(prefix) : std::u16string(PlugInName());
    // The name is added only when the prefix and the space leave room for at least one more unit
    // plus the terminator.
    if (text.size() + 2 < max) {
        eUniChar16 name[kEntryUnits] = {};
        GetIDWhichText(m, name, kEntryUnits, 0);
        text += u' ';
        text += name;
    }
    // Cuts the text to max - 1 units so the terminator fits. For example, a 7-unit prefix with max
    // 8 gets no name, since 9 is not below 8, and is copied whole with the zero at unit 7.
    text.resize(std::min<std::size_t>(text.size(), max - 1));
    std::copy(text.begin(), text.end(), buf);
    buf[text.size()] = 0;
    return buf;
}

// ---- The texts ----

void Mirabec::UpdateDialogText(OpaqueWindowPtr* dlg, short g) {
    // Decides whether every item of group g can be pasted, then shows or hides the stored and
    // current labels, sets the source name and enables Paste to match.
    std::u16string source;
    // Whether an item's stored entries can be pasted here; the source name follows the item read.
    const auto pastable = [this, &source](short item) {
        PrefData* stored = GetPrefItemFromCfg(item, OwnPage());
        // A missing stored record, or one with no entries, makes the group unpastable.
        if (!stored || stored->count < 1) {
            FreePrefData(stored);
            return false;
        }
        // The stored name is copied into a buffer one unit longer than the limit, so it ends in a
        // zero even when all 47 characters are used.
        char name[kSourceNameChars + 1] = {};
        std::copy_n(stored->docName, kSourceNameChars, name);
        source = FinPIVarStringUtf16(name, 0).Text();
        // Only the first entry is size-checked; a null result from EntryAt skips the check.
        const ItemData* first = MirabecStoredItem::EntryAt(*stored, PrefData::kHeaderSize);
        const twobyte fixed = prefItem[item].fixedSize;
        bool sizeRight = true;
        // The check applies only to items with a fixed size. A mismatch when the stored and
        // running versions share their upper 16 bits raises. Otherwise the user is warned once per
        // item, as recorded in m_sizeWarned.
        if (fixed != 0 && first && first->size != static_cast<utwobyte>(fixed)) {
            sizeRight = false;
            if ((stored->version >> 16) == (FinaleVersion >> 16)) {
                Raise(FinPIAppError("Mirabec::UpdateDialogText",
                                    "Stored data size is wrong but Finale versions are the same!"));
            } else if (!m_sizeWarned[item]) {
                char format[kEntryUnits] = {};
                char storedHost[kEntryUnits] = {};
                char runningHost[kEntryUnits] = {};
                Util::QLFX_GetStringFromID(format, static_cast<short>(kEntryUnits), kSizeWarningFormat);
                FinPIAlert::MsgBox(format, Util::QLFX_FinaleDescription(stored->version, storedHost),
                                   Util::QLFX_FinaleDescription(FinaleVersion, runningHost));
                m_sizeWarned[item] = 1;
            }
        }
        FreePrefData(stored);
        return sizeRight;
    };
    // Paste starts enabled for a valid group, and the loop stops at the first unpastable item. The
    // source name shown is therefore that of the last item read that had entries: for group 10
    // with items 10..12, an empty item 11 stops the loop and item 10's name stays.
    m_pasteEnabled = g >= 0 && g < kGroupCount ? 1 : 0;
    for (short item = m_pasteEnabled ? prefGroup[g].firstItem : short{0};
         m_pasteEnabled && item <= prefGroup[g].lastItem; ++item) {
        m_pasteEnabled = pastable(item) ? 1 : 0;
    }
    ShowItem(dlg, kStoredLabel, m_pasteEnabled != 0);
    Util::QLFX_SetCtrlCaption(dlg, kSourceName, source.c_str());
    EnableItems(dlg, {kPaste}, m_pasteEnabled != 0);
    ShowItem(dlg, kCurrentLabel, m_pasteEnabled != 0);
    // With paste disabled the current name is cleared, since OnKeepAlive would leave it untouched.
    if (m_pasteEnabled) {
        OnKeepAlive(dlg);
    } else {
        Util::QLFX_SetCtrlCaption(dlg, kCurrentName, u"");
    }
}

// ---- The items-in-menu dialog ----

void Mirabec::OnItemsInMenu(OpaqueWindowPtr* dlg) {
    MirabecMenuDlg menu(this, kItemsInMenuDialog, PlugInName());
    // On acceptance the configuration is written first, so the choice persists, and the pop-up is
    // then rebuilt to show the groups turned on or off.
    ShowChildDialog(dlg, menu);
    if (menu.Accepted()) {
        WriteConfig();
        BuildIDWhich(dlg);
    }
}
