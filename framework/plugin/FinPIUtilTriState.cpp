// Check boxes with a third, mixed state (value 2). Without the Appearance Manager the system draws no mixed
// box, so the title carries a prefix while the box is mixed.
#include "FinPIUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {

constexpr short kMixedBit = 0x0002;
constexpr long kMixedPrefixString = 20099;
constexpr short kPrefixUnits = 256;

}  // namespace

void FinPIUtil::QLFX_SetDlgItem3State(OpaqueWindowPtr* dlg, long item) {
    platform::windows::makeTriState(QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item));
}

short FinPIUtil::QLFX_Get3StateCtrlVal(OpaqueWindowPtr* dlg, long item) {
    return static_cast<short>(
        platform::windows::controlValue(QLFX_ConvertFXDlgToDialogPtr(dlg), static_cast<int>(item)));
}

void FinPIUtil::QLFX_Set3StateCtrlVal(OpaqueWindowPtr* dlg, long item, short value) {
    const DialogPtr dialog = QLFX_ConvertFXDlgToDialogPtr(dlg);
    const int control = static_cast<int>(item);
    const short old = static_cast<short>(platform::windows::controlValue(dialog, control));
    platform::windows::setControlValue(dialog, control, value);
    if (((old ^ value) & kMixedBit) == 0 || QLFX_AppearanceMgrExists()) {
        return;
    }
    eUniChar16 prefixText[kPrefixUnits];
    const std::u16string prefix = QLFX_GetUtf16StringFromID(prefixText, kPrefixUnits, kMixedPrefixString);
    std::u16string title = platform::windows::itemText(dialog, control);
    if (value & kMixedBit) {
        title.insert(0, prefix);
    } else if (title.starts_with(prefix)) {
        title.erase(0, prefix.size());
    }
    platform::windows::setItemText(dialog, control, title);
}
