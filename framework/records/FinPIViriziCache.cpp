#include "FinPIViriziCache.h"

#include "FXBinding.h"

FinPIViriziCache::FinPIViriziCache(utwobyte document)
    : m_document(document != 0 ? document : FXBinding::GetCurrentViriziDocument()) {}
