// Flags per frame of the region, kept beside the frame cache and indexed the same way.
#include "FinPIRegion.h"
#include "FinPITGFPtr.h"

void FinPIRegion::TGFFlagsCreate() {
    m_tgfFlags.assign(static_cast<std::size_t>(CacheCells()), 0);
}

void FinPIRegion::TGFFlagSet(const FinPITGFPtr& frame, ufourbyte bits) {
    if (m_tgfFlags.empty()) {
        TGFFlagsCreate();
    }
    const long index = TGFIndex(frame);
    // The region may have changed shape since the words were made: a frame past them is ignored too.
    if (index >= 0 && index < static_cast<long>(m_tgfFlags.size())) {
        m_tgfFlags[static_cast<std::size_t>(index)] |= bits;
    }
}

ufourbyte FinPIRegion::TGFFlags(const FinPITGFPtr& frame) const {
    const long index = TGFIndex(frame);
    return index >= 0 && index < static_cast<long>(m_tgfFlags.size())
               ? m_tgfFlags[static_cast<std::size_t>(index)]
               : 0;
}
