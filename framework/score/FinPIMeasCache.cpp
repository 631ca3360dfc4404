// A measure read through a record cache.
#include "FinPIMeas.h"
#include "FinPIViriziCache.h"

tbool FinPIMeas::LoadCheckCachePtr(CMPER meas, FinPIViriziCache* cache) {
    SetCmper1(meas);
    Init(0);
    return cache ? LoadCheckCache(*cache) : Load();
}
