// Makes one document the host's current document for the life of the object and makes the document
// that was current before current again when it ends. Documents 0 and 0xFFFF stand for no particular
// document: nothing is switched for them and the current document serves.
#pragma once

#include "FXBinding.h"
#include "FXTypes.h"
#include "FinPIDoc.h"

class FinPIDocSwitch {
public:
    // Nearly every switch finds its document current already: that check is made inline.
    explicit FinPIDocSwitch(utwobyte document) : m_previous(FXBinding::GetCurrentViriziDocument()) {
        if (document != FinPIDoc::kNoDocument && document != FinPIDoc::kAnyDocument &&
            document != m_previous) {
            SwitchTo(document);
        }
    }
    ~FinPIDocSwitch() {
        if (m_switched) {
            SwitchBack();
        }
    }
    FinPIDocSwitch(const FinPIDocSwitch&) = delete;
    FinPIDocSwitch& operator=(const FinPIDocSwitch&) = delete;

    // Whether the wanted document is current now. A call meant for it must not go to another one.
    bool Reached() const { return m_reached; }

private:
    void SwitchTo(utwobyte document);
    void SwitchBack();

    utwobyte m_previous;
    bool m_switched = false;
    bool m_reached = true;
};
