// Utilities that ask the host about the current document and its window: the document's region and
// name, what the window shows, and the general preferences the dialogs follow.
#pragma once

#include "FXMetrics.h"
#include "FXTypes.h"

namespace FinPIUtil {

// The whole current document's region.
tbool QLFX_GetDocRegion(EREGION& region);
// The current document's name; empty when no document is open. When the name is empty and noFallback is
// 0, the fallback text instead.
eUniChar16* QLFX_GetCurDocName(eUniChar16* buf, ufourbyte max, const char* fallback, short noFallback);

// The number of the scroll view's numbered set of staves shown (1 for list 65500), else 0.
short QLFX_GetCurrentNolvatch();
// The page shown: 0 without a document or outside page view, -1 when the window cannot be read.
short QLFX_GetCurrentPage();
// The current window's zoom as a code (400 % 2, 200 % 3, 100 % 4, 75 % 5, 50 % 6), else -1.
short QLFX_GetCurrentViewPctg();
OpaqueWindowPtr* QLFX_GetDocumentWindow();
// Whether the current document window shows page view; 0 when it cannot be read.
tbool QLFX_GetPageView();

// The current document's measurement unit (1..6; 0 when unknown) and the id of the string naming it.
utwobyte QLFX_GetCurrentMeasUnits();
short QLFX_GetCurrentMeasUnitsStrID();
utwobyte QLFX_DoAutoUpdateLayout();

}  // namespace FinPIUtil
