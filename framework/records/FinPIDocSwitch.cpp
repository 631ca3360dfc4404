#include "FinPIDocSwitch.h"

#include "FXBinding.h"
#include "FinPIDoc.h"

FinPIDocSwitch::FinPIDocSwitch(utwobyte document) : m_previous(FXBinding::GetCurrentViriziDocument()) {
    if (document == FinPIDoc::kNoDocument || document == FinPIDoc::kAnyDocument || document == m_previous) {
        return;
    }
    m_switched = FXBinding::SetCurrentViriziDocument(document) != 0;
    m_reached = m_switched && FXBinding::GetCurrentViriziDocument() == document;
}

FinPIDocSwitch::~FinPIDocSwitch() {
    if (m_switched && m_previous != FinPIDoc::kNoDocument) {
        FXBinding::SetCurrentViriziDocument(m_previous);
    }
}
