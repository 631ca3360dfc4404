// Titles of windows.
#include <algorithm>

#include "FinPIUniStringUtil.h"
#include "FinPIUtilDialogs.h"
#include "platform/Windows.h"

void FinPIUtil::QLFX_SetWindowTitle(OpaqueWindowPtr* window, const eUniChar16* title) {
    platform::windows::setTitle(window, title ? std::u16string_view(title) : std::u16string_view());
}

// A title that cannot be read leaves the buffer as it was, so that callers keep what they put there.
eUniChar16* FinPIUtil::QLFX_GetWindowTitle(OpaqueWindowPtr* window, eUniChar16* buf, ufourbyte max) {
    if (!buf || max == 0) {
        return buf;
    }
    const auto title = platform::windows::title(window);
    if (!title) {
        return buf;
    }
    return FinPIUniStringUtil::UniChar_SafeStrcpy(buf, title->c_str(), max);
}
