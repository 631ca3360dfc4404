// An articulation definition ('O\x04IX', {number, 0}): how an articulation is drawn, in a main and an
// alternate form, each a character of a font or a shape. Between documents the shapes travel as shapes
// and the fonts by name.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIArticulationDefinition
    : public FinPIOtherTemplate<EDTArticulationDefinition2012, EDTArticulationDefinition2012_TAG,
                                EDTArticulationDefinition2012_VERSION> {
public:
    static constexpr utwobyte kMainShapeFlag = 0x0002;  // the main form is the shape at offset 34
    static constexpr utwobyte kAltShapeFlag = 0x0004;   // the alternate form is the shape at offset 36

    explicit FinPIArticulationDefinition(CMPER number) : FinPIOtherTemplate(number, 0) {}

    // The main and alternate forms: the shape number when the form is a shape, else the character.
    ufourbyte MainForm() const;
    ufourbyte AltForm() const;

    // Equal flags (bits 0-2), word 10 and forms; exact also asks every other compared word, the fonts by
    // name, and the forms by number even across documents. A shape of another document compares as a
    // shape.
    tbool Compare(const FinPIViriziData& other, FinPIViriziCache& cache, short exact) const;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override {
        return Compare(other, cache, 0);
    }
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override {
        return Compare(other, cache, 1);
    }
    // Caches the main and the alternate shape, those that are shapes and load.
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    // Points the forms at copies of the source's shapes in this document and the fonts at this
    // document's numbers of the source's fonts.
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    // Dependents 2 and 3 are the main and alternate shape as values, 4 and 5 the two fonts' names.
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;
};
