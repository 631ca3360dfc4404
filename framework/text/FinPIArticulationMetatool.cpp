/*
 * Keeps an articulation metatool tied to the articulation definition it places, whenever the
 * metatool is compared, cached, copied or serialized. Within one document the definition number
 * alone decides sameness. Across documents the definition itself is compared, copied or serialized
 * through FinPIArticulationDefinition. The metatool's field then takes the number that the copy or
 * put gives. Only dependent 2 is handled, and every other number gives 0.
 */
#include "FinPIArticulationMetatool.h"

#include <vector>

#include "FinPIArticulationDefinition.h"
#include "FinPIException.h"
#include "FinPIViriziCache.h"

namespace {
constexpr short kDefinitionDependent = 2;
}  // namespace

tbool FinPIArticulationMetatool::IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const {
    const auto* theirs = dynamic_cast<const FinPIArticulationMetatool*>(&other);
    // A record of another type raises an error instead of comparing.
    if (!theirs) {
        return Raise(
            FinPIAppError("virtual tbool FinPIArticulationMetatool::IsSame(const FinPIViriziData&, "
                          "FinPIViriziCache&) const",
                          "dynamic_cast failed."));
    }
    // Within the current document equal numbers decide.
    if (cache.IsOfCurrentDocument()) {
        return definition == theirs->definition;
    }
    FinPIArticulationDefinition mine(static_cast<CMPER>(definition));
    FinPIArticulationDefinition source(static_cast<CMPER>(theirs->definition));
    return mine.CheckIsSame(source, cache);
}

tbool FinPIArticulationMetatool::CacheDependentStructs(FinPIViriziCache& cache) const {
    // Caching the metatool loads and caches its definition as well.
    return FinPIArticulationDefinition(static_cast<CMPER>(definition)).LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPIArticulationMetatool::CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                                                      short forceNew) {
    const auto* from = dynamic_cast<const FinPIArticulationMetatool*>(&source);
    if (!from) {
        return Raise(
            FinPIAppError("virtual tbool FinPIArticulationMetatool::CopyDependentStructs(const "
                          "FinPIViriziData&, FinPIViriziCache&, tbool)",
                          "dynamic_cast failed."));
    }
    // Cleared first so that a failed copy leaves no old number, and CopyThis writes the new
    // definition's number here.
    definition = 0;
    FinPIArticulationDefinition original(static_cast<CMPER>(from->definition));
    FinPIArticulationDefinition copy(kNewCmper);
    return copy.CopyThis(original, cache, forceNew, definition, 1);
}

long FinPIArticulationMetatool::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    if (n != kDefinitionDependent) {
        return 0;
    }
    FinPIArticulationDefinition held(static_cast<CMPER>(definition));
    // The first call, with no buffer, only measures. When there is no buffer or the block is
    // empty, that size is returned as is.
    const long needed = held.LoadAndGetSerialized(nullptr, 0);
    if (!buf || needed == 0) {
        return needed;
    }
    // A buffer smaller than needed gives 0 and nothing is written.
    return size >= needed ? held.LoadAndGetSerialized(buf, 0) : 0;
}

tbool FinPIArticulationMetatool::PutSerializedDependentStruct(short n, utwobyte, const void* data,
                                                              long size) {
    if (n != kDefinitionDependent) {
        return 0;
    }
    FinPIArticulationDefinition made(kNewCmper);
    // The block goes into a new definition record, and the current definition serves as scratch.
    made.InitNew(0);
    FinPIArticulationDefinition scratch(static_cast<CMPER>(definition));
    // The number is replaced only when the put succeeds and the record is loaded; otherwise the
    // old number stays, and the result is 1 either way.
    if (made.PutAndCommitSerialized(data, size, 0, 1, 0, &scratch, 0) && made.IsLoaded()) {
        definition = static_cast<twobyte>(made.Cmper1());
    }
    return 1;
}

tbool FinPIArticulationMetatool::PutSerializedDependentStructToCache(short n, utwobyte, const void* data,
                                                                     long size, FinPIViriziCache& cache) {
    if (n != kDefinitionDependent) {
        return 0;
    }
    // Caches the block under the current definition number.
    return FinPIArticulationDefinition(static_cast<CMPER>(definition))
        .PutSerializedToCache(data, size, cache);
}
