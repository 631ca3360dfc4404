// The menus of pop-up items: their entries, and the control's range, which follows the entry count.
#include <algorithm>
#include <vector>

#include "FXBinding.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

// Room of an entry's text taken from a string resource, terminator included.
constexpr short kEntryUnits = 256;

// Every platform::windows call in this file takes the dialog form of the host handle, converted at
// each call.
DialogPtr Dialog(OpaqueWindowPtr* dlg) {
    return FinPIUtil::QLFX_ConvertFXDlgToDialogPtr(dlg);
}

// A null text becomes an empty view, so the setters and inserts write an empty entry instead of
// reading through a null pointer.
std::u16string_view TextOf(const eUniChar16* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

}  // namespace

MenuHandle FinPIUtil::QLFX_GetDlgPopupMenuHandle(OpaqueWindowPtr* dlg, short item) {
    return platform::windows::popupMenu(Dialog(dlg), item);
}

short FinPIUtil::QLFX_GetDlgMenuItemCount(OpaqueWindowPtr* dlg, short item) {
    // The count comes from the platform, and only once a menu handle exists; other items read as
    // empty menus.
    return QLFX_GetDlgPopupMenuHandle(dlg, item)
               ? static_cast<short>(platform::windows::popupEntryCount(Dialog(dlg), item))
               : 0;
}

void FinPIUtil::QLFX_SetDlgMenuItem(OpaqueWindowPtr* dlg, long item, short entry) {
    // The chosen entry is stored as the control's value; the redraw shows the new choice.
    FXBinding::SetDlgCntlVal(dlg, static_cast<fourbyte>(item), entry);
    QLFX_RedrawDlgItem(dlg, item);
}

void FinPIUtil::QLFX_EnableDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry, short enable) {
    platform::windows::enablePopupEntry(Dialog(dlg), item, entry, enable != 0);
}

void FinPIUtil::QLFX_SetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, const eUniChar16* text,
                                        short redraw) {
    platform::windows::setPopupEntryText(Dialog(dlg), item, entry, TextOf(text));
    if (redraw) {
        QLFX_RedrawDlgItem(dlg, item);
    }
}

void FinPIUtil::QLFX_InsertDlgMenuItem(OpaqueWindowPtr* dlg, short item, short after,
                                       const eUniChar16* text) {
    platform::windows::insertPopupEntry(Dialog(dlg), item, after, TextOf(text));
    // Widens the range to the new count: a menu of 3 entries goes from 1..3 to 1..4 once one is
    // inserted.
    SetDlgMenuControlMinMax(dlg, item);
}

void FinPIUtil::QLFX_InsertDlgMenuItemStrID(OpaqueWindowPtr* dlg, short item, short after, long strID) {
    eUniChar16 text[kEntryUnits];
    QLFX_GetUtf16StringFromID(text, kEntryUnits, strID);
    QLFX_InsertDlgMenuItem(dlg, item, after, text);
}

void FinPIUtil::QLFX_DeleteDlgMenuItem(OpaqueWindowPtr* dlg, short item, short entry) {
    platform::windows::deletePopupEntry(Dialog(dlg), item, entry);
    // Narrows the range again: deleting the only entry leaves 0..0.
    SetDlgMenuControlMinMax(dlg, item);
}

void FinPIUtil::QLFX_ClearDlgMenu(OpaqueWindowPtr* dlg, short item) {
    // Entries are numbered from 1. The count is read once, and deleting from the last entry down
    // leaves the lower numbers in place for the next pass.
    for (short entry = QLFX_GetDlgMenuItemCount(dlg, item); entry > 0; --entry) {
        platform::windows::deletePopupEntry(Dialog(dlg), item, entry);
    }
    SetDlgMenuControlMinMax(dlg, item);
}

void FinPIUtil::QLFX_GetDlgMenuItemText(OpaqueWindowPtr* dlg, short item, short entry, eUniChar16* buf,
                                        ufourbyte max) {
    if (!buf || max == 0) {
        return;
    }
    const auto text = platform::windows::popupEntryText(Dialog(dlg), item, entry);
    // An entry without text gives an empty string; the copy is bounded by max.
    FinPIUniStringUtil::UniChar_SafeStrcpy(buf, text ? text->c_str() : u"", max);
}

void FinPIUtil::QLFX_GetDlgMenuItemText_Utf8(OpaqueWindowPtr* dlg, short item, short entry, char* buf,
                                             ufourbyte max) {
    if (!buf || max == 0) {
        return;
    }
    // Reads at most max UTF-16 units, then encodes them into buf with max as the limit.
    std::vector<eUniChar16> text(max, 0);
    QLFX_GetDlgMenuItemText(dlg, item, entry, text.data(), max);
    FinPIUniStringUtil::UniChar_Utf8encode(buf, text.data(), max);
}

// A pop-up with entries ranges over them from 1; an empty one over 0..0.
void FinPIUtil::SetDlgMenuControlMinMax(OpaqueWindowPtr* dlg, short item) {
    const short count = QLFX_GetDlgMenuItemCount(dlg, item);
    // For example, 5 entries give a minimum of 1 and a maximum of 5.
    platform::windows::setControlMinimum(Dialog(dlg), item, count > 0 ? 1 : 0);
    platform::windows::setControlMaximum(Dialog(dlg), item, count);
}
