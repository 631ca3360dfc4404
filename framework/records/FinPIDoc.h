// A handle on one open document of the host.
#pragma once

#include "FXTypes.h"

class FinPIDoc {
public:
    explicit FinPIDoc(utwobyte id = 0) : m_id(id) {}

    utwobyte ID() const { return m_id; }
    // Makes this document current when it is not; returns the document that was current before.
    utwobyte SetFinaleToThisDocument() const;
    // Moves to the open document after this one (from 0: the first); false when there is none.
    tbool SetToNext();
    // True when at least two documents are open.
    static tbool AreMultipleDocsOpen();

private:
    utwobyte m_id;
};
