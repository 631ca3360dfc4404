// The entry details of a region's entries, cached for a copy into another document.
#include "FinPIDocSwitch.h"
#include "FinPIEntryPtr.h"
#include "FinPIRegion.h"
#include "FinPITGFPtr.h"

tbool FinPIRegion::TGFCacheEntryDetails(FLAG_32 mask, FLAG_32 mask2, FinPIViriziCache& cache) const {
    if (m_frames.empty()) {
        return 0;
    }
    const FinPIDocSwitch current(m_document.ID());
    tbool result = 1;
    for (const auto& frame : m_frames) {
        if (!frame) {
            continue;
        }
        // The cached frames span whole measures; only the entries between the region's points count.
        for (FinPIEntryPtr entry(0, *frame); !entry.IsNull(); entry = entry.NextEntry(1)) {
            if (ContainsEntry(entry, 1) && !entry.CacheEntryDetails(mask, mask2, cache)) {
                result = 0;
            }
        }
    }
    return result;
}
