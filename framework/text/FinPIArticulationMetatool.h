// An articulation metatool ('ot&a', {number, 0}): a keyboard shortcut that places the articulation
// definition whose number is word 0.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIArticulationMetatool : public FinPIOtherTemplate<EDTMetaTool, 'ot&a', EDTMetaTool_VERSION> {
public:
    explicit FinPIArticulationMetatool(CMPER number) : FinPIOtherTemplate(number, 0) {}

    // In one document the same definition number; across documents equal definitions.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points the metatool at the copy, in this document, of the source's definition.
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    // Dependent 2 is the definition's whole block; put back it becomes a definition of this document.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;
};
