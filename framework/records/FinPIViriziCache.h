// A memory of records read from one document, through which records are copied into another document
// and compared with records already there. A cache on document 0xFFFF belongs to no document.
#pragma once

#include "FXTypes.h"

class FinPIViriziCache {
public:
    static constexpr utwobyte kLooseDocument = 0xFFFF;

    // A cache of the given document; 0 stands for the current one.
    explicit FinPIViriziCache(utwobyte document = 0);

    utwobyte DocumentID() const { return m_document; }
    tbool IsLoose() const { return m_document == kLooseDocument; }

private:
    utwobyte m_document;
};
