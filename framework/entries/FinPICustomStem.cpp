/*
 * Copies custom-stem records and caches or copies the shapes they use. Each method first checks
 * through AsOwnKind that the other detail is a custom stem and returns 0 if it is not. Copying a
 * shape goes through the shared cache, and CopyThis is handed this record's shape field.
 */
#include "FinPICustomStem.h"

#include "FinPIShape.h"
#include "FinPIViriziCache.h"

tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail& other, tbool keepIdentity) {
    const auto* stem = AsOwnKind<FinPICustomStem>(
        other, "virtual tbool FinPICustomStem::CopyAttributes(const FinPIEntryDetail&, tbool)");
    if (!stem) {
        return 0;
    }
    const twobyte ownShape = shape;
    // Only the record part is assigned; the detail base stays this object's own.
    static_cast<EDTCustomStemMods&>(*this) = static_cast<const EDTCustomStemMods&>(*stem);
    if (keepIdentity) {
        shape = ownShape;
    }
    return 1;
}

tbool FinPICustomStem::CacheDependentStructs(FinPIViriziCache& cache) const {
    return FinPIShape(static_cast<utwobyte>(shape)).LoadAndCacheThis(cache, 1, 1, 0);
}

tbool FinPICustomStem::CopyDependentStructs(const FinPIEntryDetail& source, FinPIViriziCache& cache,
                                            tbool copyAsNew) {
    const auto* stem = AsOwnKind<FinPICustomStem>(
        source,
        "virtual tbool FinPICustomStem::CopyDependentStructs(const FinPIEntryDetail&, FinPIViriziCache&, "
        "tbool)");
    if (!stem) {
        return 0;
    }
    FinPIShape from(static_cast<utwobyte>(stem->shape));
    FinPIShape copy(FinPIViriziData::kNewCmper);
    return copy.CopyThis(from, cache, copyAsNew, shape, 1);
}
