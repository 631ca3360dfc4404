// The entries of the saved-settings dialog: names in pop-up 5, sorted and unique, and each entry's
// setting info as decimal text in the hidden pop-up 6.
#include <string>

#include "FXBinding.h"
#include "FinPI.h"
#include "FinPISaveSettingsDlg.h"
#include "FinPIUtil.h"

namespace {

// Room for the decimal text of a 32-bit info and its terminator.
constexpr ufourbyte kInfoUnits = 16;

// The digits are ASCII, so widening each char gives the same digits in UTF-16.
std::u16string Decimal(unsigned long value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// 0xD800–0xDBFF is the range of UTF-16 leading surrogates.
bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// base followed by suffix; base is cut, never inside a surrogate pair, until the whole fits a stored name.
std::u16string WithSuffix(std::u16string base, const std::u16string& suffix) {
    // Each pass drops one unit from base, or two when a leading surrogate would be left at the
    // end. When base is empty and the name still does not fit, the suffix itself is cut to the
    // fitting length.
    for (;;) {
        const std::u16string name = base + suffix;
        if (SavedSettingPtr::FittingNameUnits(name) == name.size() || base.empty()) {
            return name.substr(0, SavedSettingPtr::FittingNameUnits(name));
        }
        base.pop_back();
        if (!base.empty() && IsHighSurrogate(base.back())) {
            base.pop_back();
        }
    }
}

}  // namespace

// Casting through utwobyte keeps a negative short from sign-extending into the other half.
// Example: number 501 and flag 1 give 0x000101F5, that is 66037.
ufourbyte FinPISaveSettingsDlg::PackSettingInfo(short number, short flag) const {
    return (static_cast<ufourbyte>(static_cast<utwobyte>(flag)) << 16) | static_cast<utwobyte>(number);
}

void FinPISaveSettingsDlg::UnpackSettingInfo(ufourbyte info, short* number, short* flag) const {
    if (number) {
        *number = static_cast<short>(info & 0xFFFF);
    }
    if (flag) {
        *flag = static_cast<short>(info >> 16);
    }
}

void FinPISaveSettingsDlg::PutSettingInfo(OpaqueWindowPtr* dlg, short entry, ufourbyte info) {
    FinPIUtil::QLFX_SetDlgMenuItemText(dlg, kInfoPopup, entry, Decimal(info).c_str(), 0);
}

// Only leading digits are read, so an empty or unset item gives 0: an unstored entry with flag 0.
// Example: "66037" gives 66037, which unpacks to number 501 and flag 1.
ufourbyte FinPISaveSettingsDlg::GetSettingInfo(OpaqueWindowPtr* dlg, short entry) const {
    eUniChar16 text[kInfoUnits] = {};
    FinPIUtil::QLFX_GetDlgMenuItemText(dlg, kInfoPopup, entry, text, kInfoUnits);
    ufourbyte info = 0;
    for (const eUniChar16* c = text; *c >= u'0' && *c <= u'9'; ++c) {
        info = info * 10 + static_cast<ufourbyte>(*c - u'0');
    }
    return info;
}

// The names are walked in sorted order, and the count of entries before the first greater name is
// the 0-based insertion point. Sorting is by UTF-16 unit value. Each suffix is built from the
// original name, not appended to the last try. Example: with "A", "B", "B 1" in the list, "B"
// becomes "B 1", then "B 2", and 3 is returned.
short FinPISaveSettingsDlg::GetUniqueName(OpaqueWindowPtr* dlg, std::u16string& name,
                                          short makeUnique) const {
    const std::u16string base = name;
    unsigned long suffix = 0;
    const short count = EntryCount(dlg);
    for (short entry = 1; entry <= count; ++entry) {
        const std::u16string other = EntryName(dlg, entry);
        if (name == other) {
            if (!makeUnique) {
                return -1;
            }
            // A name cut to make room for its number may sort before earlier entries: compare anew.
            std::u16string number(1, u' ');
            number += Decimal(++suffix);
            name = WithSuffix(base, number);
            // After the loop's increment, the comparison restarts at entry 1.
            entry = 0;
            continue;
        }
        if (name < other) {
            return static_cast<short>(entry - 1);
        }
    }
    return count;
}

short FinPISaveSettingsDlg::InsertMenuItem(OpaqueWindowPtr* dlg, std::u16string name, ufourbyte info,
                                           short makeUnique) {
    // The name is cut to what the store keeps before comparing, so it is checked in the form it
    // will be stored.
    name.resize(SavedSettingPtr::FittingNameUnits(name));
    const short at = GetUniqueName(dlg, name, makeUnique);
    if (at < 0) {
        return 0;
    }
    FinPIUtil::QLFX_InsertDlgMenuItem(dlg, kNamesPopup, at, name.c_str());
    // Both pop-ups insert at the same position, which keeps names and infos aligned entry by
    // entry. The result is 1-based; 0 comes only from a refused taken name.
    FinPIUtil::QLFX_InsertDlgMenuItem(dlg, kInfoPopup, at, Decimal(info).c_str());
    return static_cast<short>(at + 1);
}

void FinPISaveSettingsDlg::DeleteMenuItem(OpaqueWindowPtr* dlg, short entry) {
    // Both pop-ups lose the same entry, so they stay aligned.
    FinPIUtil::QLFX_DeleteDlgMenuItem(dlg, kNamesPopup, entry);
    FinPIUtil::QLFX_DeleteDlgMenuItem(dlg, kInfoPopup, entry);
}

short FinPISaveSettingsDlg::FindMenuItem(OpaqueWindowPtr* dlg, short n) const {
    if (n == 0) {
        return 0;
    }
    // Example: with SettingsID() 500, n 2 looks for the entry whose info holds number 502.
    const short wanted = static_cast<short>(m_owner->SettingsID() + n);
    for (short entry = 1; entry <= EntryCount(dlg); ++entry) {
        short number = 0;
        UnpackSettingInfo(GetSettingInfo(dlg, entry), &number, nullptr);
        if (number == wanted) {
            return entry;
        }
    }
    return 0;
}

void FinPISaveSettingsDlg::SetMenuItem(OpaqueWindowPtr* dlg, short entry) {
    FinPIUtil::QLFX_SetDlgMenuItem(dlg, kNamesPopup, entry);
    // The entry that was shown before is not written back here; ScarfSavedSetting does that before
    // calling this.
    ShowSavedSetting(dlg);
}

std::u16string FinPISaveSettingsDlg::EntryName(OpaqueWindowPtr* dlg, short entry) const {
    // Entry 0 (an empty list) has no name.
    if (entry < 1) {
        return {};
    }
    eUniChar16 name[kNameUnits + 1] = {};
    FinPIUtil::QLFX_GetDlgMenuItemText(dlg, kNamesPopup, entry, name, kNameUnits + 1);
    return name;
}

short FinPISaveSettingsDlg::EntryCount(OpaqueWindowPtr* dlg) const {
    return FinPIUtil::QLFX_GetDlgMenuItemCount(dlg, kNamesPopup);
}

short FinPISaveSettingsDlg::CurrentEntry(OpaqueWindowPtr* dlg) const {
    const short count = EntryCount(dlg);
    if (count == 0) {
        return 0;
    }
    const fourbyte value = FXBinding::GetDlgCntlVal(dlg, kNamesPopup);
    // The pop-up's value is clamped into 1..count; 0 is returned only for an empty list.
    return static_cast<short>(value < 1 ? 1 : value > count ? count : value);
}

std::u16string FinPISaveSettingsDlg::NameBoxText() const {
    eUniChar16 text[kNameUnits + 1] = {};
    m_nameBox.Value_UTF16(text, kNameUnits + 1);
    std::u16string name(text);
    // The name is cut like stored names, so comparisons with the list entries agree.
    name.resize(SavedSettingPtr::FittingNameUnits(name));
    return name;
}

std::u16string FinPISaveSettingsDlg::NewEntryName(short number) const {
    // Example: window name "Tool" and number 3 give "Tool/Saved Settings 3"; a long window name is
    // cut so the whole fits.
    return WithSuffix(m_windowName, u"/Saved Settings " + Decimal(static_cast<unsigned long>(number)));
}

SavedSettingPtr* FinPISaveSettingsDlg::StoredSetting(ufourbyte info) {
    const long index = StoredSettingIndex(info);
    return index < 0 ? nullptr : &m_storedSettings[static_cast<std::size_t>(index)];
}

const SavedSettingPtr* FinPISaveSettingsDlg::StoredSetting(ufourbyte info) const {
    const long index = StoredSettingIndex(info);
    return index < 0 ? nullptr : &m_storedSettings[static_cast<std::size_t>(index)];
}

long FinPISaveSettingsDlg::StoredSettingIndex(ufourbyte info) const {
    short number = 0;
    UnpackSettingInfo(info, &number, nullptr);
    // Example: with SettingsID() 500, number 502 gives n 2 and index 1. Number 0 (a new entry) and
    // numbers beyond the loaded ones give -1.
    const long n = static_cast<long>(number) - m_owner->SettingsID();
    if (number == 0 || n < 1 || n > static_cast<long>(m_storedSettings.size())) {
        return -1;
    }
    return n - 1;
}
