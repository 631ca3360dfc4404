// The apply of a modeless window: DoPlugIn on the current document or on every open one, each document
// in one undoable host edit.
#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIMetricsCache.h"
#include "FinPIModeless.h"
#include "FinPIRegion.h"
#include "FinPIUtilDocument.h"

namespace {

constexpr ufourbyte kUndoTextUnits = 256;
// From this host version word on, other documents changed by an apply are redrawn at once.
constexpr utwobyte kRedrawOthersVersionWord = 0x0900;
constexpr twobyte kScore = 0;
constexpr const char* kApplyFunction = "FinPIModeless::OnDoPlugIn";

// The view after part in the host's order of the score and its linked parts; -1 after the last one,
// and also when the host's list wraps round.
twobyte NextView(twobyte part) {
    const twobyte next = FXBinding::GetNextPartID(part);
    return next > part ? next : -1;
}

}  // namespace

void FinPIModeless::OnDoPlugIn(OpaqueWindowPtr* dlg, short closeAfter, short allDocuments) {
    SetAccepted(1);
    if (m_cancelled) {
        return;
    }
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        RaiseHandleException(FinPINoOpenDocumentError(""));
        return;
    }
    EREGION selection{};
    EREGION document{};
    const tbool hasSelection = GetWorkRegionFromCurrentSelection(&selection, &document);
    if (CheckNoSelection()) {
        ApplyToDocuments(hasSelection, document, allDocuments != 0);
    }
    WriteConfig();
    // An error the settings write parked is shown now; it must not stop the next run.
    HandleException();
    m_cancelled = 0;
    if (closeAfter && dlg) {
        Dismiss(dlg);
    }
}

tbool FinPIModeless::HandleGoClose(OpaqueWindowPtr* dlg, long item, long closeAfterGoItem) {
    if (item != kOKItem && item != kCancelItem) {
        return 0;
    }
    CopyDialogToConfigData(dlg);
    if (item == kOKItem) {
        OnDoPlugIn(dlg, ControlValue(dlg, closeAfterGoItem) != 0, DoAllDocuments());
    } else {
        Dismiss(dlg);
    }
    return 1;
}

tbool FinPIModeless::GetWorkRegionFromCurrentSelection(EREGION* selection, EREGION* document) {
    if (FXBinding::GetCurrentViriziDocument() == 0) {
        *document = EREGION{};
        GetWorkRegion(nullptr, document);
        return 0;
    }
    EREGION whole{};
    const tbool selected = FXBinding::GetCurERegions(document, selection, &whole) ? 1 : 0;
    GetWorkRegion(selected ? selection : nullptr, document);
    return selected;
}

// DoPlugIn's own document walks open no edits and walk one document: the loop here does both.
void FinPIModeless::ApplyToDocuments(tbool hasSelection, EREGION& document, bool allDocuments) {
    m_useUndoBracket = 0;
    const bool scoreView = RequiresScoreView();
    const utwobyte start = FXBinding::GetCurrentViriziDocument();
    const EREGION workRegion = m_workRegion;
    utwobyte current = start;
    if (allDocuments) {
        m_allDocuments = 0;
        current = FXBinding::GetNextViriziDocument(0);
    }
    bool startChanged = false;
    while (current != 0) {
        if (allDocuments) {
            FXBinding::SetCurrentViriziDocument(current);
        }
        m_workRegion = workRegion;
        if (current != start && !hasSelection) {
            FinPIUtil::QLFX_GetDocRegion(m_workRegion);
        }
        const DocumentResult result =
            ApplyToDocument(current, current == start, scoreView, hasSelection, document);
        startChanged = startChanged || (current == start && result.changed);
        if (!allDocuments || result.stopped || m_cancelled) {
            break;
        }
        current = FXBinding::GetNextViriziDocument(current);
    }
    if (allDocuments) {
        FXBinding::SetCurrentViriziDocument(start);
    }
    m_workRegion = workRegion;
    if (startChanged) {
        FXBinding::RedrawMusic(&m_workRegion);
    }
    m_useUndoBracket = 1;
}

FinPIModeless::DocumentResult FinPIModeless::ApplyToDocument(utwobyte documentId, bool isStart,
                                                             bool scoreView, tbool hasSelection,
                                                             EREGION& document) {
    if (scoreView) {
        // Every document is read and written through its score; the starting one also shows it in its
        // window.
        if (isStart) {
            FXBinding::SetCurrentPartInView(kScore);
        }
        FXBinding::SetCurrentPartID(kScore);
    }
    FinPIMetricsCache::InitCache();
    eUniChar16 undoText[kUndoTextUnits];
    GetUndoString(undoText, kUndoTextUnits, m_workRegion, 0);
    DocumentResult result;
    // Without an edit to hold them the changes could not be undone: nothing is done, here or after.
    if (!OpenEdit(undoText, kApplyFunction)) {
        result.stopped = true;
        return result;
    }
    const twobyte view = FXBinding::GetCurrentPartID();
    if (DoAllParts() && !scoreView) {
        const EREGION workRegion = m_workRegion;
        for (twobyte part = kScore; part >= 0 && !result.stopped && !m_cancelled; part = NextView(part)) {
            FXBinding::SetCurrentPartID(part);
            FinPIRegion region(workRegion);
            region.MaximizeVertical(0);
            m_workRegion = region.Region();
            result.stopped = RunDoPlugIn(hasSelection, document, result.changed);
        }
        FXBinding::SetCurrentPartID(view);
    } else {
        result.stopped = RunDoPlugIn(hasSelection, document, result.changed);
    }
    const bool keep = !result.stopped && !m_cancelled;
    if (keep && ThisDocRequiresUpdateLayout(static_cast<short>(documentId))) {
        FXBinding::UpdateLayout(1);
    }
    if (!CloseEdit(keep, kApplyFunction)) {
        result.stopped = result.stopped || keep;
        result.changed = false;
    }
    if (result.changed && !isStart && HostVersionWord() >= kRedrawOthersVersionWord) {
        FXBinding::RedrawMusic(&m_workRegion);
    }
    return result;
}

bool FinPIModeless::RunDoPlugIn(tbool hasSelection, EREGION& document, bool& changed) {
    EREGION region = m_workRegion;
    if (DoPlugIn(hasSelection ? &region : nullptr, &document)) {
        changed = true;
    }
    return FinPIPendingError::HasError() && HandleException() != 0;
}
