/*
 * Keeps the shape number in the multimeasure-rest defaults tied to this document. A whole copy
 * puts the old number back afterwards. Dependent 2 carries the shape as shape data, which
 * FinPIShape turns back into a number when put, or writes into a cache.
 */
#include "FinPIMultiMeasRestPrefs.h"

#include "FinPIShape.h"

namespace {
constexpr short kShapeDependent = 2;
}

tbool FinPIMultiMeasRestPrefs::CopyButSaveIDs(const void* data, long size) {
    // Saved before the copy, because the copied bytes carry the source's shape number.
    const twobyte kept = shape;
    const tbool copied = FinPIPrefTemplate::CopyButSaveIDs(data, size);
    shape = kept;
    return copied;
}

long FinPIMultiMeasRestPrefs::GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const {
    // Every other dependent number has nothing to serialize, so its size is 0.
    if (n != kShapeDependent) {
        return 0;
    }
    return FinPIShape(static_cast<utwobyte>(shape)).LoadAndGetValueForSerialization(buf, size);
}

tbool FinPIMultiMeasRestPrefs::PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) {
    if (n != kShapeDependent) {
        return 0;
    }
    return FinPIShape::PutSerializedDependent(data, size, shape);
}

tbool FinPIMultiMeasRestPrefs::PutSerializedDependentStructToCache(short n, utwobyte, const void* data,
                                                                   long size, FinPIViriziCache& cache) {
    if (n != kShapeDependent) {
        return 0;
    }
    return FinPIShape(static_cast<utwobyte>(shape))
        .CacheField(data, static_cast<ufourbyte>(size < 0 ? 0 : size), cache);
}
