// Questions about the host: the current document's region and its name.
#include "FXBinding.h"
#include "FinPIExDocWindow.h"
#include "FinPIUniStringUtil.h"
#include "FinPIUtilDocument.h"

// The region is cleared before the host fills it, so nothing stale is left in it; the result says
// only whether a document is current, not whether the host wrote a region.
tbool FinPIUtil::QLFX_GetDocRegion(EREGION& region) {
    EREGION document{};
    EREGION selection{};
    region = EREGION{};
    FXBinding::GetCurERegions(&document, &selection, &region);
    return FXBinding::GetCurrentViriziDocument() != 0;
}

eUniChar16* FinPIUtil::QLFX_GetCurDocName(eUniChar16* buf, ufourbyte max, const char* fallback,
                                          short noFallback) {
    if (!buf || max == 0) {
        return buf;
    }
    buf[0] = 0;
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        return buf;
    }
    FinPIExDocWindow::GetCurrentDocName(buf, max);
    // The fallback is used only when a document exists and the host gave an empty name.
    if (buf[0] == 0 && !noFallback && fallback) {
        FinPIUniStringUtil::UniChar_Utf16encode(buf, fallback, max, 0);
    }
    return buf;
}
