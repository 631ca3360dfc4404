// Widths of texts and of the items that show them: labels, check boxes, radio buttons and push buttons fitted
// to their captions, and items lined up after a column of captions.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "FXBinding.h"
#include "FinPIFont.h"
#include "FinPIUtilDialogs.h"
#include "platform/SystemInfo.h"
#include "platform/TextWidths.h"

namespace {

// A label is its caption and this much more.
constexpr long kLabelMargin = 5;
// Check boxes, radio buttons and push buttons leave room for their box or bezel; before Mac OS X 10.0 the
// controls were narrower.
constexpr long kControlMargin = 25;
constexpr long kClassicControlMargin = 20;
constexpr std::uint32_t kMacOSX = 0x1000;
// Captions are measured up to this many units (the buffer holds one more for the terminator).
constexpr ufourbyte kCaptionUnits = 256;

long ControlMargin() {
    return platform::system::version() < kMacOSX ? kClassicControlMargin : kControlMargin;
}

long RoundedWidth(const eUniChar16* text, double pointSize, std::uint8_t effects) {
    return text ? std::lround(platform::text::width(text, pointSize, effects)) : 0;
}

long ItemWidth(OpaqueWindowPtr* dlg, long item) {
    ERECT rect{};
    FinPIUtil::QLFX_GetDlgItemRect(dlg, item, &rect);
    return rect.right - rect.left;
}

}  // namespace

long FinPIUtil::QLFX_GetDlgStringWidth(OpaqueWindowPtr*, const eUniChar16* text) {
    return RoundedWidth(text, platform::text::kSystemFontSize, 0);
}

long FinPIUtil::QLFX_GetStringWidth(OpaqueWindowPtr*, const eUniChar16* text, const FinPIFont& font) {
    const utwobyte effects = font.efx;
    return RoundedWidth(text, font.size,
                        static_cast<std::uint8_t>(effects & (FinPIFont::kBold | FinPIFont::kItalic)));
}

long FinPIUtil::QLFX_GetCtrlCaptionWidth(OpaqueWindowPtr* dlg, long item) {
    eUniChar16 caption[kCaptionUnits] = {};
    FXBinding::GetDlgString_UTF16(dlg, static_cast<fourbyte>(item), caption, kCaptionUnits);
    caption[kCaptionUnits - 1] = 0;
    return QLFX_GetDlgStringWidth(dlg, caption);
}

void FinPIUtil::QLFX_SetLabelWidth(OpaqueWindowPtr* dlg, long item) {
    QLFX_SetDlgItemSize(dlg, item, -1, QLFX_GetCtrlCaptionWidth(dlg, item) + kLabelMargin);
}

void FinPIUtil::QLFX_SetChkRadioBtnWidth(OpaqueWindowPtr* dlg, long item) {
    QLFX_SetDlgItemSize(dlg, item, -1, QLFX_GetCtrlCaptionWidth(dlg, item) + ControlMargin());
}

void FinPIUtil::QLFX_SetCmdBtnWidth(OpaqueWindowPtr* dlg, long item) {
    const long fitted = QLFX_GetCtrlCaptionWidth(dlg, item) + ControlMargin();
    if (ItemWidth(dlg, item) < fitted) {
        QLFX_SetDlgItemSize(dlg, item, -1, fitted);
    }
}

void FinPIUtil::QLFX_SetCmdBtnWidthShiftLeft(OpaqueWindowPtr* dlg, long item) {
    ERECT before{};
    QLFX_GetDlgItemRect(dlg, item, &before);
    QLFX_SetCmdBtnWidth(dlg, item);
    const long grown = ItemWidth(dlg, item) - (before.right - before.left);
    if (grown > 0) {
        QLFX_SetDlgItemPos(dlg, item, -1, before.left - grown, 0);
    }
}

void FinPIUtil::QLFX_SetDlgItemAlignedPairs(OpaqueWindowPtr* dlg, short checkBoxes, short keepRight,
                                            std::initializer_list<std::pair<long, long>> pairs) {
    // The second items line up 10 pixels right of the widest first item.
    std::optional<long> column;
    for (const auto& [first, second] : pairs) {
        if (first <= 0) {
            continue;
        }
        if (checkBoxes) {
            QLFX_SetChkRadioBtnWidth(dlg, first);
        } else {
            QLFX_SetLabelWidth(dlg, first);
        }
        const long next = QLFX_DlgItemNextLeftPos(dlg, first);
        column = column ? std::max(*column, next) : next;
    }
    if (!column) {
        return;
    }
    for (const auto& [first, second] : pairs) {
        if (second > 0) {
            QLFX_SetDlgItemPos(dlg, second, -1, *column, keepRight);
        }
    }
}
