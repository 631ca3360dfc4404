/*
 * Each query switches the host to this document with a FinPIDocSwitch for the call's scope. When
 * the switch is not reached, it answers 0 or an empty region.
 */
#include "FinPIDoc.h"

#include "FXBinding.h"
#include "FinPIDocSwitch.h"
#include "FinPIUtilDocument.h"

utwobyte FinPIDoc::SetFinaleToThisDocument() const {
    const utwobyte previous = FXBinding::GetCurrentViriziDocument();
    // The host is only switched when this document is not already current.
    if (previous != m_id) {
        FXBinding::SetCurrentViriziDocument(m_id);
    }
    return previous;
}

tbool FinPIDoc::SetToNext() {
    // The cast makes host values of 0x8000 and above negative, so those and 0 end the walk.
    const auto next = static_cast<twobyte>(FXBinding::GetNextViriziDocument(m_id));
    m_id = next > 0 ? static_cast<utwobyte>(next) : kNoDocument;
    return m_id != kNoDocument;
}

tbool FinPIDoc::AreMultipleDocsOpen() {
    FinPIDoc document;
    // Two successful steps from no document mean a first and a second document exist.
    return document.SetToNext() && document.SetToNext();
}

twobyte FinPIDoc::InstToSlot(twobyte inst, utwobyte list) const {
    const FinPIDocSwitch here(m_id);
    return here.Reached() ? FXBinding::InstToSlot(inst, list) : 0;
}

twobyte FinPIDoc::SlotToInst(twobyte slot, utwobyte list) const {
    const FinPIDocSwitch here(m_id);
    return here.Reached() ? FXBinding::SlotToInst(slot, list) : 0;
}

void FinPIDoc::GetEffectiveSelRegion(EREGION& region) const {
    const FinPIDocSwitch here(m_id);
    // Cleared first, so an unreached document gives an empty region.
    region = EREGION{};
    if (!here.Reached()) {
        return;
    }
    EREGION document{};
    EREGION whole{};
    // When the host reports no selection region, the whole document's region is used.
    if (!FXBinding::GetCurERegions(&document, &region, &whole)) {
        FinPIUtil::QLFX_GetDocRegion(region);
    }
}

ufourbyte FinPIDoc::GetMeasureDuration(twobyte inst, twobyte meas) const {
    const FinPIDocSwitch here(m_id);
    return here.Reached() ? static_cast<ufourbyte>(FXBinding::GetMeasureDuration(inst, meas)) : 0;
}

eUniChar16* FinPIDoc::DocumentDescription(eUniChar16* buf, ufourbyte max, const char* fallback,
                                          short noFallback) const {
    // The previous document is not restored.
    SetFinaleToThisDocument();
    return FinPIUtil::QLFX_GetCurDocName(buf, max, fallback, noFallback);
}
