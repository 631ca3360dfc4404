/*
 * Reads the window's view state and the current document's name from the host.
 */
#include "FinPIExDocWindow.h"

#include <algorithm>
#include <iterator>

#include "FXBinding.h"

twobyte FinPIExDocWindow::LoadCurrent() {
    EWindowInfo info{};
    const tbool found = FXBinding::GetCurrentWindowInfo(&info);
    if (found) {
        m_isPageView = info.pageView;
        m_viewPercentage = info.zoomPercent;
        m_currentPage = info.pageShown;
    }
    return found ? 1 : 0;
}

twobyte FinPIExDocWindow::GetCurrentDocName(eUniChar16* buf, ufourbyte max) {
    EDocumentPath info{};
    // A zero max returns before max - 1 could wrap.
    if (!buf || max == 0 || !FXBinding::GetDocumentPathMac(FXBinding::GetCurrentViriziDocument(), &info)) {
        return 0;
    }
    // Capped by room for the terminator, the host's length and the array: max 8 and a 20-unit name
    // copy 7 units.
    const ufourbyte length = std::min<ufourbyte>({max - 1, info.nameLength, std::size(info.name)});
    std::copy_n(info.name, length, buf);
    buf[length] = 0;
    return 1;
}
