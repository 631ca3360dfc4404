#include "FinPIEditUnicodeText.h"

#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

namespace {
// Embedding in item 0 embeds in the window's root control.
constexpr int kWindowRoot = 0;
}  // namespace

// The new control keeps the old item's embedded controls and hangs from the window's root control, so it
// moves, shows and hides like any other item.
void FinPIEditUnicodeText::MakeUnicode(OpaqueWindowPtr* dlg, long item) {
    OpaqueWindowPtr* window = FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg);
    const int number = static_cast<int>(item);
    if (platform::windows::itemType(window, number) != platform::windows::kEditTextItemType) {
        return;
    }
    platform::windows::replaceWithUnicodeEdit(window, number);
    platform::windows::createRootControl(window);
    platform::windows::embed(window, number, kWindowRoot);
}

void FinPIEditUnicodeText::InitializeDisplay_UTF16(OpaqueWindowPtr* dlg, const eUniChar16* text,
                                                   short enable) {
    MakeUnicode(dlg, ItemID());
    FinPIGenericControl::InitializeDisplay_UTF16(dlg, text, enable);
}
