#include "FinPIDoc.h"

#include "FXBinding.h"

utwobyte FinPIDoc::SetFinaleToThisDocument() const {
    const utwobyte previous = FXBinding::GetCurrentViriziDocument();
    if (previous != m_id) {
        FXBinding::SetCurrentViriziDocument(m_id);
    }
    return previous;
}

tbool FinPIDoc::SetToNext() {
    m_id = FXBinding::GetNextViriziDocument(m_id);
    return m_id != 0;
}

tbool FinPIDoc::AreMultipleDocsOpen() {
    FinPIDoc document;
    return document.SetToNext() && document.SetToNext();
}
