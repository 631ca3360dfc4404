// A keyboard shortcut of the host to an expression definition ('ot&d', {key, 0}): word 0 the definition's
// number, word 1 non-zero for a text expression and 0 for a shape expression.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIExpressionMetatool : public FinPIOtherTemplate<EDTMetaTool, 'ot&d', 0x09000000, 1> {
public:
    using FinPIOtherTemplate::FinPIOtherTemplate;

    twobyte DefinitionNumber() const { return definition; }
    void SetDefinitionNumber(twobyte number) { definition = number; }
    tbool IsTextExpression() const { return textOrShape != 0 ? 1 : 0; }
    void SetTextExpression(tbool text) { textOrShape = text ? 1 : 0; }

    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    // Makes (or reuses) the definition a block carries and takes its number; fails when it cannot be made.
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;
};
