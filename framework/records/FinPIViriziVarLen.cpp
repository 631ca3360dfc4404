#include "FinPIViriziVarLen.h"

#include <algorithm>

#include "FXBinding.h"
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

void FinPIViriziVarLen::Init(short inci) {
    DeallocPtr();
    FinPIViriziData::Init(inci);
}

tbool FinPIViriziVarLen::Load() {
    if (IsLoaded()) {
        return 1;
    }
    EDataID id{};
    SetEDataID(id);
    ufourbyte size = 0;
    if (!FXBinding::LoadEData(Tag(), &id, nullptr, &size, static_cast<fourbyte>(LayoutVersion())) || size == 0 ||
        !AllocPtr(std::max(size, MinimumAllocation()))) {
        return 0;
    }
    return FinPIViriziData::Load();
}

void FinPIViriziVarLen::CopyViriziData(const void* data, ufourbyte size) {
    if (AllocPtr(size)) {
        FinPIViriziData::CopyViriziData(data, size);
    }
}
