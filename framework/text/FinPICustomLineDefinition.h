// The look of a custom line ('SOls', {number, 0}): a line style, optional shapes for its start and its
// continuation, up to five texts ('txss' raw texts) and, for a line drawn in characters, a font. The
// definition carries those dependents when it is compared with, cached for, copied to or serialized for
// another document.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"

class FinPIViriziCache;

class FinPICustomLineDefinition
    : public FinPIOtherTemplate<EDTCustomLineDefinition2012, EDTCustomLineDefinition2012_TAG,
                                EDTCustomLineDefinition2012_VERSION> {
public:
    static constexpr EXTAG kTextTag = 'txss';
    // A start or continuation kind that names a shape.
    static constexpr twobyte kShapeKind = 2;
    // The line style drawn in characters of the definition's font.
    static constexpr twobyte kCharacterStyle = 2;
    static constexpr int kTextCount = 5;
    // Serialized dependents: the start shape, the continuation shape, the five texts, the font name.
    static constexpr short kStartShapeField = 2;
    static constexpr short kContinuationShapeField = 3;
    static constexpr short kFirstTextField = 4;
    static constexpr short kFontField = 9;

    // The definition of this number in the current document, not loaded.
    explicit FinPICustomLineDefinition(CMPER number) : FinPIOtherTemplate(number, 0) {}

    // Within one document every byte counts; across documents the style's own parameters and the shapes
    // and texts matched as the other document's copies.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;

    // The start and continuation shapes' numbers: 0 unless their kind names a shape.
    utwobyte StartShape() const { return ShapeOf(0); }
    utwobyte ContinuationShape() const { return ShapeOf(1); }

    // Copies shape number of the cache's document into the current document; newNumber is the copy's.
    tbool CopyShape(utwobyte number, FinPIViriziCache& cache, short forceNew, utwobyte& newNumber);
    tbool CacheShape(utwobyte number, FinPIViriziCache& cache) const;
    // Whether shape mine of the current document is other, a shape of the cache's document (0 only 0).
    tbool IsDiffDocSameShape(utwobyte other, utwobyte mine, FinPIViriziCache& cache) const;
    // The same for 'txss' raw texts; a copied text is always a new one.
    tbool CopyRawText(short number, FinPIViriziCache& cache, short& newNumber);
    tbool CacheRawText(utwobyte number, FinPIViriziCache& cache) const;
    tbool IsDiffDocSameText(utwobyte other, utwobyte mine, FinPIViriziCache& cache) const;

private:
    utwobyte ShapeOf(int end) const;
    // The number of parameter bytes after the style word that the style uses.
    long ParameterBytes() const;
    tbool CopyEndShape(const FinPICustomLineDefinition& source, int end, FinPIViriziCache& cache,
                       short forceNew);
};
