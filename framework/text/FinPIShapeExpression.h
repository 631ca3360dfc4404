// A shape expression definition: a shape from the shape designer that score expressions and note-attached
// expressions show. From host version word 0x0900 it is 'O\x03DO' (36 bytes, 34 from host word 0x0B00);
// before it 'otDO' (12 bytes). With the filter set, definitions without flag 0x0800 are passed over.
#pragma once

#include "FXRecords.h"
#include "FinPIOther.h"

// The 18 two-byte words of the record, read and written through the accessors below: word 0 is the
// shape number, word 2 the executable shape value, word 5 the flags and word 6 the alignment code.
struct CurrentEDTShapeExpression {
    twobyte words[18];
};
// DataBuffer hands out exactly this block, so DataSize and any copy of the record rely on it being
// 36 bytes with no padding.
static_assert(sizeof(CurrentEDTShapeExpression) == 36);

// The words are a base subobject, so DataBuffer can cast this to the record without copying it.
class FinPIShapeExpression : public FinPIOther, public CurrentEDTShapeExpression {
public:
    static constexpr ufourbyte kVersion = 0x0E000000;
    // Its high word, 0x0800, is below 0x0900, the host word from which the header gives the newer
    // layout.
    static constexpr ufourbyte kOldVersion = 0x08000000;
    static constexpr EXTAG kOldTag = 'otDO';
    // A bit of Flags(), that is, of word 5.
    static constexpr utwobyte kListed = 0x0800;
    // A bit of Flags(); the executable shape value in word 2 is read alongside it.
    static constexpr utwobyte kExecutableShape = 0x2000;

    FinPIShapeExpression(utwobyte number, short filter);

    tbool IsOldLayout() const;
    twobyte ShapeNumber() const { return words[0]; }
    void SetShapeNumber(twobyte shape) { words[0] = shape; }
    twobyte ExecutableShapeValue() const { return words[2]; }
    // Read as unsigned so bit tests such as 0x2000 do not depend on the sign of word 5.
    utwobyte Flags() const { return static_cast<utwobyte>(words[5]); }
    void SetFlags(utwobyte flags) { words[5] = static_cast<twobyte>(flags); }
    twobyte Alignment() const { return words[6]; }
    void SetAlignment(twobyte code) { words[6] = code; }
    tbool SupportsEDUPositioning() const;

    void InitForPutSerialized() override;
    void Init(short inci) override;
    tbool Load() override;
    tbool LoadNext() override;
    void ChangeToStruct(ufourbyte version) override;
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool IsSameExact(const FinPIViriziData& other, FinPIViriziCache& cache) const override;
    tbool CacheDependentStructs(FinPIViriziCache& cache) const override;
    tbool CopyDependentStructs(const FinPIViriziData& source, FinPIViriziCache& cache,
                               short forceNew) override;
    long GetSerializedDependentStruct(short n, utwobyte version, void* buf, long size) const override;
    tbool PutSerializedDependentStruct(short n, utwobyte version, const void* data, long size) override;
    tbool PutSerializedDependentStructToCache(short n, utwobyte version, const void* data, long size,
                                              FinPIViriziCache& cache) override;

    // Returns the word block rather than this, whose first bytes belong to the FinPIOther base.
    const void* DataBuffer() const override { return static_cast<const CurrentEDTShapeExpression*>(this); }
    void* DataBuffer() override { return static_cast<CurrentEDTShapeExpression*>(this); }
    long DataSize() const override;

private:
    tbool Compare(const FinPIViriziData& other, FinPIViriziCache& cache, tbool exact) const;
    tbool NewLayoutVersionAllowed(const char* function) const;

    utwobyte m_filter;
};
