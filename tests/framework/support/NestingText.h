// A text block that carries another one, inner, as a nested block in its first dependent: the record of
// the serialization tests and the serialized-blocks fuzz target that nests a block.
#pragma once

#include "FinPIViriziCache.h"
#include "TestRecords.h"

class NestingText : public TextBlock {
public:
    NestingText() : TextBlock(1, 0), inner(2, 0) {}
    long GetSerializedDependentStruct(short n, utwobyte, void* buf, long size) const override {
        if (n != 2) {
            return 0;
        }
        return !buf ? inner.GetSerializedSize() : inner.GetSerialized(buf, size) ? size : 0;
    }
    tbool PutSerializedDependentStruct(short n, utwobyte, const void* data, long size) override {
        return n == 2 && inner.PutSerialized(data, size);
    }
    tbool PutSerializedDependentStructToCache(short n, utwobyte, const void* data, long size,
                                              FinPIViriziCache& cache) override {
        return n == 2 && inner.PutSerializedToCache(data, size, cache);
    }

    TextBlock inner;
};
