/*
 * Performs the out-of-line document switch and restore that FinPIDocSwitch's constructor and
 * destructor call.
 */
#include "FinPIDocSwitch.h"

void FinPIDocSwitch::SwitchTo(utwobyte document) {
    m_switched = FXBinding::SetCurrentViriziDocument(document) != 0;
    // A successful set alone does not count as reached.
    m_reached = m_switched && FXBinding::GetCurrentViriziDocument() == document;
}

void FinPIDocSwitch::SwitchBack() {
    if (m_previous != FinPIDoc::kNoDocument) {
        FXBinding::SetCurrentViriziDocument(m_previous);
    }
}
