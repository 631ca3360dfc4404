/*
 * Sizes and fills the buffer of a variable-length record before handing the read to
 * FinPIViriziData. Load asks FXBinding for the size with no buffer, and LoadFromCache asks the
 * cache. LoadNext steps the id to the host's next record and loads that record afresh.
 */
#include "FinPIViriziVarLen.h"

#include <algorithm>

#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIViriziCache.h"

void FinPIViriziVarLen::GetFromEDataID(const EDataID& id) {
    SetCmper1(id.other.cmper1);
    SetInci(id.other.inci);
}

void FinPIViriziVarLen::Init(short inci) {
    DeallocPtr();
    FinPIViriziData::Init(inci);
}

void FinPIViriziVarLen::InitNew(short) {
    SetCmper1(kNewCmper);
    SetCmper2(kNewCmper);
    Init(0);
}

tbool FinPIViriziVarLen::Load() {
    if (IsLoaded()) {
        return 1;
    }
    EDataID id{};
    SetEDataID(id);
    ufourbyte size = 0;
    // The first call passes no buffer and only reports the size; a record of size 0 fails.
    if (!FXBinding::LoadEData(Tag(), &id, nullptr, &size, static_cast<fourbyte>(LayoutVersion())) ||
        size == 0) {
        return 0;
    }
    // A fresh buffer: the bytes past a short record start as a new buffer does, not as an old one was.
    DeallocPtr();
    // A 6-byte record with an 8-byte minimum gets 8 bytes.
    if (!AllocPtr(std::max(size, MinimumAllocation()))) {
        return 0;
    }
    return FinPIViriziData::Load();
}

tbool FinPIViriziVarLen::LoadNext() {
    EDataID id{};
    SetEDataID(id);
    if (!FXBinding::NextEData(Tag(), &id, nullptr, 0, static_cast<fourbyte>(LayoutVersion()))) {
        // At the end of the records the wrapper becomes a new record and the walk stops.
        InitNew(0);
        return 0;
    }
    GetFromEDataID(id);
    // Init frees the previous buffer before the next record is read.
    Init(Inci());
    return Load();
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

// data may point into the buffer itself: it is read before the old buffer goes.
tbool FinPIViriziVarLen::CopyViriziData(const void* data, ufourbyte size) {
    if (size == 0) {
        // A zero size leaves no buffer and counts as success.
        DeallocPtr();
        return 1;
    }
    // Without data the buffer is only sized.
    return data ? CopyPtr(data, size) : AllocPtr(size);
}

tbool FinPIViriziVarLen::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const auto* varLen = dynamic_cast<const FinPIViriziVarLen*>(&other);
    if (!varLen) {
        return Raise(FinPIAppError(
            "virtual tbool FinPIViriziVarLen::IsSame(const FinPIViriziData&, FinPIViriziCache&) const",
            "dynamic_cast failed."));
    }
    if (!Ptr() || !varLen->Ptr()) {
        // At least one buffer is empty here, so the two are the same only when both are.
        return !Ptr() && !varLen->Ptr();
    }
    return FinPIViriziData::IsSame(other, cache);
}
