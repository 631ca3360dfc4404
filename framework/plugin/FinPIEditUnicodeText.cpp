#include "FinPIEditUnicodeText.h"

#include "FinPIUtil.h"
#include "platform/Windows.h"

namespace {
// Embedding in item 0 embeds in the window's root control.
constexpr int kWindowRoot = 0;
}  // namespace

// The new control keeps the old item's embedded controls and hangs from the window's root control, so it
// moves, shows and hides like any other item.
void FinPIEditUnicodeText::InitializeDisplay_UTF16(OpaqueWindowPtr* dlg, const eUniChar16* text,
                                                   short enable) {
    OpaqueWindowPtr* window = FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg);
    if (ItemID() != 0 &&
        platform::windows::itemType(window, ItemID()) == platform::windows::kEditTextItemType) {
        platform::windows::replaceWithUnicodeEdit(window, ItemID());
        platform::windows::createRootControl(window);
        platform::windows::embed(window, ItemID(), kWindowRoot);
    }
    FinPIGenericControl::InitializeDisplay_UTF16(dlg, text, enable);
}
