#include "FinPIContainerControl.h"

#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

void FinPIContainerControl::InitializeDisplay(OpaqueWindowPtr* dlg, long value, short enable) {
    EmbedContainedItems(dlg);
    FinPIGenericControl::InitializeDisplay(dlg, value, enable);
}

void FinPIContainerControl::EmbedContainedItems(OpaqueWindowPtr* dlg) {
    if (ItemID() == 0) {
        return;
    }
    OpaqueWindowPtr* window = FinPIUtil::QLFX_ConvertFXDlgToWindowPtr(dlg);
    // Controls hang from the window's root control; a window gets one at the first embedding.
    platform::windows::createRootControl(window);
    for (int item = m_firstItem; item <= m_lastItem; ++item) {
        platform::windows::embed(window, item, ItemID());
    }
}
