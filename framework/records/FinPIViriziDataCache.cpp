// A record wrapper's side of the record cache: putting records into a cache and reading them back.
#include "FXBinding.h"
#include "FinPIException.h"
#include "FinPIViriziCache.h"
#include "FinPIViriziData.h"

// Writes this wrapper's struct into the cache under the cache's document id, the tag, the id from
// SetEDataID and the current version, passing keepExisting on to the cache. CacheDependentStructs
// runs only when withDependents is set and the record itself was cached, and its result then
// becomes the result. A loose cache skips both the document check and the IsCacheable test.
tbool FinPIViriziData::CacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting) const {
    if (!DataBuffer()) {
        return Raise(FinPIAppError("FinPIViriziData::CacheThis", "No data buffer exists."));
    }
    if (!cache.IsLoose()) {
        // The record read here must be the cache's document's, or it would be cached under a number
        // that means another record there.
        if (!cache.IsOfCurrentDocument() || DocumentID() != cache.DocumentID()) {
            return Raise(
                FinPIAppError("FinPIViriziData::CacheThis", "Wrong Virizi Document for Virizi Cache."));
        }
        // A record that is not cacheable answers 0 without raising, and CacheEveryInci then stops
        // its walk with 0.
        if (!IsCacheable()) {
            return 0;
        }
    }
    EDataID id{};
    SetEDataID(id);
    const tbool cached =
        cache.CacheViriziStruct(cache.DocumentID(), m_tag, id, EDataIDNumber(), EDataIDSize(id), m_version,
                                DataBuffer(), DataSize(), keepExisting);
    if (cached && withDependents) {
        return CacheDependentStructs(cache);
    }
    return cached;
}

tbool FinPIViriziData::CacheEveryInci(FinPIViriziCache& cache) {
    if (!cache.IsOfCurrentDocument()) {
        return Raise(
            FinPIAppError("FinPIViriziData::CacheEveryInci", "Wrong Virizi Document for Virizi Cache."));
    }
    // The wrapper is initialised with kNewInci before LoadNextInci walks its instances. Each
    // instance is cached with its dependents and with existing entries kept, and the first failing
    // CacheThis ends the walk with 0.
    Init(kNewInci);
    while (LoadNextInci()) {
        if (!CacheThis(cache, 1, 1)) {
            return 0;
        }
    }
    return 1;
}

tbool FinPIViriziData::LoadAndCacheThis(FinPIViriziCache& cache, short withDependents, short keepExisting,
                                        short required) {
    const utwobyte number = PrimaryID();
    // A number of 0 or kNewCmper names no record, so there is nothing to load or cache and the
    // call counts as success.
    if (number == 0 || number == kNewCmper) {
        return 1;
    }
    if (!Load()) {
        // A failed load fails the call only when required is set; otherwise the absent record is
        // skipped as a success.
        return required ? 0 : 1;
    }
    return CacheThis(cache, withDependents, keepExisting);
}

tbool FinPIViriziData::LoadFromCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    // An already loaded wrapper answers 1 without reading the cache, and a wrapper without a
    // buffer answers 0.
    if (m_loaded || !DataBuffer()) {
        return m_loaded;
    }
    // A shorter cached struct must not keep the tail of what the buffer held before.
    if (m_zeroOnInit) {
        ClearData();
    }
    EDataID id{};
    SetEDataID(id);
    // version goes to the cache as the layout wanted and is compared afterwards. If it comes back
    // different, ChangeToStruct switches this wrapper to the layout the struct was stored in.
    ufourbyte version = m_version;
    m_loaded = cache.LoadCachedViriziStruct(cache.DocumentID(), m_tag, id, EDataIDNumber(), EDataIDSize(id),
                                            version, DataBuffer(), DataSize(), &target, &hasTarget)
                   ? 1
                   : 0;
    if (m_loaded) {
        if (version != m_version) {
            ChangeToStruct(version);
        }
        // The loaded wrapper takes the cache's document id, so CacheThis's document check sees it
        // as that document's record.
        SetID(cache.DocumentID());
    }
    return m_loaded;
}

// Records in the cache which record of the current document this record became. CheckIsSame and
// ReuseCopy read it back as target and hasTarget, so a later copy finds the earlier result instead
// of searching again.
void FinPIViriziData::PutTargetIDInCache(const EDataID& target, FinPIViriziCache& cache) const {
    EDataID id{};
    SetEDataID(id);
    cache.CacheTargetID(FXBinding::GetCurrentViriziDocument(), target, m_tag, id, EDataIDNumber(),
                        EDataIDSize(id));
}

// For callers that need no earlier copy target; the target is read into locals and dropped.
tbool FinPIViriziData::LoadCheckCache(FinPIViriziCache& cache) {
    EDataID target{};
    short hasTarget = 0;
    return LoadCheckCache(cache, target, hasTarget);
}

tbool FinPIViriziData::LoadCheckCache(FinPIViriziCache& cache, EDataID& target, short& hasTarget) {
    // For the cache of the current document the record is read straight from the document and
    // target and hasTarget stay untouched; otherwise it is read from the cache, which may also
    // report a target.
    return cache.IsOfCurrentDocument() ? Load() : LoadFromCache(cache, target, hasTarget);
}
