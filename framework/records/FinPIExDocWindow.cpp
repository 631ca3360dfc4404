#include "FinPIExDocWindow.h"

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
