// The region's records put into a record cache for a copy into another document.
#include "FinPIDocSwitch.h"
#include "FinPIMeas.h"
#include "FinPIRegion.h"
#include "FinPIViriziCache.h"

// Every measure is tried, so that one that fails does not keep the others out of the cache.
tbool FinPIRegion::CacheMeasures(ufourbyte measMask, FinPIViriziCache& cache) const {
    const FinPIDocSwitch here(m_document.ID());
    if (!here.Reached()) {
        return 0;
    }
    tbool all = 1;
    for (int meas = m_region.start.measure; meas <= m_region.end.measure; ++meas) {
        FinPIMeas measure;
        if (!measure.LoadCmper(static_cast<CMPER>(meas), 0) || !measure.CacheThis(cache, 1, 1) ||
            !measure.CacheMeasOthers(measMask, *this, cache)) {
            all = 0;
        }
    }
    return all;
}
