// What the current document window shows: page or scroll view, the page, the zoom and the scroll view's
// set of staves.
#include <array>
#include <utility>

#include "FXBinding.h"
#include "FinPIDoc.h"
#include "FinPIExDocWindow.h"
#include "FinPIUtilDocument.h"

namespace {

// The host's numbered scroll-view sets of staves are the instrument lists from this one up.

// Zoom percentages the host offers, with the code each one is known by.
constexpr std::array<std::pair<twobyte, short>, 5> kZoomCodes = {
    {{400, 2}, {200, 3}, {100, 4}, {75, 5}, {50, 6}}};

}  // namespace

tbool FinPIUtil::QLFX_GetPageView() {
    FinPIExDocWindow window;
    return window.LoadCurrent() && window.IsPageView() ? 1 : 0;
}

short FinPIUtil::QLFX_GetCurrentPage() {
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        return 0;
    }
    FinPIExDocWindow window;
    if (!window.LoadCurrent()) {
        return -1;
    }
    return window.IsPageView() ? window.CurrentPage() : 0;
}

short FinPIUtil::QLFX_GetCurrentViewPctg() {
    FinPIExDocWindow window;
    if (!window.LoadCurrent()) {
        return -1;
    }
    for (const auto& [percent, code] : kZoomCodes) {
        if (window.ViewPercentage() == percent) {
            return code;
        }
    }
    return -1;
}

OpaqueWindowPtr* FinPIUtil::QLFX_GetDocumentWindow() {
    return FXBinding::GetCurrentWindow();
}

short FinPIUtil::QLFX_GetCurrentNolvatch() {
    EREGION region{};
    QLFX_GetDocRegion(region);
    const utwobyte list = region.start.instrumentList;
    return list >= FinPIDoc::kFirstStaffSetList ? static_cast<short>(list - FinPIDoc::kFirstStaffSetList + 1)
                                                : 0;
}
