// Numbers in dialog items: lengths in the document's measurement unit, plain decimals, percentages of a
// base, and the one radio button of a group that is on.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FXBinding.h"
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"

namespace {

// What FX_GetDlgItemUser reads: a plain decimal number, or a length given back in EVPU.
constexpr twobyte kDecimalText = 1;
constexpr twobyte kLength = 0;
constexpr double kEfixPerEvpu = 64.0;
// A percentage is read from at most this many characters of the item's text.
constexpr ufourbyte kPercentTextSize = 64;

double ItemUserValue(OpaqueWindowPtr* dlg, short item, twobyte kind) {
    double value = 0.0;
    FXBinding::GetDlgItemUser(dlg, item, kind, &value);
    return value;
}

}  // namespace

double FinPIUtil::QLFX_GetDlgItemFloatVal(OpaqueWindowPtr* dlg, short item) {
    return ItemUserValue(dlg, item, kDecimalText);
}

long FinPIUtil::QLFX_GetDlgItemEVPUVal(OpaqueWindowPtr* dlg, short item) {
    return std::lround(ItemUserValue(dlg, item, kLength));
}

long FinPIUtil::QLFX_GetDlgItemEFIXVal(OpaqueWindowPtr* dlg, short item) {
    return std::lround(ItemUserValue(dlg, item, kLength) * kEfixPerEvpu);
}

long FinPIUtil::QLFX_GetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base) {
    char text[kPercentTextSize] = {};
    FXBinding::GetDlgString(dlg, item, text, sizeof text);
    text[sizeof text - 1] = '\0';
    return std::lround(std::strtod(text, nullptr) / 100.0 * base);
}

void FinPIUtil::QLFX_SetDlgItemPct(OpaqueWindowPtr* dlg, short item, double base, short value) {
    char text[kPercentTextSize];
    std::snprintf(text, sizeof text, "%1.2f", value / base * 100.0);
    QLFX_SetCtrlCaption_UTF8(dlg, item, QLFX_TrimDecimalZeros(text));
}

short FinPIUtil::QLFX_GetRadioButtonVal(OpaqueWindowPtr* dlg, long first, long last) {
    for (long button = first; button <= last; ++button) {
        if (FXBinding::GetDlgCntlVal(dlg, static_cast<fourbyte>(button)) != 0) {
            return static_cast<short>(button - first);
        }
    }
    return -1;
}

void FinPIUtil::QLFX_SetRadioButton(OpaqueWindowPtr* dlg, long item, long first, long last) {
    if (FXBinding::GetDlgCntlVal(dlg, static_cast<fourbyte>(item)) != 0) {
        return;
    }
    for (long button = first; button <= last; ++button) {
        FXBinding::SetDlgCntlVal(dlg, static_cast<fourbyte>(button), button == item ? 1 : 0);
    }
}
