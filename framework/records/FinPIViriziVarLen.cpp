#include "FinPIViriziVarLen.h"

#include "FinPIViriziCache.h"

void FinPIViriziVarLen::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.other.cmper1);
    SetInci(id.other.inci);
}

tbool FinPIViriziVarLen::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    if (IsLoaded()) {
        return 1;
    }
    EDataID id{};
    SetEDataID(id);
    const ufourbyte size =
        cache.GetCachedViriziSize(cache.DocumentID(), Tag(), id, EDataIDNumber(), EDataIDSize(id));
    if (size < 1 || !AllocPtr(size)) {
        return 0;
    }
    return FinPIViriziData::LoadFromCache(cache, target, hasTarget);
}
