// Finding, in the current document, the record that a record of another document equals or became.
#include "FinPIViriziCache.h"
#include "FinPIViriziData.h"

tbool FinPIViriziData::CheckIsSame(FinPIViriziData& source, FinPIViriziCache& cache) {
    EDataID target{};
    short hasTarget = 0;
    if (!source.LoadCheckCache(cache, target, hasTarget)) {
        return 0;
    }
    if (hasTarget) {
        return IsThis(target);
    }
    if (!Load() || !IsSame(source, cache)) {
        return 0;
    }
    EDataID mine{};
    SetEDataID(mine);
    source.PutTargetIDInCache(mine, cache);
    return 1;
}

tbool FinPIViriziData::IsDiffDocSameItem(FinPIViriziData& source, FinPIViriziCache& cache) {
    if (PrimaryID() == 0) {
        return source.PrimaryID() == 0;
    }
    return CheckIsSame(source, cache);
}

// The walk starts at record numbers 0; the first record there may answer merely equal, every later one
// must match exactly to end the walk, and the first equal one is kept in case none does.
tbool FinPIViriziData::LoadSameViriziData(const FinPIViriziData& source, FinPIViriziCache& cache,
                                          short exactOnly, short skipSelf) {
    InitZero();
    const ufourbyte sourceNumber = source.EDataIDNumber();
    if (!(skipSelf && sourceNumber == EDataIDNumber()) && Load() && IsSame(source, cache)) {
        return 1;
    }
    bool found = false;
    EDataID foundID{};
    while (LoadNext()) {
        if (skipSelf && EDataIDNumber() == sourceNumber) {
            continue;
        }
        if (IsSameExact(source, cache)) {
            return 1;
        }
        if (!exactOnly && !found && IsSame(source, cache)) {
            SetEDataID(foundID);
            found = true;
        }
    }
    if (!found) {
        return 0;
    }
    GetFromEDataID(foundID);
    return Load();
}

tbool FinPIViriziData::LoadDuplicateViriziData(const FinPIViriziData& source, short exactOnly) {
    FinPIViriziCache cache(0);
    return LoadSameViriziData(source, cache, exactOnly, 1);
}
