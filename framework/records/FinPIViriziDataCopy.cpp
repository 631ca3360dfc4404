// Copying a record of the cache's document into the current document, with the records it refers to.
#include "FinPIException.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziData.h"

tbool FinPIViriziData::CopyWithDependents(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew,
                                          short initNew, short* deferCommit, short reportErrors) {
    if (deferCommit) {
        *deferCommit = 0;
    }
    EDataID target{};
    short hasTarget = 0;
    const bool fromCache = !cache.IsOfCurrentDocument();
    if (!source.LoadCheckCache(cache, target, hasTarget)) {
        return NothingCopied(source, fromCache, reportErrors);
    }
    if (!forceNew && ReuseCopy(source, cache, hasTarget ? &target : nullptr)) {
        return 1;
    }
    if (initNew) {
        InitNew(kNewInci);
    }
    CopyAttributes(source);
    if (fromCache && !CopyDependentStructs(source, cache, forceNew)) {
        return Raise(FinPIAppError("FinPIViriziData::CopyWithDependents", "CopyDependentStructs() failed."));
    }
    if (deferCommit) {
        *deferCommit = 1;
        return 1;
    }
    return CommitWithTargetCache(source, cache);
}

// Nothing was copied, so this wrapper holds no copy: a caller that goes on without the copy must not
// take this wrapper's record for it.
tbool FinPIViriziData::NothingCopied(const FinPIViriziData& source, bool fromCache, short reportErrors) {
    m_loaded = 0;
    if (!reportErrors) {
        return 1;
    }
    if (fromCache) {
        return Raise(FinPIAppError("FinPIViriziData::CopyWithDependents", "Source data not cached."));
    }
    return Raise(FinPILoadEDataFailed("FinPIViriziData::CopyWithDependents", source.Tag()));
}

// The record the source became in an earlier copy, when it still loads (a record deleted since is
// dropped and the source copied again), else an equal record. Without either this wrapper is addressed
// again as the caller left it.
bool FinPIViriziData::ReuseCopy(FinPIViriziData& source, FinPIViriziCache& cache, const EDataID* target) {
    const CMPER cmper1 = m_cmper1;
    const CMPER cmper2 = m_cmper2;
    const twobyte inci = m_inci;
    if (target) {
        GetFromEDataID(*target);
        Init(m_inci);
        if (Load()) {
            return true;
        }
    }
    if (LoadSameViriziData(source, cache, 0, 0)) {
        EDataID found{};
        SetEDataID(found);
        source.PutTargetIDInCache(found, cache);
        return true;
    }
    m_cmper1 = cmper1;
    m_cmper2 = cmper2;
    Init(inci);
    return false;
}

tbool FinPIViriziData::CommitWithTargetCache(FinPIViriziData& source, FinPIViriziCache& cache) {
    if (!Commit()) {
        return Raise(FinPICreateEDataFailed("FinPIViriziData::CommitWithTargetCache", m_tag));
    }
    EDataID id{};
    SetEDataID(id);
    source.PutTargetIDInCache(id, cache);
    return 1;
}

tbool FinPIViriziData::CopyThis(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew,
                                utwobyte& targetNumber, short reportErrors) {
    const utwobyte number = source.PrimaryID();
    if (number == 0 || number == kNewCmper) {
        return 1;
    }
    if (!CopyWithDependents(source, cache, forceNew, 1, nullptr, reportErrors)) {
        return 0;
    }
    if (IsLoaded()) {
        targetNumber = PrimaryID();
    }
    return 1;
}

tbool FinPIViriziData::CopyThis(FinPIViriziData& source, FinPIViriziCache& cache, short forceNew,
                                short& targetNumber, short reportErrors) {
    auto number = static_cast<utwobyte>(targetNumber);
    const tbool copied = CopyThis(source, cache, forceNew, number, reportErrors);
    targetNumber = static_cast<short>(number);
    return copied;
}
