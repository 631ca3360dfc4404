// What the current document window shows: page view or scroll view, its zoom and the page shown.
#pragma once

#include "FXTypes.h"

class FinPIExDocWindow {
public:
    FinPIExDocWindow() = default;

    // Reads the current document window; the fields keep their values when the host cannot tell.
    // Returns the host's result.
    twobyte LoadCurrent();
    // The current document's file name, at most max - 1 units and a terminator. Returns the host's
    // result (0: nothing written).
    static twobyte GetCurrentDocName(eUniChar16* buf, ufourbyte max);

    twobyte IsPageView() const { return m_isPageView; }
    // Zoom in percent (50, 75, 100, 200, 400 ...).
    twobyte ViewPercentage() const { return m_viewPercentage; }
    // The page shown in page view.
    twobyte CurrentPage() const { return m_currentPage; }
    twobyte OffsetAdjustment() const { return 0; }

private:
    twobyte m_isPageView = 0;
    twobyte m_viewPercentage = 0;
    twobyte m_currentPage = 0;
};
