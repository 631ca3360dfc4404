// Showing and hiding dialog items, and labels whose captions change while the dialog is open: each one is
// hidden, recaptioned and fitted, then shown again, so it never shows half-changed.
#include "FXBinding.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

// String resources are at most 255 characters.
constexpr short kCaptionUnits = 256;
// FX_SetDlgItemVal's kind for a whole number.
constexpr twobyte kWholeNumber = 3;
// A selection end past the text reaches its end, whatever its length.
constexpr int kWholeText = 32767;

void ShowItem(OpaqueWindowPtr* dlg, long item, bool show) {
    FinPIUtil::QLFX_SetDlgItemAttributes(dlg, item, -1, show ? 0 : 1);
}

}  // namespace

void FinPIUtil::QLFX_SetDlgItemAttributes(OpaqueWindowPtr* dlg, long item, long strID, short hide) {
    FXBinding::ShowHideDlgItem(dlg, static_cast<fourbyte>(item), hide ? 0 : 1);
    if (strID >= 0) {
        eUniChar16 caption[kCaptionUnits];
        QLFX_SetCtrlCaption(dlg, item, QLFX_GetUtf16StringFromID(caption, kCaptionUnits, strID));
    }
}

void FinPIUtil::QLFX_SetLabelStringID(OpaqueWindowPtr* dlg, long item, long strID) {
    QLFX_SetDlgItemAttributes(dlg, item, strID, 1);
    QLFX_SetLabelWidth(dlg, item);
    ShowItem(dlg, item, true);
}

void FinPIUtil::QLFX_SetLabelString(OpaqueWindowPtr* dlg, long item, const eUniChar16* text) {
    const std::u16string_view wanted = text ? std::u16string_view(text) : std::u16string_view();
    if (platform::windows::itemText(QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item)) == wanted) {
        return;
    }
    ShowItem(dlg, item, false);
    QLFX_SetCtrlCaption(dlg, item, text ? text : u"");
    QLFX_SetLabelWidth(dlg, item);
    ShowItem(dlg, item, true);
}

void FinPIUtil::QLFX_SwitchLabelEditPair(OpaqueWindowPtr* dlg, long label, long edit, long strID, long value,
                                         short selectText) {
    QLFX_SetDlgItemAttributes(dlg, label, strID, 1);
    ShowItem(dlg, edit, false);
    QLFX_SetLabelWidth(dlg, label);
    QLFX_DlgItemPlaceAfter(dlg, edit, label, 0);
    FXBinding::SetDlgItemVal(dlg, static_cast<fourbyte>(edit), kWholeNumber, static_cast<fourbyte>(value));
    ShowItem(dlg, label, true);
    ShowItem(dlg, edit, true);
    if (selectText) {
        platform::windows::selectText(QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(edit), 0,
                                      kWholeText);
    }
}
