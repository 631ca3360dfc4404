// A shape drawn in the host's shape designer ('SOSD', {number, 0}): a 66-byte header, then its drawing
// instructions and its path data at the offsets the header gives. The small header record ('otSD') tells
// whether the shape has data at all. Offsets, counts and sizes come from the document: each is checked
// against the record's length before it is used.
#pragma once

#include "FXRecords.h"
#include "FinPIOtherTemplate.h"
#include "FinPIViriziVarLen.h"

// The sizes of a shape's data; both 0 for an empty shape.
class FinPIRawShape : public FinPIOtherTemplate<EDTRawShape, EDTRawShape_TAG, EDTRawShape_VERSION> {
public:
    explicit FinPIRawShape(CMPER number) : FinPIOtherTemplate(number, 0) {}
    tbool IsEmptyShape() const { return sizes[0] == 0 && sizes[1] == 0; }
};

class FinPIShape : public FinPIViriziVarLenTemplate<EDTShape> {
public:
    // Addresses the shape; nothing is loaded.
    explicit FinPIShape(utwobyte number);

    // Makes (or reuses) the shape a serialized value carries and sets number to it, 0 for a value that
    // carries no shape. A value that carries a shape which cannot be made is a failure.
    static tbool PutSerializedDependent(const void* data, long size, twobyte& number);

    // An empty shape loads as a header of zeros without reading its data.
    tbool Load() override;
    // A shape is never deleted for being all zeros.
    tbool IsEmpty() const override { return 0; }
    // The same drawing: equal sizes and headers, and equal instruction and path-data fields.
    tbool IsSame(const FinPIViriziData& other, FinPIViriziCache& cache) const override;

    // The bytes of one instruction or path datum, 0 without any or when the header's lists do not lie
    // within the record.
    long InstructionSize() const;
    long PathDataSize() const;
    // Instruction or path datum i, null when there is no such one within the record.
    const void* Instruction(int i) const;
    const void* PathData(int i) const;

private:
    struct Lists;
    // The header's lists, when they lie within the record and their elements hold the fields compared.
    bool ReadLists(Lists& lists) const;
    bool SameInstructions(const FinPIShape& other, const Lists& lists) const;
    bool SamePathData(const FinPIShape& other, const Lists& lists) const;
};
