// Makes one document the host's current document for the life of the object and makes the document
// that was current before current again when it ends. Documents 0 and 0xFFFF stand for no particular
// document: nothing is switched for them and the current document serves.
#pragma once

#include "FXTypes.h"

class FinPIDocSwitch {
public:
    explicit FinPIDocSwitch(utwobyte document);
    ~FinPIDocSwitch();
    FinPIDocSwitch(const FinPIDocSwitch&) = delete;
    FinPIDocSwitch& operator=(const FinPIDocSwitch&) = delete;

    // Whether the wanted document is current now. A call meant for it must not go to another one.
    bool Reached() const { return m_reached; }

private:
    utwobyte m_previous;
    bool m_switched = false;
    bool m_reached = true;
};
