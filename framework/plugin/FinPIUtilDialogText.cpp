// The texts of dialog items: captions of controls and the contents of edit items, in UTF-16 and in 8-bit
// text, through the host's dialog calls.
#include <vector>

#include "FXBinding.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "FinPIVarStringUtf16.h"

namespace {

// How much of an item's text the length queries read, in units with the terminator.
constexpr ufourbyte kLengthReadUnits = 1024;
constexpr short kStrlenCaptionUnits = 1023;
// The host's 8-bit text is UTF-8: at most four bytes for each UTF-16 unit asked for.
constexpr ufourbyte kBytesPerUnit = 4;

}  // namespace

void FinPIUtil::QLFX_SetCtrlCaption(OpaqueWindowPtr* dlg, long item, const eUniChar16* text) {
    FXBinding::SetDlgString_UTF16(dlg, static_cast<fourbyte>(item), text);
}

void FinPIUtil::QLFX_SetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, const char* text) {
    const FinPIVarStringUtf16 caption(text, 0);
    QLFX_SetCtrlCaption(dlg, item, caption.Text());
}

void FinPIUtil::QLFX_GetCtrlCaption(OpaqueWindowPtr* dlg, long item, eUniChar16* buf, short max) {
    if (!buf || max <= 0) {
        return;
    }
    std::vector<char> text(static_cast<std::size_t>(max) * kBytesPerUnit, '\0');
    FXBinding::GetDlgString(dlg, static_cast<fourbyte>(item), text.data(),
                            static_cast<ufourbyte>(text.size()));
    text.back() = '\0';
    FinPIUniStringUtil::UniChar_Utf16encode(buf, text.data(), static_cast<UniChar_len_t>(max), 0);
}

void FinPIUtil::QLFX_GetCtrlCaption_UTF8(OpaqueWindowPtr* dlg, long item, char* buf, short max) {
    if (!buf || max <= 0) {
        return;
    }
    buf[0] = '\0';
    FXBinding::GetDlgString(dlg, static_cast<fourbyte>(item), buf, static_cast<ufourbyte>(max));
    buf[max - 1] = '\0';
}

long FinPIUtil::QLFX_GetDlgStringLength(OpaqueWindowPtr* dlg, long item) {
    std::vector<eUniChar16> text(kLengthReadUnits, 0);
    FXBinding::GetDlgString_UTF16(dlg, static_cast<fourbyte>(item), text.data(), kLengthReadUnits);
    text.back() = 0;
    return static_cast<long>(FinPIUniStringUtil::UniChar_strlen(text.data()));
}

short FinPIUtil::QLFX_GetDlgItemStrlen(OpaqueWindowPtr* dlg, short item) {
    eUniChar16 text[kStrlenCaptionUnits] = {};
    QLFX_GetCtrlCaption(dlg, item, text, kStrlenCaptionUnits);
    return static_cast<short>(FinPIUniStringUtil::UniChar_strlen(text));
}
